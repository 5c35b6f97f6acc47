#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Material;
class Mesh;

// Bursts of small shapes thrown out from the object's position: each `Play` emits
// `burstCount` pieces that fly off at about `speed`, fall with `gravity`, tumble, and over
// their `lifetime` change from `startSize` / `startColor` to `endSize` / `endColor`. Pieces
// move in world space, so a burst stays where it began. All systems that use the same shape and
// material are drawn in one call.
class ParticleSystem : public Component {
public:
    int burstCount = 20;
    float lifetime = 0.8f;
    float speed = 4.0f;
    // Each piece's speed is `speed` times a factor drawn from [1 - speedSpread, 1].
    float speedSpread = 0.5f;
    // 0 throws pieces in every direction, 1 mostly upwards.
    float upwardBias = 0.6f;
    float gravity = 9.81f;
    float startSize = 0.2f;
    float endSize = 0.0f;
    Vec4 startColor{1, 1, 1, 1};
    Vec4 endColor{1, 1, 1, 1};
    // The piece's shape and surface; null means a small cube and a plain lit white.
    std::shared_ptr<Mesh> shape;
    std::shared_ptr<Material> material;
    // Emits a burst each time the object is enabled.
    bool playOnEnable = false;

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        Vec3 spinAxis;
        float spinSpeed;  // degrees a second
        float age;
        float lifetime;
    };

    // Emits one burst.
    void Play();
    // Removes every piece at once.
    void Clear();
    // True while any piece is alive.
    bool IsPlaying() const { return !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }

    // A piece's size and colour at this point of its life.
    float SizeOf(const Particle& particle) const;
    Vec4 ColorOf(const Particle& particle) const;
    // The shape and material pieces are drawn with (the defaults when none is set).
    const std::shared_ptr<Mesh>& DrawnShape() const;
    const std::shared_ptr<Material>& DrawnMaterial() const;

    static const std::vector<ParticleSystem*>& All();

protected:
    // Makes room for a burst, so the first one does not grow the list while it plays, and makes
    // the default shape and material.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // A small cube and a plain lit white, shared by every system without its own.
    static const std::shared_ptr<Mesh>& DefaultShape();
    static const std::shared_ptr<Material>& DefaultMaterial();

    float Draw01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_); }
    Vec3 DrawDirection();

    std::vector<Particle> particles_;
    // Bursts draw from their own source, so effects never shift the game's seeded draws.
    std::minstd_rand random_{12345};
};

}  // namespace engine
