/*
 * Simulates bursts of short-lived pieces and supplies the size, colour, mesh and material to draw
 * them with. Play adds a burst to whatever is still flying, Update moves the pieces and drops the
 * expired ones, and disabling clears them all. Pieces take the object's position only at their
 * start, so moving it later does not drag them along.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/EnabledList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

EnabledList<ParticleSystem>& Registry() {
    static EnabledList<ParticleSystem> list;
    return list;
}

}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::All() {
    return Registry().Items();
}

void ParticleSystem::Awake() {
    particles_.reserve(static_cast<std::size_t>(std::max(burstCount, 0)));
    // The shared defaults are made here, with the scene, rather than at the first burst drawn.
    DefaultShape();
    DefaultMaterial();
}

void ParticleSystem::OnEnable() {
    Registry().Add(this);
    if (playOnEnable) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    Registry().Remove(this);
    Clear();
}

Vec3 ParticleSystem::DrawDirection() {
    Vec3 direction;
    // Redraws until the point falls inside the unit ball, since keeping the cube's corners would
    // favour diagonal directions. Points too near the centre are refused as well, because
    // normalizing them is unreliable.
    do {
        direction = Vec3(Draw01(), Draw01(), Draw01()) * 2.0f - 1.0f;
    } while (glm::dot(direction, direction) > 1.0f || glm::dot(direction, direction) < 1e-4f);
    direction = glm::normalize(direction);
    // A bias of 0 keeps the direction, while 1 turns y = -0.6 into 0.6 + 0.5 = 1.1, so every piece
    // flies upwards.
    direction.y = Lerp(direction.y, std::abs(direction.y) + 0.5f, upwardBias);
    return glm::normalize(direction);
}

void ParticleSystem::Play() {
    Vec3 origin = transform().Position();
    for (int i = 0; i < burstCount; ++i) {
        // With speed 4 and a spread of 0.5, pieces start at speeds between 2 and 4.
        float pieceSpeed = speed * (1.0f - speedSpread * Draw01());
        particles_.push_back({origin, DrawDirection() * pieceSpeed, DrawDirection(),
                              180.0f + 540.0f * Draw01(), 0.0f,
                              lifetime * (0.75f + 0.25f * Draw01())});
    }
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Update() {
    float dt = Time::DeltaTime();
    for (Particle& particle : particles_) {
        particle.age += dt;
        particle.velocity.y -= gravity * dt;
        particle.position += particle.velocity * dt;
    }
    // Runs after ageing, so for the remaining pieces age / lifetime stays below 1 when size and
    // colour are blended.
    std::erase_if(particles_,
                  [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    return Lerp(startSize, endSize, particle.age / particle.lifetime);
}

Vec4 ParticleSystem::ColorOf(const Particle& particle) const {
    return Lerp(startColor, endColor, particle.age / particle.lifetime);
}

const std::shared_ptr<Mesh>& ParticleSystem::DrawnShape() const {
    return shape ? shape : DefaultShape();
}

const std::shared_ptr<Material>& ParticleSystem::DrawnMaterial() const {
    return material ? material : DefaultMaterial();
}

const std::shared_ptr<Mesh>& ParticleSystem::DefaultShape() {
    static const std::shared_ptr<Mesh> kCube = Mesh::Box({1, 1, 1});
    return kCube;
}

const std::shared_ptr<Material>& ParticleSystem::DefaultMaterial() {
    static const std::shared_ptr<Material> kWhite = Material::Lit({1, 1, 1, 1});
    return kWhite;
}

}  // namespace engine
