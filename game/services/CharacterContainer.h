#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "game/services/CharacterConfiguration.h"

namespace Tarnwick {

// The character roster: the skins' templates in display order (each clone's root carries a
// CharacterInforController), the skins' data they were made from, and the stored index of the
// selected skin.
class CharacterContainer : public engine::Component {
public:
    // Set per object, in display order, one template per configuration; at least one entry.
    std::vector<engine::Template> characterInforControllers;
    std::vector<CharacterConfiguration> characterConfigurations;

    const std::vector<engine::Template>& CharacterInforControllers() const {
        return characterInforControllers;
    }
    // The data behind each template (names, prices, tints, body textures), for screens that
    // need a skin without cloning its model (the home scene paints its pencil with it).
    const std::vector<CharacterConfiguration>& CharacterConfigurations() const {
        return characterConfigurations;
    }

    // The stored "TARNWICK_CURRENT_CHARACTER_INDEX", 0 when absent. Not clamped: a stored
    // index may lie outside the roster, and users clamp it.
    int SelectedCharacterIndex() const;
    // Stores the index and flushes the store at once.
    void SetSelectedCharacterIndex(int index);
};

}  // namespace Tarnwick
