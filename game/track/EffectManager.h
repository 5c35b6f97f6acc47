#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Tarnwick {

class CanvasGroupFader;
class PencilBodyPopper;
class PencilBodyScaler;

// The "Ingame" scene's short-lived effects: the bursts shown when a coin, magnet or shield is
// picked up, the ring that shrinks around the pencil when it grows a segment, the piece thrown
// off when it loses one, and the floating "+3" / "-2" shown at a gate. One pool per kind: a
// request takes the first free (inactive) instance of its list, else clones the kind's
// template, places it, activates it and starts it; every instance frees itself by deactivating
// when it is done. Lists only grow; nothing is destroyed before the scene ends.
//
// It becomes the Instance when created (destroying an older manager) and clears it when
// destroyed.
class EffectManager : public engine::Component {
public:
    // Templates, set by the scene. The three bursts carry a ParticleSystem on their root; the
    // others their own effect component.
    engine::Template collectCoinItemEffectPrefab;
    engine::Template collectMagnetItemEffectPrefab;
    engine::Template collectShieldItemEffectPrefab;
    engine::Template pencilBodyScalerPrefab;
    engine::Template pencilBodyPopperPrefab;
    engine::Template canvasGroupFaderPrefab;

    // A burst is handed back this long after it starts, whatever its particles do.
    static constexpr float kParticleTime = 2.0f;

    // How many of each effect a level may show at once.
    struct Demand {
        int coinBursts = 0;
        int magnetBursts = 0;
        int shieldBursts = 0;
        int scalers = 0;
        int poppers = 0;
        int faders = 0;
    };

    static EffectManager* Instance() { return instance_.Get(); }

    // Bursts at a world position.
    void CreateCollectCoinItemEffect(const engine::Vec3& position);
    void CreateCollectMagnetItemEffect(const engine::Vec3& position);
    void CreateCollectShieldItemEffect(const engine::Vec3& position);
    // The shrinking ring, a child of `parent` at `localPosition`.
    void CreatePencilBodyScalerEffect(engine::Transform& parent, const engine::Vec3& localPosition);
    // The thrown-off piece, at a world position with no parent and no rotation.
    void CreatePencilBodyPopperEffect(const engine::Vec3& position);
    // The floating amount, a child of `parent` at `localPosition`, facing the parent's forward.
    void CreateCanvasGroupFaderEffect(engine::Transform& parent, const engine::Vec3& localPosition,
                                      int amount);

    // Makes new instances, free, until each pool holds the demand's count (free or in use): a
    // level makes its effects before its first frame (PoolDemand::PrepareEffects).
    void Prepare(const Demand& demand);

    // Everything each pool ever made, oldest first.
    const std::vector<engine::Ref<engine::ParticleSystem>>& ListCollectCoinItemEffect() const {
        return listCollectCoinItemEffect_;
    }
    const std::vector<engine::Ref<engine::ParticleSystem>>& ListCollectMagnetItemEffect() const {
        return listCollectMagnetItemEffect_;
    }
    const std::vector<engine::Ref<engine::ParticleSystem>>& ListCollectShieldItemEffect() const {
        return listCollectShieldItemEffect_;
    }
    const std::vector<engine::Ref<PencilBodyScaler>>& ListPencilBodyScaler() const {
        return listPencilBodyScaler_;
    }
    const std::vector<engine::Ref<PencilBodyPopper>>& ListPencilBodyPopper() const {
        return listPencilBodyPopper_;
    }
    const std::vector<engine::Ref<CanvasGroupFader>>& ListCanvasGroupFader() const {
        return listCanvasGroupFader_;
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Takes a burst from `list` (or clones `prefab`), places it at `position` and plays it.
    void PlayBurst(std::vector<engine::Ref<engine::ParticleSystem>>& list,
                   const engine::Template& prefab, const engine::Vec3& position);
    engine::FrameTask CRPlayParticle(engine::Ref<engine::ParticleSystem> particle);

    static inline engine::Ref<EffectManager> instance_;

    std::vector<engine::Ref<engine::ParticleSystem>> listCollectCoinItemEffect_;
    std::vector<engine::Ref<engine::ParticleSystem>> listCollectMagnetItemEffect_;
    std::vector<engine::Ref<engine::ParticleSystem>> listCollectShieldItemEffect_;
    std::vector<engine::Ref<PencilBodyScaler>> listPencilBodyScaler_;
    std::vector<engine::Ref<PencilBodyPopper>> listPencilBodyPopper_;
    std::vector<engine::Ref<CanvasGroupFader>> listCanvasGroupFader_;
};

}  // namespace Tarnwick
