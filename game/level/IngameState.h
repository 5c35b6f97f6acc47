#pragma once

#include "engine/core/Event.h"

namespace Tarnwick {

// The states of a level being played, as the in-game manager runs them.
enum class IngameState : int {
    Ingame_Playing,
    Ingame_Revive,
    Ingame_GameOver,
    Ingame_CompleteLevel,
};

// Raised by the in-game manager with the new state whenever its state really changes. It
// starts out holding only the empty handler, so raising it needs no check; subscribers (the
// player, ad orchestration) hold their subscription while they are enabled.
inline engine::Event<IngameState> IngameStateChanged;

}  // namespace Tarnwick
