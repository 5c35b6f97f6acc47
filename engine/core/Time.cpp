/*
 * Forwards static calls to the clock held by the running engine, so game code can read and set
 * time without holding a reference to either. Nothing is stored here: calls go through
 * Engine::Get() to the clock, apart from the fixed step, which is a constant of the Clock class.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::DeltaTime() {
    return Engine::Get().GetClock().DeltaTime();
}
float Time::UnscaledDeltaTime() {
    return Engine::Get().GetClock().UnscaledDeltaTime();
}
// The result is a float, so its resolution falls as time grows: from 131072 s, about 36 hours,
// neighbouring values lie 1/64 s apart.
float Time::TimeSinceStart() {
    return static_cast<float>(Engine::Get().GetClock().TimeSinceStart());
}
float Time::RealTimeSinceStart() {
    return static_cast<float>(Engine::Get().GetClock().RealTimeSinceStart());
}
float Time::TimeScale() {
    return Engine::Get().GetClock().TimeScale();
}
void Time::SetTimeScale(float scale) {
    Engine::Get().GetClock().SetTimeScale(scale);
}
float Time::FixedDeltaTime() {
    return static_cast<float>(Clock::kFixedDeltaTime);
}
uint64_t Time::FrameCount() {
    return Engine::Get().GetClock().FrameCount();
}
void Time::SetMaxUpdateStep(float seconds) {
    Engine::Get().GetClock().SetMaxUpdateStep(seconds);
}
float Time::MaxUpdateStep() {
    return static_cast<float>(Engine::Get().GetClock().MaxUpdateStep());
}
bool Time::IsFirstUpdateStep() {
    return Engine::Get().GetClock().IsFirstUpdateStep();
}
bool Time::IsLastUpdateStep() {
    return Engine::Get().GetClock().IsLastUpdateStep();
}
float Time::FrameDeltaTime() {
    return Engine::Get().GetClock().FrameDeltaTime();
}
int Time::TargetFrameRate() {
    return Engine::Get().GetClock().TargetFrameRate();
}
void Time::SetTargetFrameRate(int framesPerSecond) {
    Engine::Get().GetClock().SetTargetFrameRate(framesPerSecond);
}

}  // namespace engine
