#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class MeshRenderer;
class Texture;
}  // namespace engine

namespace Tarnwick {

// One entry of the character roster, on the root of the skin's model. It knows from the store
// whether it is unlocked (the flag under `characterName`, 1 = unlocked), paints its model with
// the skin's body texture and its locked or unlocked tint, and can unlock itself, paying its
// price from the wallet. Entries that share a name share one flag. An entry whose price is 0
// stores itself as unlocked when it wakes.
class CharacterInforController : public engine::Component {
public:
    // Set per template.
    std::string characterName;
    int characterPrice = 0;
    engine::Vec4 lockedColor{0, 0, 0, 1};
    engine::Vec4 unlockedColor{1, 1, 1, 1};
    engine::MeshRenderer* meshRenderer = nullptr;  // the model; its own material is painted
    std::shared_ptr<engine::Texture> pencilBodyTexture;

    const std::shared_ptr<engine::Texture>& PencilBodyTexture() const { return pencilBodyTexture; }
    int CharacterPrice() const { return characterPrice; }
    bool IsUnlocked() const;

    // The entry's place in the roster, given by the carousel to each clone.
    int SequenceNumber() const { return sequenceNumber_; }
    void SetSequenceNumber(int number) { sequenceNumber_ = number; }

    // Stores the entry as unlocked, plays the unlock sound, counts the price off the balance
    // (after 0.15 s, over 0.15 s) and paints the unlocked tint. The character screen offers it
    // only when the balance covers the price.
    void Unlock();
    // Moves the entry by `dir` in world space.
    void MoveByVector(const engine::Vec3& dir);

protected:
    void Awake() override;

private:
    void Tint(const engine::Vec4& color);

    int sequenceNumber_ = 0;
};

}  // namespace Tarnwick
