/*
 * Opens the configured view through the shared ViewManager at scene start.
 */
#include "game/scenes/ShowViewOnStart.h"

#include "game/ui/ViewManager.h"

namespace Tarnwick {

void ShowViewOnStart::Start() {
    ViewManager::Instance()->OnShowView(viewType);
}

}  // namespace Tarnwick
