/*
 * Plays the end-game screen by taps, paced by a clock that runs only while that screen is in
 * front. Update finds the view each frame, adds to shownFor_ and, once nextPressAt_ is reached,
 * picks one press: claim, else home, else play. Before a claim, Doubling may take over for several
 * frames, and the claim waits until it returns false. When the screen is gone, Reset clears the
 * per-screen state, while the counters that choose which screens go home or double carry on.
 */
#include "harness/EndGameBot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/level/IngameManager.h"
#include "game/services/CoinManager.h"
#include "game/services/ServicesManager.h"
#include "game/ui/EndGameViewController.h"
#include "game/ui/ViewManager.h"
#include "harness/AdViewerBot.h"
#include "harness/BotFinger.h"

namespace Tarnwick {

namespace {

bool Shown(const engine::RectTransform* rect) {
    return rect != nullptr && rect->gameObject().ActiveInHierarchy();
}

}  // namespace

engine::RectTransform* EndGameBot::ClaimButton(const EndGameViewController& view) {
    if (view.collectedCoinsCanvasGroup == nullptr) {
        return nullptr;
    }
    engine::Transform* claim = view.collectedCoinsCanvasGroup->transform().Find("Claim Button");
    auto* rect =
        claim != nullptr ? claim->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    return Shown(rect) ? rect : nullptr;
}

engine::RectTransform* EndGameBot::PlayButton(const EndGameViewController& view) {
    if (Shown(view.nextLevelButtonTrans)) {
        return view.nextLevelButtonTrans;
    }
    return Shown(view.replayLevelButtonTrans) ? view.replayLevelButtonTrans : nullptr;
}

engine::RectTransform* EndGameBot::HomeButton(const EndGameViewController& view) const {
    // The count starts at 1 for the first screen, so with kHomeEvery at 3 the third, sixth and
    // ninth screens lead home.
    if (!visitsHome || endGamesSeen_ % kHomeEvery != 0) {
        return nullptr;
    }
    engine::Transform* home = view.transform().Find("Home Button");
    auto* rect =
        home != nullptr ? home->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    return Shown(rect) ? rect : nullptr;
}

void EndGameBot::Reset() {
    // Update calls this on every frame without the screen, so the clock test makes one visit count
    // once: the first call zeroes shownFor_ and later calls skip the increment.
    if (shownFor_ > 0.0f) {
        ++endGamesSeen_;
    }
    shownFor_ = 0.0f;
    nextPressAt_ = kClaimTime;
    doubleDecided_ = false;
    doubleDue_ = false;
    doubleAsked_ = false;
}

bool EndGameBot::Doubling(const EndGameViewController& view) {
    const CoinManager& coins = *ServicesManager::Instance()->CoinManager();
    if (!doubleDecided_) {
        doubleDecided_ = true;
        if (doublesCoins && Shown(view.levelCompletedTextTrans)) {
            // The counter is read before it grows: 0 gives false for the first completed screen, 1
            // gives true for the second.
            doubleDue_ = completedWithCoins_++ % 2 == 1;
        }
    }
    if (!doubleDue_) {
        return false;
    }
    if (!doubleAsked_) {
        if (!Shown(view.doubleCoinButtonTrans)) {
            doubleDue_ = false;  // no video was ready for this screen
            return false;
        }
        coinsBeforeDouble_ = coins.CollectedCoins();
        doubleAsked_ = true;
        doubleAskedAt_ = shownFor_;
        finger->Tap(*view.doubleCoinButtonTrans);
        nextPressAt_ = shownFor_ + kPlayDelay;
        return true;
    }
    const bool doubled = coins.CollectedCoins() >= 2 * coinsBeforeDouble_;
    // Polls every quarter second of screen time. Asked at 1.5, it gives up at the first poll from
    // 5.5 on, and the claim then goes ahead undoubled.
    if (!doubled && shownFor_ - doubleAskedAt_ < kDoubleGiveUpTime) {
        nextPressAt_ = shownFor_ + 0.25f;
        return true;
    }
    doubleDue_ = false;
    if (doubled && onCoinsDoubled) {
        const IngameManager* level = IngameManager::Instance();
        onCoinsDoubled(level != nullptr ? level->CurrentLevel() : 0, coins.CollectedCoins());
    }
    return false;
}

void EndGameBot::Update() {
    ViewManager* views = ViewManager::Instance();
    EndGameViewController* view = views != nullptr ? views->EndGameViewController() : nullptr;
    if (view == nullptr || views->ActiveViewType() != ViewType::ENDGAME_VIEW ||
        !view->gameObject().ActiveInHierarchy()) {
        Reset();
        return;
    }
    // An overlay stops the clock here, so a video's length counts neither towards the give-up time
    // nor towards the next press.
    if (AdViewerBot::PresentingOverlay() != nullptr) {
        return;
    }
    shownFor_ += engine::Time::UnscaledDeltaTime();
    if (shownFor_ < nextPressAt_) {
        return;
    }
    if (engine::RectTransform* claim = ClaimButton(*view)) {
        if (Doubling(*view)) {
            return;
        }
        finger->Tap(*claim);
        nextPressAt_ = shownFor_ + kPlayDelay;
    } else if (engine::RectTransform* home = HomeButton(*view)) {
        finger->Tap(*home);
        nextPressAt_ = shownFor_ + kRetryTime;
    } else if (engine::RectTransform* play = PlayButton(*view)) {
        finger->Tap(*play);
        nextPressAt_ = shownFor_ + kRetryTime;
    }
}

}  // namespace Tarnwick
