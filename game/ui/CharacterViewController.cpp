/*
 * Drives the character screen: panels slide in over a fade, a per-frame update keeps the coin
 * total current, and the buttons act on the character last handed to UpdateCharacterInfor. That
 * character is held in a reference which the unlock and select handlers test before use. Unlocking
 * refreshes the panel in place, while selecting or closing leaves for the Home scene.
 */
#include "game/ui/CharacterViewController.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/CharacterContainer.h"
#include "game/services/CharacterInforController.h"
#include "game/services/CoinManager.h"
#include "game/services/ServicesManager.h"

namespace Tarnwick {

namespace {

std::string InCapitals(std::string name) {
    // The lambda takes unsigned char because toupper is undefined for negative values other than
    // EOF, which a plain char can hold.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

}  // namespace

void CharacterViewController::OnShow() {
    FadeInCanvasGroup(*canvasGroup, 0.75f, 0.0f);
    // The slide starts from wherever the panel stands, normally the place OnClose parked it, and
    // changes only y, so the template's x is kept.
    const engine::Vec2 top = topPanelTrans->AnchoredPosition();
    MoveRectTransform(*topPanelTrans, top, {top.x, 0}, 0.5f);
    const engine::Vec2 bottom = bottomPanelTrans->AnchoredPosition();
    MoveRectTransform(*bottomPanelTrans, bottom, {bottom.x, 0}, 0.5f);
}

void CharacterViewController::OnClose() {
    canvasGroup->SetAlpha(0.0f);
    // These offsets are the starting points of the next OnShow: the top panel drops from 150 to 0
    // and the bottom one rises from -500 to 0.
    topPanelTrans->SetAnchoredPosition({topPanelTrans->AnchoredPosition().x, 150});
    bottomPanelTrans->SetAnchoredPosition({bottomPanelTrans->AnchoredPosition().x, -500});
    gameObject().SetActive(false);
}

void CharacterViewController::Update() {
    ShowCount(*totalCoinsText, ServicesManager::Instance()->CoinManager()->TotalCoins(),
              shownTotalCoins_);
}

void CharacterViewController::UpdateCharacterInfor(CharacterInforController& characterInfor) {
    currentCharacterInforController_ = characterInfor;
    charNameText->SetText(InCapitals(characterInfor.characterName));
    if (characterInfor.IsUnlocked()) {
        unlockButton->gameObject().SetActive(false);
        selectButton->gameObject().SetActive(true);
        const bool inUse =
            characterInfor.SequenceNumber() ==
            ServicesManager::Instance()->CharacterContainer()->SelectedCharacterIndex();
        charStateText->SetText(inUse ? "IN USE" : "OWNED");
        inUseMark->SetActive(inUse);
        selectCaptionText->SetText(inUse ? "SELECTED" : "SELECT");
        return;
    }
    selectButton->gameObject().SetActive(false);
    unlockButton->gameObject().SetActive(true);
    charPriceText->SetText(std::to_string(characterInfor.CharacterPrice()));
    // Against the balance left once a price still being counted off is paid.
    const int coins = ServicesManager::Instance()->CoinManager()->SettledTotalCoins();
    // An exact match is enough: with 500 coins settled, a price of 500 enables the button and 501
    // does not.
    unlockButton->SetInteractable(coins >= characterInfor.CharacterPrice());
}

void CharacterViewController::OnClickUnlockButton() {
    if (CharacterInforController* character = currentCharacterInforController_.Get()) {
        character->Unlock();
        // Unlock's outcome is not tested here; the refresh asks IsUnlocked again, so the buttons
        // follow the state the character is really in.
        UpdateCharacterInfor(*character);
    }
}

void CharacterViewController::OnClickSelectButton() {
    PlayButtonSound();
    // With no character in front the stored selection stays as it was, and the screen still leaves
    // for Home.
    if (CharacterInforController* character = currentCharacterInforController_.Get()) {
        ServicesManager::Instance()->CharacterContainer()->SetSelectedCharacterIndex(
            character->SequenceNumber());
    }
    LoadScene("Home", 0.25f);
}

void CharacterViewController::OnClickCloseButton() {
    PlayButtonSound();
    LoadScene("Home", 0.25f);
}

}  // namespace Tarnwick
