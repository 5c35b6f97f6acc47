#pragma once

#include "engine/core/Object.h"
#include "game/ui/BaseViewController.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace Tarnwick {

class CharacterInforController;

// The overlay of the "Character" scene (CHARACTER_VIEW): the coin total and, for the character
// in front, its price with an unlock button, or a select button once it is unlocked.
class CharacterViewController : public BaseViewController {
public:
    // Set by the template.
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::RectTransform* topPanelTrans = nullptr;
    engine::RectTransform* bottomPanelTrans = nullptr;
    engine::Button* selectButton = nullptr;
    engine::Button* unlockButton = nullptr;
    engine::Text* totalCoinsText = nullptr;
    engine::Text* charPriceText = nullptr;
    engine::Text* charNameText = nullptr;  // the name of the skin in front, in capitals
    // Over the select button: whether the unlocked skin in front is the one in use.
    engine::Text* charStateText = nullptr;
    // The tick beside the state of the skin in use; hidden on the others.
    engine::GameObject* inUseMark = nullptr;
    // The select button's caption: "SELECTED" on the skin in use, else "SELECT".
    engine::Text* selectCaptionText = nullptr;

    CharacterViewController() : BaseViewController(ViewType::CHARACTER_VIEW) {}

    void OnShow() override;
    void OnClose() override;
    // As the close button.
    void OnBack() override { OnClickCloseButton(); }

    // The character now in front: its name, and select for an unlocked one (saying whether it
    // is the skin in use), else its price and an unlock button that can be pressed when the
    // wallet holds the price (read now).
    void UpdateCharacterInfor(CharacterInforController& characterInfor);

    void OnClickUnlockButton();
    void OnClickSelectButton();
    void OnClickCloseButton();

protected:
    void Update() override;

private:
    engine::Ref<CharacterInforController> currentCharacterInforController_;
    int shownTotalCoins_ = kNothingShown;
};

}  // namespace Tarnwick
