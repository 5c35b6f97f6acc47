#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Tarnwick {

class CharacterInforController;

// The skin carousel of the "Character" scene. When the scene starts it shows the character
// screen and clones every roster entry into a row along the world depth axis, the selected
// skin at depth 0 and the others every `characterSpace` units before and behind it.
//
// A horizontal drag of the pointer moves the row (once the finger has travelled more than
// `swipeThresholdX` pixels, at a speed taken from the finger's); entries within half a spacing
// of the centre grow towards `characterScale`. On release the entry nearest the centre (the
// earlier one on a tie) becomes the one in front, is reported to the character screen, and the
// row glides it onto the centre in `snapingCharacterTime` seconds. Input is ignored during
// that glide, and a press that lands on a screen button never drags the row.
class CharacterManager : public engine::Component {
public:
    // Tuning, set per scene object.
    float characterSpace = 20.0f;       // world units between neighbours
    float characterScale = 1.25f;       // scale of the entry exactly in the centre
    float snapingCharacterTime = 0.3f;  // seconds
    float swipeThresholdX = 5.0f;       // pixels of finger travel before the row moves
    float scrollSpeedFactor = 0.25f;    // finger speed to row speed

    // The clones, in roster order (an entry destroyed since reads as null).
    const std::vector<engine::Ref<CharacterInforController>>& ListCharacterInforController() const {
        return listCharacterInforController_;
    }
    // The entry the character screen shows.
    CharacterInforController* CurrentCharacterController() const;
    // The row is gliding onto the centre; pointer input is ignored meanwhile.
    bool IsSnaping() const { return isSnaping_; }

protected:
    void Start() override;
    void Update() override;

private:
    void CreateCarousel();
    void Press();
    void Drag();
    void Release();
    // Moves every entry by `step` along the depth axis and rescales it.
    void MoveRow(float step);
    // The scale rule: only entries within half a spacing of the centre grow.
    void ApplyScale(CharacterInforController& entry) const;
    // The entry with the smallest |depth|, the earlier one on a tie.
    CharacterInforController* NearestToCentre() const;
    void ShowInFront(CharacterInforController& entry);
    engine::FrameTask CRSnapAndRotate(float snapDistance);

    std::vector<engine::Ref<CharacterInforController>> listCharacterInforController_;
    engine::Ref<CharacterInforController> currentCharacterController_;
    engine::Vec2 firstTouchPos_{0.0f};
    float firstTouchTime_ = 0.0f;
    int currentCharacterIndex_ = 0;
    bool isSnaping_ = false;
    bool isClickedOnButton_ = false;
};

}  // namespace Tarnwick
