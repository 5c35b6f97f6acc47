/*
 * Runs the UI from two entry points: BeginFrame handles input, BuildOverlay draws. Both sort the
 * enabled canvases into drawing order and walk each canvas's objects from parent to child,
 * resolving spaces and mask clips along the way. The input walk records its graphics in targets_
 * in that same order, so searching the list backwards finds the one on top. A press is then
 * remembered in pressed_ across frames until its release, while selected_ outlives the release and
 * decides which input field gets the typing.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

UiSystem* gCurrent = nullptr;

// The UI components of one object, found in one pass over its components.
struct UiParts {
    RectTransform* rect = nullptr;
    CanvasGroup* group = nullptr;
    Canvas* canvas = nullptr;
    InputField* field = nullptr;
    RectMask* mask = nullptr;
};

// All five classes are final: each test is a type-key compare.
UiParts PartsOf(const GameObject& object) {
    UiParts parts;
    for (const auto& component : object.Components()) {
        Component* c = component.get();
        if (auto* rect = ComponentAs<RectTransform>(c)) {
            parts.rect = rect;
        } else if (auto* group = ComponentAs<CanvasGroup>(c)) {
            // A disabled group, field or mask is treated as absent, so it neither fades, takes
            // typing nor clips. If an object has several enabled ones, the last wins.
            parts.group = group->Enabled() ? group : parts.group;
        } else if (auto* canvas = ComponentAs<Canvas>(c)) {
            parts.canvas = canvas;
        } else if (auto* field = ComponentAs<InputField>(c)) {
            parts.field = field->Enabled() ? field : parts.field;
        } else if (auto* mask = ComponentAs<RectMask>(c)) {
            parts.mask = mask->Enabled() ? mask : parts.mask;
        }
    }
    return parts;
}

// An object without a RectTransform passes its parent's space on unchanged, so its children are
// laid out against the nearest ancestor that has one.
UiSpace OwnSpace(const UiParts& parts, const UiSpace& parent) {
    return parts.rect ? parts.rect->ResolveIn(parent) : parent;
}

// The part of `inner` inside `outer` (empty when they do not meet).
UiRect Intersection(const UiRect& inner, const UiRect& outer) {
    Vec2 low = glm::max(inner.Min(), outer.Min());
    // Keeping high at or above low stops the size from going negative: for 0 to 10 against 20 to
    // 30, low is 20 and high is raised from 10 to 20, giving size 0.
    Vec2 high = glm::max(low, glm::min(inner.Max(), outer.Max()));
    return {low, high - low};
}

// Edges are inclusive, so rectangles that merely touch count as overlapping and the graphic is
// still painted.
bool Overlaps(const UiRect& a, const UiRect& b) {
    return a.Min().x <= b.Max().x && b.Min().x <= a.Max().x && a.Min().y <= b.Max().y &&
           b.Min().y <= a.Max().y;
}

// Scaled to nothing: neither drawn nor hit, and neither are its children.
bool Collapsed(const UiSpace& space) {
    // One axis scaled to 0 is enough to make the determinant 0. The absolute value keeps mirrored
    // elements, whose determinant is negative, visible and pressable.
    return std::abs(space.toScreen.Determinant()) < 1e-10f;
}

}  // namespace

UiSystem::UiSystem() {
    // As many as Canvas::Enabled makes room for: sorting copies that list each frame.
    canvases_.reserve(Canvas::Enabled().capacity());
    distances_.reserve(Canvas::Enabled().capacity());
    gCurrent = this;
    AddOverlaySource(*this);
}

UiSystem::~UiSystem() {
    RemoveOverlaySource(*this);
    // A system constructed later may have taken over gCurrent, and its entry must survive this
    // destructor.
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

UiSystem* UiSystem::Current() {
    return gCurrent;
}

GameObject* UiSystem::SelectedObject() const {
    return selected_.Get();
}

void UiSystem::SetSelectedObject(GameObject* object) {
    GameObject* previous = selected_.Get();
    if (previous == object) {
        return;
    }
    // Stored before the callbacks run, so code in OnDeselect or OnSelect that asks for the
    // selection already sees the new object, and setting that same object again returns at once.
    selected_ = object;
    if (previous) {
        if (auto* selectable = previous->GetComponent<Selectable>()) {
            selectable->OnDeselect();
        }
    }
    if (object) {
        if (auto* selectable = object->GetComponent<Selectable>()) {
            selectable->OnSelect();
        }
    }
}

void UiSystem::BeginFrame() {
    SortCanvases();
    CollectTargets();
    // Taken before HandlePointer, whose callbacks may change the UI, so the answer describes the
    // start of the frame.
    pointerOverUi_ = TopmostTarget(Input::PointerPosition()) != nullptr;
    HandlePointer();
    // Read after the pointer is handled, so a field selected by this frame's press also gets this
    // frame's typing.
    if (GameObject* selected = selected_.Get()) {
        if (auto* field = selected->GetComponent<InputField>()) {
            field->ProcessTyping();
        }
    }
}

// Rebuilds the canvas order and the targets on each call, so it reflects the present state of the
// UI at the cost of a full walk.
Graphic* UiSystem::GraphicAt(const Vec2& screenPoint) {
    SortCanvases();
    CollectTargets();
    return TopmostTarget(screenPoint);
}

void UiSystem::SortCanvases() {
    // World labels of one order draw farthest first, so a nearer label covers the ones behind.
    // Each canvas's distance is worked out once, not at every comparison.
    const Camera* camera = Camera::Main();
    const Vec3 eye = camera != nullptr ? camera->transform().Position() : Vec3(0.0f);
    canvases_.assign(Canvas::Enabled().begin(), Canvas::Enabled().end());
    distances_.clear();
    for (const Canvas* canvas : canvases_) {
        distances_.push_back(camera != nullptr ? Length(canvas->transform().Position() - eye)
                                               : 0.0f);
    }
    auto drawsBefore = [](const Canvas* a, float aDistance, const Canvas* b, float bDistance) {
        bool aScreen = a->Mode() == Canvas::RenderMode::Screen;
        bool bScreen = b->Mode() == Canvas::RenderMode::Screen;
        // World canvases come before screen ones whatever their sort orders.
        if (aScreen != bScreen) {
            return bScreen;
        }
        // Screen canvases stop here: with equal orders neither draws before the other, and the
        // insertion sort leaves them in list order.
        if (a->SortOrder() != b->SortOrder() || aScreen) {
            return a->SortOrder() < b->SortOrder();
        }
        return aDistance > bDistance;
    };
    // A stable insertion sort: there are few canvases, and std::stable_sort would allocate its
    // buffer every frame.
    for (std::size_t i = 1; i < canvases_.size(); ++i) {
        Canvas* canvas = canvases_[i];
        float distance = distances_[i];
        std::size_t at = i;
        // Stops at the first canvas that the moving one does not strictly precede, which keeps
        // ties in order. World labels of one order at distances 5, 9 and 9 end as 9, 9, 5, with
        // the two nines in their first order.
        for (; at > 0 && drawsBefore(canvas, distance, canvases_[at - 1], distances_[at - 1]);
             --at) {
            canvases_[at] = canvases_[at - 1];
            distances_[at] = distances_[at - 1];
        }
        canvases_[at] = canvas;
        distances_[at] = distance;
    }
}

void UiSystem::CollectTargets() {
    targets_.clear();
    for (Canvas* canvas : canvases_) {
        // World canvases are labels in the scene; a finger steering over one is not on the UI.
        if (canvas->Mode() == Canvas::RenderMode::Screen) {
            CollectTargets(canvas->gameObject(), canvas->RootSpace(), std::nullopt);
        }
    }
}

void UiSystem::CollectTargets(GameObject& object, const UiSpace& parent,
                              std::optional<UiRect> clip) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    UiParts parts = PartsOf(object);
    // Drops the whole subtree, so a group further down cannot turn presses back on.
    if (parts.group && !parts.group->BlocksRaycasts()) {
        return;
    }
    UiSpace space = OwnSpace(parts, parent);
    if (Collapsed(space)) {
        return;
    }
    for (const auto& component : object.Components()) {
        if (auto* graphic = graphicKinds_.Cast(*component);
            graphic && graphic->Enabled() && graphic->RaycastTarget()) {
            targets_.push_back({graphic, space, clip});
        }
    }
    // Narrowed only after the object's own graphics were recorded, so a mask limits its children
    // and not itself. Paint keeps the same order, so what can be pressed matches what is drawn.
    if (parts.mask) {
        const UiRect bounds = SpaceScreenBounds(space);
        clip = clip ? Intersection(bounds, *clip) : bounds;
    }
    for (Transform* child : object.transform().Children()) {
        // A nested canvas is a root of its own in canvases_; descending into it here would record
        // its graphics twice.
        if (!child->gameObject().GetComponent<Canvas>()) {
            CollectTargets(child->gameObject(), space, clip);
        }
    }
}

Graphic* UiSystem::TopmostTarget(const Vec2& screenPoint) const {
    for (auto target = targets_.rbegin(); target != targets_.rend(); ++target) {
        if ((!target->clip || target->clip->Contains(screenPoint)) &&
            SpaceContainsScreenPoint(target->space, screenPoint)) {
            return target->graphic;
        }
    }
    return nullptr;
}

Selectable* UiSystem::SelectableAt(const Vec2& screenPoint) const {
    Graphic* hit = TopmostTarget(screenPoint);
    // Climbs from the graphic hit, so pressing a label inside a button finds the button. The
    // canvas's own object is still examined before the climb stops there.
    for (Transform* node = hit ? &hit->transform() : nullptr; node; node = node->Parent()) {
        for (const auto& component : node->gameObject().Components()) {
            if (auto* selectable = ComponentAs<Selectable>(component.get());
                selectable && selectable->Enabled()) {
                return selectable;
            }
        }
        if (node->gameObject().GetComponent<Canvas>()) {
            break;
        }
    }
    return nullptr;
}

void UiSystem::HandlePointer() {
    Vec2 pointer = Input::PointerPosition();
    if (Input::GetPointerDown()) {
        if (Selectable* stale = pressed_.Get()) {
            stale->pressed_ = false;
            stale->pointerInside_ = false;
        }
        pressed_.Reset();
        Selectable* target = SelectableAt(pointer);
        // A selectable that is not interactable still absorbs the press: the search does not go on
        // to whatever lies behind it, and the selection is cleared.
        if (target && target->IsInteractable()) {
            SetSelectedObject(&target->gameObject());
            target->pressed_ = true;
            target->pointerInside_ = true;
            pressed_ = target;
            target->OnPointerDown();
        } else {
            SetSelectedObject(nullptr);
        }
    }
    Selectable* pressed = pressed_.Get();
    if (!pressed) {
        return;
    }
    // Worked out anew each frame while the press lasts, so dragging off the element and back
    // before the release still clicks it.
    pressed->pointerInside_ = SelectableAt(pointer) == pressed;
    // Also ends the press when the pointer is no longer held but no release was reported. A press
    // and release within one frame pass through both blocks and click at once.
    if (Input::GetPointerUp() || !Input::GetPointer()) {
        // The press is cleared before the callbacks, so they see it as over; pointerInside_ is
        // kept until the click has been decided.
        pressed->pressed_ = false;
        pressed_.Reset();
        pressed->OnPointerUp();
        if (pressed->pointerInside_ && pressed->IsInteractable()) {
            pressed->OnClick();
        }
        pressed->pointerInside_ = false;
    }
}

void UiSystem::BuildOverlay(DrawList2D& list) {
    SortCanvases();
    painter_.Begin(list);
    for (Canvas* canvas : canvases_) {
        bool visible = false;
        const UiSpace space = canvas->RootSpace(&visible);
        if (!visible) {
            continue;
        }
        if (canvas->Mode() == Canvas::RenderMode::World) {
            list.SetSceneDepth(canvas->SceneDepth());
        }
        Paint(canvas->gameObject(), space, 1.0f, std::nullopt);
        // Keeps a world canvas's depth from carrying over to the next canvas.
        list.ClearSceneDepth();
    }
}

void UiSystem::Paint(GameObject& object, const UiSpace& parent, float alpha,
                     std::optional<UiRect> clip) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    UiParts parts = PartsOf(object);
    if (parts.group) {
        // Alphas multiply down the tree: a group at 0.5 inside another at 0.5 paints at 0.25. At 0
        // the whole subtree is skipped.
        alpha *= parts.group->Alpha();
    }
    UiSpace space = OwnSpace(parts, parent);
    if (alpha <= 0.0f || Collapsed(space)) {
        return;
    }
    // Under a mask, a graphic wholly outside it is left out (the rows of a long list).
    const bool hidden = clip && !Overlaps(SpaceScreenBounds(space), *clip);
    for (const auto& component : object.Components()) {
        if (auto* graphic = graphicKinds_.Cast(*component);
            graphic && graphic->Enabled() && !hidden) {
            graphic->Paint(painter_, space, alpha);
        }
    }
    if (parts.mask) {
        const UiRect bounds = SpaceScreenBounds(space);
        clip = clip ? Intersection(bounds, *clip) : bounds;
        // The painter nests clips itself and gets just this mask's bounds, while clip carries the
        // intersection for the overlap test. The matching PopClip below must be reached, so
        // nothing may return in between.
        painter_.PushClip(bounds);
    }
    for (Transform* child : object.transform().Children()) {
        if (!child->gameObject().GetComponent<Canvas>()) {
            Paint(child->gameObject(), space, alpha, clip);
        }
    }
    if (parts.mask) {
        painter_.PopClip();
    }
    // Painted last, so the caret lies over the field's children, and after the pop, so a mask on
    // the same object does not cut it.
    if (parts.field) {
        parts.field->PaintCaret(painter_, alpha);
    }
}

}  // namespace engine
