#pragma once

#include <string>

namespace engine {
class SceneManager;
}

namespace Tarnwick {

// The engine's show-case, not part of the game: platforms under the gradient sky, a pencil
// circling and drawing its line, bursts of confetti, and a panel with a title, a button that
// plays a sound and a fill bar. `tarnwick --demo` opens it; the window test photographs it.
inline const std::string kDemoScene = "Demo";

// Colours the window test looks for in the demo's screenshot.
namespace DemoLook {
inline constexpr float kTopColor[3] = {0.55f, 0.78f, 0.98f};
inline constexpr float kBottomColor[3] = {1.0f, 0.86f, 0.78f};
inline constexpr float kPanelColor[3] = {0.25f, 0.3f, 0.55f};
}  // namespace DemoLook

void RegisterDemoScene(engine::SceneManager& scenes);

}  // namespace Tarnwick
