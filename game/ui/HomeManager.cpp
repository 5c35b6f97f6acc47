#include "game/ui/HomeManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/storage/KeyValueStore.h"
#include "game/services/CharacterContainer.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/services/ServicesManager.h"
#include "game/ui/ViewManager.h"

namespace Tarnwick {

void HomeManager::Awake() {
    engine::KeyValueStore& store = engine::KeyValueStore::Current();
    if (!store.HasKey(PlayerPrefsKeys::PPK_SAVED_LEVEL)) {
        store.SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 1);
    }
}

// A stored skin index outside the roster (an older roster, an edited store) leaves the
// displayed pencil in its plain body rather than reading past the roster.
void HomeManager::Start() {
    engine::Time::SetTargetFrameRate(60);
    ViewManager::Instance()->OnShowView(ViewType::HOME_VIEW);
    const CharacterContainer* container = ServicesManager::Instance()->CharacterContainer();
    const auto& characters = container->CharacterConfigurations();
    const int selected = container->SelectedCharacterIndex();
    if (selected >= 0 && selected < static_cast<int>(characters.size())) {
        pencilBodyMaterial->SetMainTexture(characters[selected].pencilBodyTexture);
    }
    StartTask(CRDrawing());
}

engine::FrameTask HomeManager::CRDrawing() {
    while (true) {
        characterTrans->RotateAround(characterTrans->Position(), transform().Up(),
                                     kSpinDegreesPerSecond * engine::Time::DeltaTime());
        co_await engine::NextFrame();
    }
}

}  // namespace Tarnwick
