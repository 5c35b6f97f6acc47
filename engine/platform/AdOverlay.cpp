/*
 * Builds a desktop ad's canvas in code and runs one full-screen ad on it as a small state machine.
 * Present stores the callbacks, freezes the game and shows the screen; Update counts a rewarded
 * video down, and EndCountDown marks the reward earned, which swaps the skip button for the close
 * button. Skip, Close and Dismiss leave through Finish, which lifts the freeze before it reports.
 * The freeze is counted in static members shared by the overlays, so Pause and Resume must stay
 * paired.
 */
#include "engine/platform/AdOverlay.h"

#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {

namespace {

constexpr Vec4 kBackdrop{0.07f, 0.07f, 0.1f, 1.0f};
constexpr Vec4 kCard{0.16f, 0.17f, 0.24f, 1.0f};
constexpr Vec4 kLight{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec4 kDim{0.7f, 0.72f, 0.8f, 1.0f};
constexpr Vec4 kButton{0.3f, 0.32f, 0.42f, 1.0f};
constexpr Vec4 kBannerColor{0.95f, 0.95f, 0.97f, 1.0f};
constexpr Vec4 kBannerInk{0.25f, 0.26f, 0.34f, 1.0f};
constexpr float kBannerHeight = 150.0f;
constexpr float kCornerBannerWidth = 640.0f;

RectTransform& Element(Transform& parent, const std::string& name) {
    return CreateGameObject(name, &parent).AddComponent<RectTransform>();
}

// A phone's SDK keeps its banner and its buttons clear of the system's cut-outs.
Transform& SafeArea(Transform& parent) {
    RectTransform& safe = Element(parent, "Safe Area");
    safe.SetFitsSafeArea(true);
    return safe.transform();
}

// The box is 1.6 times the font size high, so size 150 gives 240. Raycasts are off because a
// caption lies over its button's face, which has to get the press.
Text& Label(Transform& parent, const std::string& name, const std::string& text, float size,
            const Vec2& anchor, const Vec2& position, const Vec4& color) {
    RectTransform& rect = Element(parent, name);
    rect.Place(anchor, position, {1000, size * 1.6f});
    auto& label = rect.gameObject().AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetRaycastTarget(false);
    return label;
}

Button& MakeButton(Transform& parent, const std::string& name, const std::string& caption,
                   const Vec2& anchor, const Vec2& position) {
    RectTransform& rect = Element(parent, name);
    rect.Place(anchor, position, {300, 120});
    auto& face = rect.gameObject().AddComponent<UiImage>();
    face.SetColor(kButton);
    // Half the button's height of 120, which rounds the ends fully.
    face.SetCornerRadius(60);
    auto& button = rect.gameObject().AddComponent<Button>();
    Label(rect.transform(), "Caption", caption, 52, {0.5f, 0.5f}, {0, 0}, kLight);
    return button;
}

// The pivot sits on the same edge or corner as the anchors, so the strip lies flush with it at
// position zero. Top and Bottom anchor both sides and add no width, so the strip spans its parent;
// the others have a fixed width. TopRight gives x = 1, y = 1 and a strip of 640 by 150 in that
// corner.
void PlaceBanner(RectTransform& banner, BannerPosition position) {
    const bool top = position == BannerPosition::Top || position == BannerPosition::TopLeft ||
                     position == BannerPosition::TopRight;
    const float y = position == BannerPosition::Center ? 0.5f : (top ? 1.0f : 0.0f);
    banner.SetPivot({0.5f, y});
    banner.SetAnchoredPosition({0, 0});
    if (position == BannerPosition::Top || position == BannerPosition::Bottom) {
        banner.SetAnchors({0, y}, {1, y});
        banner.SetSizeDelta({0, kBannerHeight});
        return;
    }
    float x = 0.5f;
    if (position == BannerPosition::TopLeft || position == BannerPosition::BottomLeft) {
        x = 0.0f;
    } else if (position == BannerPosition::TopRight || position == BannerPosition::BottomRight) {
        x = 1.0f;
    }
    banner.SetPivot({x, y});
    banner.SetAnchors({x, y}, {x, y});
    banner.SetSizeDelta({kCornerBannerWidth, kBannerHeight});
}

}  // namespace

AdOverlay& AdOverlay::Create(const std::string& networkName) {
    GameObject& root = CreateGameObject("AdOverlay " + networkName);
    DontDestroyOnLoad(root);
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().SetSortOrder(kSortOrder);
    auto& overlay = root.AddComponent<AdOverlay>();
    overlay.Build(networkName);
    return overlay;
}

void AdOverlay::Build(const std::string& networkName) {
    Transform& root = gameObject().transform();

    RectTransform& banner = Element(SafeArea(root), "Banner");
    banner.gameObject().AddComponent<UiImage>().SetColor(kBannerColor);
    Label(banner.transform(), "Caption", networkName + "  ·  Advertisement", 44, {0.5f, 0.5f},
          {0, 0}, kBannerInk);
    PlaceBanner(banner, BannerPosition::Bottom);
    banner.gameObject().SetActive(false);
    banner_ = &banner;

    RectTransform& screen = Element(root, "Screen");
    screen.Stretch();
    // The backdrop takes every press, so nothing under the ad reacts.
    screen.gameObject().AddComponent<UiImage>().SetColor(kBackdrop);
    Transform& inside = SafeArea(screen.transform());
    Label(inside, "Network", networkName, 64, {0.5f, 0.5f}, {0, 560}, kDim);
    RectTransform& card = Element(inside, "Card");
    card.Place({0.5f, 0.5f}, {0, 80}, {860, 620});
    auto& cardImage = card.gameObject().AddComponent<UiImage>();
    cardImage.SetColor(kCard);
    cardImage.SetCornerRadius(48);
    cardImage.SetRaycastTarget(false);
    Label(inside, "Title", "Advertisement", 88, {0.5f, 0.5f}, {0, 200}, kLight);
    countDownText_ = &Label(inside, "CountDown", "", 150, {0.5f, 0.5f}, {0, -20}, kLight);
    skipButton_ = &MakeButton(inside, "SkipButton", "Skip", {0.5f, 0.5f}, {0, -420});
    closeButton_ = &MakeButton(inside, "CloseButton", "Close", {1, 1}, {-200, -140});
    skipButton_->onClick.Subscribe([this] { Skip(); });
    closeButton_->onClick.Subscribe([this] { Close(); });
    screen.gameObject().SetActive(false);
    screen_ = &screen.gameObject();
}

bool AdOverlay::Present(Presentation presentation) {
    if (presenting_) {
        return false;
    }
    presentation_ = std::move(presentation);
    presenting_ = true;
    earned_ = false;
    secondsLeft_ = presentation_.rewarded ? presentation_.seconds : 0.0f;
    // No count-down shows -1, so UpdateCountDown writes the text afresh even when this ad starts
    // at the number the last one stopped on.
    shownSecond_ = -1;
    Pause();
    screen_->SetActive(true);
    UpdateCountDown();
    return true;
}

// While an ad is up exactly one of CanClose and CanSkip is true, so the two buttons take turns.
bool AdOverlay::CanClose() const {
    return presenting_ && (!presentation_.rewarded || earned_);
}

bool AdOverlay::CanSkip() const {
    return presenting_ && presentation_.rewarded && !earned_;
}

void AdOverlay::Skip() {
    if (CanSkip()) {
        Finish(false);
    }
}

// An interstitial has nothing to skip or earn: EndCountDown does nothing for it, and both values
// of watchedToEnd end in Close.
void AdOverlay::EndAsViewer(bool watchedToEnd) {
    if (!presenting_) {
        return;
    }
    if (watchedToEnd) {
        EndCountDown();
        Close();
    } else if (CanSkip()) {
        Skip();
    } else {
        Close();
    }
}

void AdOverlay::Close() {
    if (CanClose()) {
        Finish(earned_);
    }
}

void AdOverlay::EndCountDown() {
    if (CanSkip()) {
        secondsLeft_ = 0.0f;
        // From here CanSkip is false, so a second call cannot report the reward again.
        earned_ = true;
        if (presentation_.onRewardEarned) {
            presentation_.onRewardEarned();
        }
        UpdateCountDown();
    }
}

void AdOverlay::Dismiss() {
    HideBanner();
    if (presenting_) {
        // Empties onClosed, so Finish has nobody to report to.
        presentation_ = {};
        Finish(false);
    }
}

// Gives back this overlay's share of the pause when it is destroyed with an ad up; otherwise
// adsOnScreen_ would stay above zero and the game would stay frozen.
void AdOverlay::OnDestroy() {
    if (presenting_) {
        presenting_ = false;
        Resume();
    }
}

void AdOverlay::Update() {
    if (!presenting_) {
        return;
    }
    // Coming back from the background lifts the app's pause; the ad is still up, so it holds.
    if (!Engine::Get().ApplicationPaused()) {
        // The state saved by Pause is out of date once the app has come back, so closing the ad
        // must leave the app running.
        savedPaused_ = false;
        Engine::Get().SetApplicationPaused(true);
    }
    if (presentation_.rewarded && !earned_) {
        // The ad itself sets the time scale to 0, so scaled time would not move the count.
        secondsLeft_ -= Time::UnscaledDeltaTime();
        if (secondsLeft_ <= 0.0f) {
            EndCountDown();
        }
    }
    UpdateCountDown();
}

// After every Update of the frame: the game's screens, which ignore the back action while the
// app is paused under an ad, have seen the ad still up, so a press that closes it does nothing
// else.
void AdOverlay::LateUpdate() {
    if (presenting_ && Input::GetKeyDown(Key::Back)) {
        Close();
    }
}

void AdOverlay::UpdateCountDown() {
    const bool counting = CanSkip();
    countDownText_->gameObject().SetActive(counting);
    skipButton_->gameObject().SetActive(counting);
    closeButton_->gameObject().SetActive(CanClose());
    // Rounded up, so 4.2 seconds left reads 5 and 0.3 reads 1. The text is set when the number
    // changes, not on every frame.
    const int second = static_cast<int>(std::ceil(secondsLeft_));
    if (counting && second != shownSecond_) {
        shownSecond_ = second;
        countDownText_->SetText(std::to_string(second));
    }
}

void AdOverlay::Finish(bool earned) {
    presenting_ = false;
    screen_->SetActive(false);
    // Comes before the report, so that an ad presented from onClosed saves the game's own time
    // scale and not the ad's 0.
    Resume();
    // Taken out first: the report may present the next ad.
    auto onClosed = std::move(presentation_.onClosed);
    presentation_ = {};
    if (onClosed) {
        onClosed(earned);
    }
}

void AdOverlay::Pause() {
    // The first ad up saves the game's state. A second overlay would save the 0 and the pause set
    // by the first, and Resume would then restore those.
    if (adsOnScreen_++ > 0) {
        return;
    }
    savedTimeScale_ = Time::TimeScale();
    savedPaused_ = Engine::Get().ApplicationPaused();
    Time::SetTimeScale(0.0f);
    Engine::Get().SetApplicationPaused(true);
}

void AdOverlay::Resume() {
    // With two ads up, the first to close takes the count from 2 to 1 and leaves the game frozen.
    if (--adsOnScreen_ > 0 || !Engine::Exists()) {
        return;
    }
    Time::SetTimeScale(savedTimeScale_);
    Engine::Get().SetApplicationPaused(savedPaused_);
}

void AdOverlay::ShowBanner(BannerPosition position) {
    PlaceBanner(*banner_, position);
    banner_->gameObject().SetActive(true);
}

void AdOverlay::HideBanner() {
    banner_->gameObject().SetActive(false);
}

bool AdOverlay::BannerShown() const {
    return banner_->gameObject().ActiveSelf();
}

}  // namespace engine
