#pragma once

#include "engine/core/Template.h"

namespace Tarnwick {

// The view manager's object for every scene to include: a screen canvas with the manager and
// its one child (the safe area), and the eight screens it clones when it is the first.
//
//     engine::Instantiate(ViewManagerTemplate());
engine::Template ViewManagerTemplate();

// The eight screens, each a view controller on a rectangle over the whole canvas.
engine::Template HomeViewTemplate();
engine::Template LeaderboardViewTemplate();
engine::Template DailyRewardViewTemplate();
engine::Template LoadingViewTemplate();
engine::Template IngameViewTemplate();
engine::Template ReviveViewTemplate();
engine::Template EndGameViewTemplate();
engine::Template CharacterViewTemplate();

}  // namespace Tarnwick
