#pragma once

#include "game/ui/BaseViewController.h"

namespace engine {
class CanvasGroup;
class InputField;
class RectTransform;
class Text;
}  // namespace engine

namespace Tarnwick {

// The online leaderboard (LEADERBOARD_VIEW): a name panel for a player without a leaderboard
// name, else the board with the player's own line above it, or a services-unavailable panel.
class LeaderboardViewController : public BaseViewController {
public:
    // Set by the template.
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::RectTransform* servicesUnavailablePanelTrans = nullptr;
    engine::RectTransform* setUsernamePanelTrans = nullptr;
    engine::RectTransform* leaderboardPanelTrans = nullptr;
    engine::RectTransform* contentTrans = nullptr;
    engine::InputField* usernameInputField = nullptr;
    engine::Text* localUsernameText = nullptr;
    engine::Text* usernameErrorText = nullptr;

    LeaderboardViewController() : BaseViewController(ViewType::LEADERBOARD_VIEW) {}

    void OnShow() override;
    void OnClose() override;

    void OnClickCloseButton();
};

}  // namespace Tarnwick
