#pragma once

#include <optional>
#include <vector>

#include "engine/core/ComponentKinds.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/OverlaySource.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSpace.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Selectable;

// The UI's part of the frame. Add it to the engine after the input system, so that in
// BeginFrame it sees the frame's pointer and keys before any component does:
//
//     InputSystem input;
//     UiSystem ui;
//     engine.AddSystem(input);
//     engine.AddSystem(ui);
//
// Each BeginFrame:
//   - a press goes to the topmost graphic under the pointer that takes presses (drawn last,
//     enabled, raycast target, not under a canvas group that stops raycasts) and from there to
//     the nearest enabled button or input field above it; an interactable one becomes the
//     selected element, anything else (including nothing) clears the selection;
//   - a release over the element that took the press clicks it;
//   - a focused input field takes the typed text and keys.
// Only screen canvases take presses; world canvases are labels. Below a RectMask, drawing and
// presses are both limited to the mask's rectangle.
//
// It is an overlay source while it exists: when the renderer asks, in the frame's Render phase,
// it draws every enabled canvas into the 2D list — world canvases first, then screen canvases,
// each set by sort order (then enabling order); within a canvas, parents under their children
// and earlier siblings under later ones.
//
// One UI system exists at a time; `UiSystem::Current()` reaches it (null when there is none).
class UiSystem : public EngineSystem, public OverlaySource {
public:
    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem* Current();

    void BeginFrame() override;
    void BuildOverlay(DrawList2D& list) override;

    // The selected element (the last button or field pressed), or null.
    GameObject* SelectedObject() const;
    void SetSelectedObject(GameObject* object);

    // Whether the pointer is over a graphic that takes presses (as of this frame's start), so
    // game code can leave such pointer input to the UI.
    bool IsPointerOverUi() const { return pointerOverUi_; }
    // The topmost graphic that takes presses at a screen point, or null.
    Graphic* GraphicAt(const Vec2& screenPoint);

private:
    struct Target {
        Graphic* graphic;
        UiSpace space;
        std::optional<UiRect> clip;  // screen pixels, from the masks above; none = unclipped
    };

    void SortCanvases();
    void CollectTargets();
    void CollectTargets(GameObject& object, const UiSpace& parent, std::optional<UiRect> clip);
    Graphic* TopmostTarget(const Vec2& screenPoint) const;
    Selectable* SelectableAt(const Vec2& screenPoint) const;
    void HandlePointer();
    void Paint(GameObject& object, const UiSpace& parent, float alpha, std::optional<UiRect> clip);

    UiPainter painter_;
    ComponentKinds<Graphic> graphicKinds_;
    std::vector<Canvas*> canvases_;
    std::vector<float> distances_;  // from the camera, beside canvases_ while sorting
    std::vector<Target> targets_;
    Ref<GameObject> selected_;
    Ref<Selectable> pressed_;
    bool pointerOverUi_ = false;
};

}  // namespace engine
