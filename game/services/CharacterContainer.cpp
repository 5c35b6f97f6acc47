/*
 * Keeps the selected skin's index in the key-value store and holds no copy of its own, so a read
 * goes back to what was last stored.
 */
#include "game/services/CharacterContainer.h"

#include "engine/storage/KeyValueStore.h"
#include "game/services/PlayerPrefsKeys.h"

namespace Tarnwick {

int CharacterContainer::SelectedCharacterIndex() const {
    return engine::KeyValueStore::Current().GetInt(PlayerPrefsKeys::PPK_SELECTED_CHARACTER, 0);
}

void CharacterContainer::SetSelectedCharacterIndex(int index) {
    engine::KeyValueStore& store = engine::KeyValueStore::Current();
    store.SetInt(PlayerPrefsKeys::PPK_SELECTED_CHARACTER, index);
    store.Flush();
}

}  // namespace Tarnwick
