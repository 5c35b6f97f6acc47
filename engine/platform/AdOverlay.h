#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/BannerPosition.h"

namespace engine {

class Button;
class RectTransform;
class Text;

// What a desktop ad SDK puts on the screen: a full-screen ad and a banner strip, drawn on a
// screen canvas of its own above every other canvas (kSortOrder). The full-screen ad shows the
// network's name, "Advertisement" and, for a rewarded video, a count-down in real seconds with
// a skip button; once the count-down ends the reward is earned and a close button appears. An
// interstitial can be closed at once. The ad covers the whole screen and takes every press, so
// nothing under it reacts. The back action closes it as its close button does, and does
// nothing while that button is hidden (a rewarded video's count-down), as a phone's SDK does.
// Its texts and buttons, and the banner, keep inside the surface's safe area.
//
// While a full-screen ad is on screen the game is paused as a phone pauses an app under an ad:
// Engine::SetApplicationPaused(true) and a time scale of 0, both restored when the last ad on
// screen (of any network) closes.
//
// Each desktop SDK makes its own, on an object that survives scene loads, and keeps it:
//
//     Ref<AdOverlay> overlay = &AdOverlay::Create("AdMob");
//     overlay->Present({true, 5.0f, onEarned, onClosed});
class AdOverlay : public Component {
public:
    static constexpr int kSortOrder = 10000;

    struct Presentation {
        bool rewarded = false;
        float seconds = 5.0f;  // a rewarded video's count-down
        // The rewarded count-down ended (the reward is earned).
        std::function<void()> onRewardEarned;
        // The ad left the screen; `earned` when it was a rewarded video closed after its end.
        std::function<void(bool earned)> onClosed;
    };

    // A new overlay for `networkName`, on a persistent object made in the active scene.
    static AdOverlay& Create(const std::string& networkName);

    // Puts a full-screen ad up. False (and nothing happens) while another is on screen.
    bool Present(Presentation presentation);
    bool IsPresenting() const { return presenting_; }
    // What the skip and close buttons do; each does nothing while its button is hidden.
    void Skip();
    void Close();
    // Takes everything off the screen without a report (its SDK is going away).
    void Dismiss();
    // Runs a rewarded video's count-down out at once (the reward is earned), as if the player
    // had watched to the end.
    void EndCountDown();
    // Ends the ad on screen as a viewer would, for scripted runs: watched to the end and
    // closed, or skipped (closed at once where there is nothing to skip). Nothing when no ad
    // is up.
    void EndAsViewer(bool watchedToEnd);
    float SecondsLeft() const { return secondsLeft_; }
    bool CanClose() const;
    bool CanSkip() const;

    // The buttons, for pressing them with a scripted pointer.
    Button& SkipButton() const { return *skipButton_; }
    Button& CloseButton() const { return *closeButton_; }

    void ShowBanner(BannerPosition position);
    void HideBanner();
    bool BannerShown() const;
    RectTransform& BannerRect() const { return *banner_; }

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Build(const std::string& networkName);
    void UpdateCountDown();
    void Finish(bool earned);
    void Pause();
    void Resume();

    GameObject* screen_ = nullptr;
    Text* countDownText_ = nullptr;
    Button* skipButton_ = nullptr;
    Button* closeButton_ = nullptr;
    RectTransform* banner_ = nullptr;

    Presentation presentation_;
    bool presenting_ = false;
    bool earned_ = false;
    float secondsLeft_ = 0.0f;
    int shownSecond_ = -1;
    // The screen is one: the pause is shared by the overlays of every network.
    static inline int adsOnScreen_ = 0;
    static inline float savedTimeScale_ = 1.0f;
    static inline bool savedPaused_ = false;
};

}  // namespace engine
