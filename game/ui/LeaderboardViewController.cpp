#include "game/ui/LeaderboardViewController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/services/ServicesManager.h"
#include "game/ui/ViewManager.h"

namespace Tarnwick {

// The name check, the board's rows and the connection check come with the leaderboard
// screen's own work; until then a player with a name sees the board panel with the own line.
void LeaderboardViewController::OnShow() {
    FadeInCanvasGroup(*canvasGroup, 0.75f, 0.0f);
    servicesUnavailablePanelTrans->gameObject().SetActive(false);
    setUsernamePanelTrans->gameObject().SetActive(false);
    leaderboardPanelTrans->gameObject().SetActive(false);
    if (ServicesManager::Instance()->LeaderboardManager()->IsSetUsername()) {
        const std::string name =
            engine::KeyValueStore::Current().GetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME);
        localUsernameText->SetText("#. " + name);
        leaderboardPanelTrans->gameObject().SetActive(true);
    } else {
        setUsernamePanelTrans->gameObject().SetActive(true);
        usernameErrorText->gameObject().SetActive(false);
        localUsernameText->SetText("");
    }
}

void LeaderboardViewController::OnClose() {
    canvasGroup->SetAlpha(0.0f);
    gameObject().SetActive(false);
}

void LeaderboardViewController::OnClickCloseButton() {
    PlayButtonSound();
    ViewManager::Instance()->OnShowView(ViewType::HOME_VIEW);
}

}  // namespace Tarnwick
