#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"

namespace Tarnwick {

// The manager of the "Loading" scene, through which every change of scene goes. When its scene
// starts it shows the loading view, fills the bar to 96 % in 48 steps of 2 % (one step every
// 0.01 s, at most one a frame), then loads the target scene in the background, which replaces
// the "Loading" scene once it is ready.
class LoadingManager : public engine::Component {
public:
    static inline const std::string kLoadingScene = "Loading";

    // The scene the next "Loading" scene goes on to; empty until set. Kept between loads.
    static void SetTargetScene(const std::string& sceneName) { targetScene_ = sceneName; }
    static const std::string& TargetScene() { return targetScene_; }

protected:
    void Start() override;

private:
    engine::FrameTask CRLoadScene();

    static inline std::string targetScene_;
};

}  // namespace Tarnwick
