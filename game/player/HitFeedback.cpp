/*
 * Tints the body and shield materials on a hit and gives them their own colours back. FlashBody
 * and PulseShield store the present colour and start a task that blends towards it from the
 * highlight; EndFlash and EndPulse restore it, when the task runs out or the component is
 * disabled.
 */
#include "game/player/HitFeedback.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "game/services/ComfortManager.h"

namespace Tarnwick {

void HitFeedback::FlashBody() {
    if (ComfortManager::ReducedMotion() || bodyMaterial == nullptr) {
        return;
    }
    if (!flashing_) {
        // Stored only when no flash is running; otherwise a second hit would keep the half-red
        // tint as the body's own colour.
        bodyColor_ = bodyMaterial->Color();
    }
    flashing_ = true;
    // A second hit raises the count to 2, so task 1 leaves after its next wait without calling
    // EndFlash, and the colour is left to task 2.
    StartTask(CRFlash(++flashCount_));
}

bool HitFeedback::PulseShield() {
    if (pulsing_) {
        return false;
    }
    pulsing_ = true;
    if (shieldMaterial != nullptr) {
        shieldColor_ = shieldMaterial->Color();
    }
    StartTask(CRPulse());
    return true;
}

void HitFeedback::OnDisable() {
    EndFlash();
    EndPulse();
}

// Full red at once, easing back to the body's own colour.
engine::FrameTask HitFeedback::CRFlash(int flash) {
    float t = 0.0f;
    while (t < kFlashTime) {
        bodyMaterial->SetColor(engine::Lerp(kFlashColor, bodyColor_, t / kFlashTime));
        co_await engine::NextFrame();
        if (flash != flashCount_) {
            co_return;
        }
        t += engine::Time::DeltaTime();
    }
    EndFlash();
}

engine::FrameTask HitFeedback::CRPulse() {
    const bool shown = !ComfortManager::ReducedMotion() && shieldMaterial != nullptr;
    float t = 0.0f;
    while (t < kPulseTime) {
        if (shown) {
            shieldMaterial->SetColor(engine::Lerp(kPulseColor, shieldColor_, t / kPulseTime));
        }
        co_await engine::NextFrame();
        t += engine::Time::DeltaTime();
    }
    EndPulse();
}

void HitFeedback::EndFlash() {
    if (flashing_ && bodyMaterial != nullptr) {
        bodyMaterial->SetColor(bodyColor_);
    }
    flashing_ = false;
}

void HitFeedback::EndPulse() {
    if (pulsing_ && shieldMaterial != nullptr) {
        shieldMaterial->SetColor(shieldColor_);
    }
    pulsing_ = false;
}

}  // namespace Tarnwick
