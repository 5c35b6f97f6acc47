/*
 * Shrinks the object from triple width to unit scale in a straight line over a few frames, then
 * detaches it and switches it off, which leaves it ready for another ScaleUp.
 */
#include "game/track/PencilBodyScaler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/ui/EasyType.h"

namespace Tarnwick {

namespace {

const engine::Vec3 kWide{PencilBodyScaler::kStartWidth, 1.0f, PencilBodyScaler::kStartWidth};

}  // namespace

void PencilBodyScaler::ScaleUp() {
    transform().SetLocalScale(kWide);
    transform().SetLocalRotation(engine::kQuatIdentity);
    // An earlier shrink still running would write the scale too, and would deactivate the object
    // partway through the new one.
    StopAllTasks();
    StartTask(CRScaleAndFadeOut());
}

engine::FrameTask PencilBodyScaler::CRScaleAndFadeOut() {
    const engine::Vec3 start = transform().LocalScale();
    float t = 0.0f;
    while (t < kScaleTime) {
        t += engine::Time::DeltaTime();
        const float f = EasyType::MatchedLerpType(LerpType::Liner, t / kScaleTime);
        transform().SetLocalScale(engine::Lerp(start, engine::Vec3(1.0f), f));
        co_await engine::NextFrame();
    }
    transform().SetLocalScale(start);
    transform().SetParent(nullptr);
    gameObject().SetActive(false);
}

}  // namespace Tarnwick
