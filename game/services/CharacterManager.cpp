/*
 * Runs the carousel from the pointer: a press records a reference point, held frames move the row
 * at the finger's speed, and a release picks the nearest entry and starts a frame task that glides
 * it to depth 0. The clones' own positions are the layout: scale and the nearest entry are both
 * worked out from depth, not from an index. The flag isSnaping_ goes up on release and comes down
 * when the task ends, and the press, drag and release handlers all return early while it is up.
 */
#include "game/services/CharacterManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/services/CharacterContainer.h"
#include "game/services/CharacterInforController.h"
#include "game/services/ServicesManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/CharacterViewController.h"
#include "game/ui/ViewManager.h"

namespace Tarnwick {

namespace {

// A press that lands on a button leaves it selected in the UI.
bool IsButtonSelected() {
    const engine::UiSystem* ui = engine::UiSystem::Current();
    return ui && ui->SelectedObject();
}

}  // namespace

CharacterInforController* CharacterManager::CurrentCharacterController() const {
    return currentCharacterController_.Get();
}

void CharacterManager::Start() {
    engine::Time::SetTargetFrameRate(60);
    // The screen is shown before the row is built, since CreateCarousel ends by reporting the
    // current entry to it.
    ViewManager::Instance()->OnShowView(ViewType::CHARACTER_VIEW);
    CreateCarousel();
}

void CharacterManager::CreateCarousel() {
    const CharacterContainer& container = *ServicesManager::Instance()->CharacterContainer();
    const auto& roster = container.CharacterInforControllers();
    const int last = static_cast<int>(roster.size()) - 1;
    // With five entries a stored 9 becomes 4 and a stored -1 becomes 0. The roster needs at least
    // one entry, because the list is indexed with this value after the loop.
    currentCharacterIndex_ = engine::Clamp(container.SelectedCharacterIndex(), 0, last);
    for (int i = 0; i <= last; ++i) {
        engine::GameObject& clone =
            engine::Instantiate(roster[i], engine::kVec3Zero, engine::kQuatIdentity);
        auto& entry = *clone.GetComponent<CharacterInforController>();
        entry.SetSequenceNumber(i);
        clone.transform().SetLocalScale(engine::kVec3One);
        // With a spacing of 20 and entry 2 selected, entries 0 to 3 stand at depths -40, -20, 0
        // and 20.
        clone.transform().SetPosition(
            {0, 0, characterSpace * static_cast<float>(i - currentCharacterIndex_)});
        listCharacterInforController_.emplace_back(entry);
    }
    CharacterInforController& current = *listCharacterInforController_[currentCharacterIndex_];
    currentCharacterController_ = current;
    // The same size ApplyScale gives at depth 0. The others start a whole spacing or more away,
    // where that rule gives 1, so the first drag causes no jump in size.
    current.transform().SetLocalScale(engine::kVec3One * characterScale);
    ViewManager::Instance()->CharacterViewController()->UpdateCharacterInfor(current);
}

void CharacterManager::Update() {
    if (engine::Input::GetPointerDown()) {
        Press();
        // The reference point has just been set, so no drag is measured in the press's own frame.
        return;
    }
    if (engine::Input::GetPointer()) {
        Drag();
    }
    if (engine::Input::GetPointerUp()) {
        Release();
    }
}

void CharacterManager::Press() {
    if (isSnaping_) {
        return;
    }
    // Asked once and kept for the whole gesture: Drag and Release read this flag instead of asking
    // the UI again.
    isClickedOnButton_ = IsButtonSelected();
    firstTouchPos_ = engine::Input::PointerPosition();
    firstTouchTime_ = engine::Time::TimeSinceStart();
}

// The row's speed follows the finger's since the last reference point. A frame in which no
// game time has passed since then (time stopped) leaves the row and the reference point as
// they are: the speed has no value there.
void CharacterManager::Drag() {
    if (isSnaping_ || isClickedOnButton_) {
        return;
    }
    const engine::Vec2 position = engine::Input::PointerPosition();
    const float now = engine::Time::TimeSinceStart();
    const float dx = firstTouchPos_.x - position.x;
    const float elapsed = now - firstTouchTime_;
    // A short travel leaves the reference point where it was, so slow movement adds up: with a
    // threshold of 5, two frames of 3 pixels each move the row on the second.
    if (std::abs(dx) <= swipeThresholdX || elapsed <= 0.0f) {
        return;
    }
    // A finger moving right makes dx negative and pushes the row towards greater depth; moving
    // left pulls it back.
    const float direction = dx < 0.0f ? 1.0f : -1.0f;
    // For example, 30 pixels to the left in 0.02 s give 30 / 0.02 / 10 = 150; times a factor of
    // 0.25 and a frame of 0.02 s, the row moves by -0.75.
    const float speed = std::abs(dx) / elapsed / 10.0f;
    MoveRow(direction * speed * scrollSpeedFactor * engine::Time::DeltaTime());
    firstTouchPos_ = position;
    firstTouchTime_ = now;
}

void CharacterManager::Release() {
    if (isSnaping_ || isClickedOnButton_) {
        return;
    }
    SoundManager& sound = *ServicesManager::Instance()->SoundManager();
    sound.PlaySound(sound.Tick());
    // Raised before the task starts: a glide of zero length has no frame to wait for, and the task
    // must find the flag already up when it lowers it.
    isSnaping_ = true;
    CharacterInforController* nearest = NearestToCentre();
    // The signed travel that brings the nearest entry to the centre: an entry at depth 6 needs -6.
    // With no live entry it is 0 and the row stays put.
    const float snapDistance = nearest ? -nearest->transform().Position().z : 0.0f;
    // An entry that is already in front needs no new report to the screen, but the glide below
    // still recentres it.
    if (nearest && nearest != currentCharacterController_.Get()) {
        ShowInFront(*nearest);
    }
    StartTask(CRSnapAndRotate(snapDistance));
}

void CharacterManager::MoveRow(float step) {
    for (const auto& ref : listCharacterInforController_) {
        if (CharacterInforController* entry = ref.Get()) {
            entry->MoveByVector({0, 0, step});
            ApplyScale(*entry);
        }
    }
}

void CharacterManager::ApplyScale(CharacterInforController& entry) const {
    const float halfSpace = characterSpace * 0.5f;
    const float depth = std::abs(entry.transform().Position().z);
    // With a spacing of 20 and a centre scale of 1.25, depth 0 gives 1.25, depth 5 gives 1.125 and
    // depth 10 gives 1. Both branches meet at 1, so an entry crossing the edge does not jump in
    // size.
    const float scale =
        depth < halfSpace ? 1.0f + (characterScale - 1.0f) * (1.0f - depth / halfSpace) : 1.0f;
    entry.transform().SetLocalScale(engine::kVec3One * scale);
}

CharacterInforController* CharacterManager::NearestToCentre() const {
    CharacterInforController* nearest = nullptr;
    float nearestDepth = engine::kInfinity;
    for (const auto& ref : listCharacterInforController_) {
        CharacterInforController* entry = ref.Get();
        if (!entry) {
            continue;
        }
        const float depth = std::abs(entry->transform().Position().z);
        // The strict comparison is what leaves a tie to the earlier entry.
        if (depth < nearestDepth) {
            nearest = entry;
            nearestDepth = depth;
        }
    }
    return nearest;
}

void CharacterManager::ShowInFront(CharacterInforController& entry) {
    currentCharacterController_ = entry;
    ViewManager::Instance()->CharacterViewController()->UpdateCharacterInfor(entry);
}

// Constant speed; the last step is cut to what is left, so the entry lands on the centre.
engine::FrameTask CharacterManager::CRSnapAndRotate(float snapDistance) {
    const float distance = std::abs(snapDistance);
    // Taken from the whole distance, so short and long glides last about the same: 6 units in 0.3
    // s run at 20 units a second.
    const float speed = distance / snapingCharacterTime;
    const float sign = snapDistance < 0.0f ? -1.0f : 1.0f;
    float moved = 0.0f;
    while (std::abs(moved) < distance) {
        const float size = std::min(speed * engine::Time::DeltaTime(), distance - std::abs(moved));
        MoveRow(sign * size);
        moved += sign * size;
        co_await engine::NextFrame();
    }
    isSnaping_ = false;
}

}  // namespace Tarnwick
