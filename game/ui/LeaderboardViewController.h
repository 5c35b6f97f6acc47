#pragma once

#include <string>
#include <vector>

#include "engine/core/FrameTask.h"
#include "engine/core/Template.h"
#include "game/services/LeaderboardData.h"
#include "game/ui/BaseViewController.h"

namespace engine {
class CanvasGroup;
class InputField;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace Tarnwick {

class LeaderboardItemController;

// The online leaderboard (LEADERBOARD_VIEW). A player without a leaderboard name is asked for
// one: the name must match kUsernamePattern as typed, is then trimmed, checked against the
// names on the board, stored and posted with the player's level. A player with a name sees the
// board, best level first, filled 20 rows a second, with their own rank above the list. When
// the service cannot be reached, a services-unavailable panel shows instead. Once the screen
// has settled exactly one of the three panels is shown; while a player with a name waits for
// the service, a "connecting" line stands in their place.
//
// Answers of the service that belong to an earlier showing of the screen, or to an earlier
// press of the confirm button, are dropped, so a slow answer can neither fill the list twice
// nor show a second panel.
class LeaderboardViewController : public BaseViewController {
public:
    // The name check, as typed: a letter (any character from 'A' to 'z' of the ASCII table),
    // then at least one more of those, a vertical bar, a full stop or a whitespace character.
    static constexpr const char* kUsernamePattern = R"(^[A-z][A-z|\.|\s]+$)";
    static constexpr const char* kInvalidUsernameMessage = "Please Choose A Different Username !";
    static constexpr const char* kUsernameExistsMessage = "The Username Already Exists !";
    static constexpr float kRowInterval = 0.05f;  // seconds between two rows of the fill

    // Set by the template.
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::RectTransform* servicesUnavailablePanelTrans = nullptr;
    engine::RectTransform* setUsernamePanelTrans = nullptr;
    engine::RectTransform* leaderboardPanelTrans = nullptr;
    engine::RectTransform* contentTrans = nullptr;
    engine::ScrollRect* leaderboardScroll = nullptr;   // the list's window, around contentTrans
    engine::RectTransform* connectingTrans = nullptr;  // "connecting" while the service is asked
    engine::RectTransform* emptyListTrans = nullptr;   // the line shown for an empty list
    engine::InputField* usernameInputField = nullptr;
    engine::Text* localUsernameText = nullptr;
    engine::Text* usernameErrorText = nullptr;
    engine::Template leaderboardItemControllerPrefab;  // one row

    LeaderboardViewController() : BaseViewController(ViewType::LEADERBOARD_VIEW) {}

    void OnShow() override;
    void OnClose() override;
    // As the close button.
    void OnBack() override { OnClickCloseButton(); }

    void OnClickConfirmButton();
    void OnClickCloseButton();
    // Asks the service again, as a fresh showing of the screen.
    void OnClickTryAgainButton();

    // Whether `text` passes the name check (kUsernamePattern), untrimmed.
    static bool IsValidUsername(const std::string& text);

    // Every row made so far, in the order they were made; rows are reused, never destroyed.
    const std::vector<LeaderboardItemController*>& ListLeaderboardItemController() const {
        return listLeaderboardItemController;
    }

private:
    void ShowBoard();
    void ShowUnavailable();
    void FillBoard();
    void CheckUsername(const std::string& username, int request);
    void RegisterUsername(const std::string& username);
    void ShowError(const char* message);
    void SetConnecting(bool connecting);

    engine::FrameTask CRCreateLeaderboardItems(std::vector<LeaderboardData> listPlayerData);
    LeaderboardItemController* GetLeaderboardItemController();

    std::vector<LeaderboardItemController*> listLeaderboardItemController;
    // Counts the showings and confirm presses; an answer for an older one is dropped.
    int request_ = 0;
};

}  // namespace Tarnwick
