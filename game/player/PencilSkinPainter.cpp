/*
 * Puts the selected character's texture on the body material once, when the scene starts; if the
 * services, the character container or the material is missing, or the index lies outside the
 * list, the material keeps its texture.
 */
#include "game/player/PencilSkinPainter.h"

#include "engine/render/Material.h"
#include "game/services/CharacterContainer.h"
#include "game/services/ServicesManager.h"

namespace Tarnwick {

void PencilSkinPainter::Start() {
    ServicesManager* services = ServicesManager::Instance();
    if (services == nullptr || services->CharacterContainer() == nullptr || !pencilBodyMaterial) {
        return;
    }
    const auto& characters = services->CharacterContainer()->CharacterConfigurations();
    const int selected = services->CharacterContainer()->SelectedCharacterIndex();
    if (selected >= 0 && selected < static_cast<int>(characters.size())) {
        pencilBodyMaterial->SetMainTexture(characters[selected].pencilBodyTexture);
    }
}

}  // namespace Tarnwick
