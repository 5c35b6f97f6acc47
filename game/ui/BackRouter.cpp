#include "game/ui/BackRouter.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/ui/BaseViewController.h"
#include "game/ui/ViewManager.h"

namespace Tarnwick {

// A paused app has nothing of the game in front: an ad covers it (the ad answers the press in
// its LateUpdate, after this) or it is in the background.
void BackRouter::Update() {
    if (!engine::Input::GetKeyDown(engine::Key::Back) ||
        engine::Engine::Get().ApplicationPaused()) {
        return;
    }
    const ViewManager* views = ViewManager::Instance();
    BaseViewController* view = views != nullptr ? views->ViewOf(views->ActiveViewType()) : nullptr;
    if (view == nullptr || !view->gameObject().ActiveInHierarchy() || view->IsLoadingScene()) {
        return;
    }
    view->OnBack();
}

}  // namespace Tarnwick
