#include "game/ui/LoadingManager.h"

#include <memory>

#include "engine/core/Engine.h"
#include "game/ui/LoadingViewController.h"
#include "game/ui/ViewManager.h"

namespace Tarnwick {

void LoadingManager::Start() {
    ViewManager::Instance()->OnShowView(ViewType::LOADING_VIEW);
    StartTask(CRLoadScene());
}

// The bar is not touched while the target loads: it rests at 96 % until the new scene's
// manager shows its own view.
engine::FrameTask LoadingManager::CRLoadScene() {
    float loadingAmount = 0.0f;
    do {
        co_await engine::WaitSeconds(0.01f);
        loadingAmount += 0.02f;
        ViewManager::Instance()->LoadingViewController()->SetLoadingAmount(loadingAmount);
    } while (loadingAmount < 0.95f);
    std::shared_ptr<const engine::SceneLoad> load =
        engine::Engine::Get().Scenes().LoadSceneAsync(targetScene_);
    while (!load->IsDone()) {
        co_await engine::NextFrame();
    }
}

}  // namespace Tarnwick
