/*
 * Takes the player from naming to a filled leaderboard through a chain of service callbacks. With
 * a stored name, OnShow checks the connection, then shows and fills the board; without one, the
 * confirm button starts a longer chain that checks the text, the connection and whether the name
 * is taken, then registers it and fills the board. Each callback holds a Ref to the view and the
 * request_ number it began with, and acts only if the view still exists and the number is still
 * current. Rows come from a pool that OnClose frees by hiding them.
 */
#include "game/ui/LeaderboardViewController.h"

#include <regex>
#include <string_view>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/services/ServicesManager.h"
#include "game/ui/LeaderboardItemController.h"
#include "game/ui/ViewManager.h"

namespace Tarnwick {

namespace {

// Neither pointer is tested, so the services must exist before this screen is used.
LeaderboardManager& Board() {
    return *ServicesManager::Instance()->LeaderboardManager();
}

// Read from the store on each call, so a name registered a moment ago is seen at once.
std::string StoredUsername() {
    return engine::KeyValueStore::Current().GetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME);
}

void SetShown(engine::RectTransform* rect, bool shown) {
    rect->gameObject().SetActive(shown);
}

// The whitespace of the name check's \s.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Only the ends are cut: "Ann Lee " becomes "Ann Lee", with the inner space kept. Text of
// whitespace alone becomes empty, which is why each loop tests for empty before it looks at a
// character.
std::string Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

}  // namespace

// The pattern is compiled once, on the first call. The whole text has to match: "Ann Lee" passes,
// "A" is too short and "Ann1" fails on the digit.
bool LeaderboardViewController::IsValidUsername(const std::string& text) {
    static const std::regex pattern(kUsernamePattern);
    return std::regex_match(text, pattern);
}

void LeaderboardViewController::OnShow() {
    // Raised before anything else, so answers still under way for an earlier showing or confirm
    // press no longer match.
    const int request = ++request_;
    FadeInCanvasGroup(*canvasGroup, 0.75f, 0.0f);
    SetShown(servicesUnavailablePanelTrans, false);
    SetShown(setUsernamePanelTrans, false);
    SetShown(leaderboardPanelTrans, false);
    SetConnecting(false);
    SetShown(emptyListTrans, false);
    leaderboardScroll->ScrollToTop();
    // Without a name the service is not asked yet; that waits for the confirm button.
    if (!Board().IsSetUsername()) {
        SetShown(setUsernamePanelTrans, true);
        usernameErrorText->gameObject().SetActive(false);
        localUsernameText->SetText("");
        return;
    }
    // "#." holds the place of the rank until the fill reaches the player's row; it stays if the
    // name is not on the list.
    localUsernameText->SetText("#. " + StoredUsername());
    SetConnecting(true);
    Board().CheckConnectedToDreamloServices(
        [view = engine::Ref<LeaderboardViewController>(this), request](bool connected) {
            // The view is tested first, since it may be gone by the time the answer comes and
            // request_ could not be read then.
            if (!view || view->request_ != request) {
                return;
            }
            view->SetConnecting(false);
            if (connected) {
                view->ShowBoard();
                view->FillBoard();
            } else {
                view->ShowUnavailable();
            }
        });
}

void LeaderboardViewController::OnClose() {
    // Hiding a row is what returns it to the pool for GetLeaderboardItemController.
    for (LeaderboardItemController* row : listLeaderboardItemController) {
        row->gameObject().SetActive(false);
    }
    canvasGroup->SetAlpha(0.0f);
    gameObject().SetActive(false);
}

// The name is checked as typed, then trimmed once the service has answered; it is the checked
// text that is trimmed and registered, whatever the field holds by then.
void LeaderboardViewController::OnClickConfirmButton() {
    PlayButtonSound();
    usernameErrorText->gameObject().SetActive(false);
    // Raised even if the name then fails the check, so a new press always cancels the chain of the
    // one before.
    const int request = ++request_;
    const std::string typed = usernameInputField->GetText();
    if (!IsValidUsername(typed)) {
        ShowError(kInvalidUsernameMessage);
        return;
    }
    Board().CheckConnectedToDreamloServices(
        [view = engine::Ref<LeaderboardViewController>(this), request, typed](bool connected) {
            if (!view || view->request_ != request) {
                return;
            }
            if (!connected) {
                view->ShowUnavailable();
                return;
            }
            // The pattern demands a letter first, so only trailing whitespace can go here: "Ann "
            // becomes "Ann". The field is updated to show the name that will be registered.
            const std::string username = Trimmed(typed);
            view->usernameInputField->SetText(username);
            view->CheckUsername(username, request);
        });
}

// The number of the confirm press is passed on, not renewed, so a newer press or showing stops the
// chain at this step too.
void LeaderboardViewController::CheckUsername(const std::string& username, int request) {
    Board().CheckUsernameExists(username, [view = engine::Ref<LeaderboardViewController>(this),
                                           request, username](bool exists) {
        if (!view || view->request_ != request) {
            return;
        }
        // The name panel is still up at this point, so the player can correct the name and confirm
        // again.
        if (exists) {
            view->ShowError(kUsernameExistsMessage);
        } else {
            view->RegisterUsername(username);
        }
    });
}

void LeaderboardViewController::RegisterUsername(const std::string& username) {
    usernameErrorText->gameObject().SetActive(false);
    ShowBoard();
    // The name is stored before the calls below: the label reads it back, the post is given no
    // name as an argument, and the fill finds the player's row by it.
    engine::KeyValueStore::Current().SetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME, username);
    localUsernameText->SetText("N/A. " + StoredUsername());
    Board().SetPlayerLeaderboardData();
    // The list is asked for at once, so the new name may not be on it yet.
    FillBoard();
}

void LeaderboardViewController::OnClickCloseButton() {
    PlayButtonSound();
    ViewManager::Instance()->OnShowView(ViewType::HOME_VIEW);
}

// Showing the view again goes through OnShow, which raises request_ and checks the connection from
// the start.
void LeaderboardViewController::OnClickTryAgainButton() {
    PlayButtonSound();
    ViewManager::Instance()->OnShowView(ViewType::LEADERBOARD_VIEW);
}

// Together with ShowUnavailable this keeps the three panels exclusive. The connecting line is not
// touched; OnShow's callback takes it down first.
void LeaderboardViewController::ShowBoard() {
    SetShown(setUsernamePanelTrans, false);
    SetShown(servicesUnavailablePanelTrans, false);
    SetShown(leaderboardPanelTrans, true);
}

void LeaderboardViewController::ShowUnavailable() {
    SetShown(setUsernamePanelTrans, false);
    SetShown(leaderboardPanelTrans, false);
    SetShown(servicesUnavailablePanelTrans, true);
}

// A list that arrives while the view is closed fills nothing: no task starts on a closed view.
void LeaderboardViewController::FillBoard() {
    Board().GetPlayerLeaderboardData([view = engine::Ref<LeaderboardViewController>(this),
                                      request = request_](std::vector<LeaderboardData> list) {
        if (view && view->request_ == request) {
            // The empty test has to come before the move, which hands the list over to the task.
            SetShown(view->emptyListTrans, list.empty());
            view->StartTask(view->CRCreateLeaderboardItems(std::move(list)));
        }
    });
}

void LeaderboardViewController::ShowError(const char* message) {
    usernameErrorText->SetText(message);
    usernameErrorText->gameObject().SetActive(true);
}

void LeaderboardViewController::SetConnecting(bool connecting) {
    SetShown(connectingTrans, connecting);
}

// One row every kRowInterval seconds, in rank order; the own line takes the rank of the last
// row that holds the stored name.
engine::FrameTask LeaderboardViewController::CRCreateLeaderboardItems(
    std::vector<LeaderboardData> listPlayerData) {
    // The task owns its list as a by-value parameter, so the entries stay valid across the waits.
    for (std::size_t i = 0; i < listPlayerData.size(); ++i) {
        LeaderboardItemController* row = GetLeaderboardItemController();
        row->transform().SetParent(&contentTrans->transform());
        // Activating the row marks it as taken; otherwise the next search could return the same
        // row for the next rank.
        row->gameObject().SetActive(true);
        const int rank = static_cast<int>(i) + 1;
        row->OnSetup(rank, listPlayerData[i]);
        const std::string& username = listPlayerData[i].Username();
        // Set for other players' rows as well, because a reused row may still carry the highlight
        // of an earlier fill.
        row->SetHighlighted(username == StoredUsername());
        if (username == StoredUsername()) {
            localUsernameText->SetText("#" + std::to_string(rank) + ". " + username);
        }
        // At 0.05 s a row, a list of 100 takes about 5 s to fill.
        co_await engine::WaitSeconds(kRowInterval);
    }
}

// Returns a hidden row if there is one and makes a new one otherwise, so the pool grows only when
// all its rows are in use.
LeaderboardItemController* LeaderboardViewController::GetLeaderboardItemController() {
    for (LeaderboardItemController* row : listLeaderboardItemController) {
        // A row under a hidden parent counts as free too, so the list has to be visible while it
        // fills, or the same row would be handed out again and again.
        if (!row->gameObject().ActiveInHierarchy()) {
            return row;
        }
    }
    engine::GameObject& clone = engine::Instantiate(leaderboardItemControllerPrefab,
                                                    engine::kVec3Zero, engine::kQuatIdentity);
    // A new row starts hidden like a free one; the caller activates it once it has its place in
    // the list.
    clone.SetActive(false);
    auto* row = clone.GetComponent<LeaderboardItemController>();
    listLeaderboardItemController.push_back(row);
    return row;
}

}  // namespace Tarnwick
