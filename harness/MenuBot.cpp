/*
 * Plays the menus between levels by pressing one button at a time with the bot's finger. Update
 * watches which view is active, paces the presses and hands each turn to that view's handler,
 * which looks at the screen afresh, does one step and returns; what must outlast a turn (swipes,
 * name attempts, the wait for an answer) sits in counters that a change of view resets, except for
 * a swipe under way. On the home view, side trips to the reward, the skins and the leaderboard
 * come before play, each marked with the count of ended levels so that it is not repeated at once.
 */
#include "harness/MenuBot.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/CharacterContainer.h"
#include "game/services/CoinManager.h"
#include "game/services/DailyRewardManager.h"
#include "game/services/ServicesManager.h"
#include "game/ui/CharacterViewController.h"
#include "game/ui/DailyRewardViewController.h"
#include "game/ui/HomeViewController.h"
#include "game/ui/LeaderboardViewController.h"
#include "game/ui/ViewManager.h"
#include "harness/AdViewerBot.h"
#include "harness/BotFinger.h"
#include "harness/LevelReporter.h"

namespace Tarnwick {

namespace {

// The shown, pressable button called `name` under `root`, or nullptr.
engine::RectTransform* ButtonUnder(const engine::Transform& root, const char* name) {
    engine::Transform* found = root.Find(name);
    if (found == nullptr || !found->gameObject().ActiveInHierarchy()) {
        return nullptr;
    }
    auto* button = found->gameObject().GetComponent<engine::Button>();
    // A node without a Button component passes; only a Button that is not interactable rules it
    // out.
    if (button != nullptr && !button->IsInteractable()) {
        return nullptr;
    }
    return found->gameObject().GetComponent<engine::RectTransform>();
}

bool Pressable(const engine::Button* button) {
    return button != nullptr && button->IsInteractable();
}

std::string InCapitals(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

// The roster index of the skin whose name the character screen shows, or -1.
int FrontSkin(const CharacterViewController& view) {
    const auto& roster =
        ServicesManager::Instance()->CharacterContainer()->CharacterConfigurations();
    for (size_t i = 0; i < roster.size(); ++i) {
        // The label is compared with the roster name in capitals, so a label in any other case
        // finds no skin.
        if (InCapitals(roster[i].characterName) == view.charNameText->GetText()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Without a reporter the count stays 0, so a trip marked at 0 does not come due again through a
// new level.
int LevelsEnded(const LevelReporter* reporter) {
    return reporter != nullptr ? reporter->LevelsEnded() : 0;
}

}  // namespace

// Gives the first skin in roster order, not the cheapest, that is locked and within `coins`, or
// -1. A skin is owned when the store holds 1 under its name, so a missing key means locked; a
// price equal to `coins` is affordable.
int MenuBot::AffordableLockedSkin(int coins) {
    const auto& roster =
        ServicesManager::Instance()->CharacterContainer()->CharacterConfigurations();
    for (size_t i = 0; i < roster.size(); ++i) {
        const bool locked =
            engine::KeyValueStore::Current().GetInt(roster[i].characterName, 0) != 1;
        if (locked && roster[i].characterPrice <= coins) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void MenuBot::Update() {
    ViewManager* views = ViewManager::Instance();
    // The handlers below use both managers without a check of their own and rely on this one.
    if (views == nullptr || ServicesManager::Instance() == nullptr) {
        return;
    }
    const auto viewType = static_cast<int>(views->ActiveViewType());
    if (viewType != shownView_) {
        shownView_ = viewType;
        shownFor_ = 0.0f;
        nextPressAt_ = kSettleTime;
        swipesLeft_ = kMaxSwipes;
        nameAttempt_ = 0;
        answerWait_ = 0;
    }
    // The overlay is tested first, so a swipe stands still while an ad shows and goes on
    // afterwards. Neither ad time nor swipe time counts in shownFor_, which therefore measures
    // only the time the view could be worked on.
    if (AdViewerBot::PresentingOverlay() != nullptr || Swiping()) {
        return;
    }
    shownFor_ += engine::Time::UnscaledDeltaTime();
    if (shownFor_ < nextPressAt_) {
        return;
    }
    // Set before the handler runs, so a turn that finds nothing to press also waits a full
    // interval before the next look.
    nextPressAt_ = shownFor_ + kPressInterval;
    switch (views->ActiveViewType()) {
        case ViewType::HOME_VIEW:
            if (HomeViewController* home = views->HomeViewController();
                home != nullptr && home->gameObject().ActiveInHierarchy()) {
                OnHome(*home);
            }
            break;
        case ViewType::CHARACTER_VIEW:
            if (CharacterViewController* character = views->CharacterViewController();
                character != nullptr && character->gameObject().ActiveInHierarchy()) {
                OnCharacter(*character);
            }
            break;
        case ViewType::DAILY_REWARD_VIEW:
            OnDailyReward();
            break;
        case ViewType::LEADERBOARD_VIEW:
            OnLeaderboard();
            break;
        default:
            break;
    }
}

void MenuBot::OnHome(HomeViewController& view) {
    const int level = LevelsEnded(reporter);
    ServicesManager& services = *ServicesManager::Instance();
    const engine::Transform& panel = view.bottomPanelTrans->transform();
    // The mark is set only when the button is found, so a hidden button leaves the trip due at the
    // next turn. Once set, it holds the bot back until another level has ended, even if the reward
    // is still unclaimed when it comes home.
    if (dailyRewardAtLevel_ != level &&
        services.DailyRewardManager()->TimeRemainsTillNextReward() == 0) {
        if (engine::RectTransform* reward = ButtonUnder(panel, "Reward Button")) {
            dailyRewardAtLevel_ = level;
            Tap(*reward);
            return;
        }
    }
    if (characterAtLevel_ != level &&
        AffordableLockedSkin(services.CoinManager()->TotalCoins()) >= 0) {
        if (engine::RectTransform* character = ButtonUnder(panel, "Character Button")) {
            characterAtLevel_ = level;
            Tap(*character);
            return;
        }
    }
    // A negative mark makes the board due at once; after that it takes kLeaderboardEvery more
    // ended levels. While it is due, every path below returns, so play is not pressed before the
    // board's button has been.
    const bool leaderboardDue =
        leaderboardAtLevel_ < 0 || level - leaderboardAtLevel_ >= kLeaderboardEvery;
    if (leaderboardDue) {
        // The leaderboard button is tried only once this turn is no longer above 0; until then
        // each turn presses the setting button, if it can be pressed.
        if (view.SettingButtonTurn() > 0) {
            if (engine::RectTransform* setting = ButtonUnder(panel, "Setting Button")) {
                Tap(*setting);
            }
            return;
        }
        if (engine::RectTransform* board =
                ButtonUnder(view.leaderboardButtonTrans->transform(), "Leaderboard Button")) {
            leaderboardAtLevel_ = level;
            Tap(*board);
        }
        return;
    }
    if (view.playButtonTrans != nullptr) {
        Tap(*view.playButtonTrans);
    }
}

void MenuBot::OnCharacter(CharacterViewController& view) {
    const int coins = ServicesManager::Instance()->CoinManager()->TotalCoins();
    if (Pressable(view.unlockButton) && view.unlockButton->gameObject().ActiveInHierarchy()) {
        Tap(*view.unlockButton->gameObject().GetComponent<engine::RectTransform>());
        return;
    }
    const int target = AffordableLockedSkin(coins);
    const int front = FrontSkin(view);
    // Each swipe is followed by a fresh look at the front skin, so an overshoot turns the next
    // swipe round. With target 4 and front 2 the finger moves left; with target 1 and front 2,
    // right. The decrement comes last, so only turns that would otherwise swipe use up the
    // allowance.
    if (target >= 0 && front >= 0 && target != front && swipesLeft_-- > 0) {
        // A finger moving left brings the next skin of the roster to the front.
        swipeDirection_ = target > front ? -1.0f : 1.0f;
        swipeFramesLeft_ = kSwipeFrames;
        // Only puts the finger down; Swiping makes the moves from the next Update on, as it has
        // already run in this one.
        finger->Hold({static_cast<float>(engine::Screen::Width()) * 0.5f,
                      static_cast<float>(engine::Screen::Height()) * 0.75f});
        return;
    }
    // True once the front skin is known and no locked one is affordable. While an affordable skin
    // is still out of reach after the last swipe, the view is closed without a select.
    const bool boughtInFront = front >= 0 && target < 0;
    if (boughtInFront && Pressable(view.selectButton) &&
        view.selectButton->gameObject().ActiveInHierarchy()) {
        Tap(*view.selectButton->gameObject().GetComponent<engine::RectTransform>());
        return;
    }
    if (engine::RectTransform* close = ButtonUnder(view.transform(), "Close Button")) {
        Tap(*close);
    }
}

void MenuBot::OnDailyReward() {
    DailyRewardViewController* view = ViewManager::Instance()->DailyRewardViewController();
    if (view == nullptr || !view->gameObject().ActiveInHierarchy()) {
        return;
    }
    // A claim button that is missing, hidden or not interactable makes way for the close button.
    if (engine::RectTransform* claim = ButtonUnder(view->transform(), "Claim Button")) {
        Tap(*claim);
    } else if (engine::RectTransform* close = ButtonUnder(view->transform(), "Close Button")) {
        Tap(*close);
    }
}

// Builds "Bot" and three letters from the base-26 digits of n, lowest first: n = 30 gives 4, 1, 0
// and so "BotEba". The clock is read once, on the first call, so an attempt keeps its name from
// turn to turn, which EnterName needs to recognise it; the next attempt changes at least the first
// letter.
std::string MenuBot::LeaderboardName(int attempt) {
    static const long start = static_cast<long>(std::time(nullptr));
    const long n = start + attempt;
    std::string name = "Bot";
    name += static_cast<char>('A' + n % 26);
    name += static_cast<char>('a' + (n / 26) % 26);
    name += static_cast<char>('a' + (n / 676) % 26);
    return name;
}

// Takes one step a call and is true only when the field already holds `name`: an unfocused field
// is emptied and tapped, a focused empty one is typed into, and a focused one with other text is
// emptied for the next call to fill.
bool MenuBot::EnterName(LeaderboardViewController& view, BotFinger& finger,
                        const std::string& name) {
    engine::InputField& field = *view.usernameInputField;
    if (field.GetText() == name) {
        return true;
    }
    if (!field.IsFocused()) {
        field.SetText("");
        finger.Tap(*field.gameObject().GetComponent<engine::RectTransform>());
    } else if (field.GetText().empty()) {
        BotFinger::Type(name);
    } else {
        field.SetText("");
    }
    return false;
}

// On the name panel: type a name, confirm it, and wait for the board's answer; a name that is
// taken makes way for the next attempt. Any other panel is looked at and closed.
void MenuBot::OnLeaderboard() {
    LeaderboardViewController* view = ViewManager::Instance()->LeaderboardViewController();
    if (view == nullptr || !view->gameObject().ActiveInHierarchy()) {
        return;
    }
    // When the attempts are used up, the name panel falls through to the close button like any
    // other.
    if (view->setUsernamePanelTrans->gameObject().ActiveInHierarchy() &&
        nameAttempt_ < kNameAttempts) {
        const std::string wanted = LeaderboardName(nameAttempt_);
        const bool refused = view->usernameErrorText->gameObject().ActiveInHierarchy();
        // The wait counts turns, not frames, as this runs once per press interval. If it runs out
        // with no refusal and the panel still open, the same name is confirmed again.
        if (answerWait_ > 0 && !refused) {
            --answerWait_;
            return;
        }
        if (refused && answerWait_ > 0) {
            answerWait_ = 0;
            ++nameAttempt_;  // taken: the next name, or the close button, at the next press
            return;
        }
        if (!EnterName(*view, *finger, wanted)) {
            return;
        }
        if (engine::RectTransform* confirm = ButtonUnder(view->transform(), "Confirm Button")) {
            answerWait_ = kAnswerWait;
            Tap(*confirm);
        }
        return;
    }
    if (engine::RectTransform* close = ButtonUnder(view->transform(), "Close Button")) {
        Tap(*close);
    }
}

void MenuBot::Tap(const engine::RectTransform& rect) {
    finger->Tap(rect);
}

bool MenuBot::Swiping() {
    if (swipeFramesLeft_ <= 0) {
        return false;
    }
    const engine::Vec2 at = finger->Position();
    finger->MoveTo({at.x + swipeDirection_ * kSwipeStep, at.y});
    // The last step still returns true, so no press falls in the frame of the lift, and the next
    // one comes a full interval later.
    if (--swipeFramesLeft_ == 0) {
        finger->Lift();
        nextPressAt_ = shownFor_ + kPressInterval;
    }
    return true;
}

}  // namespace Tarnwick
