/*
 * Plays short effects from one pool per kind, where an instance's own active flag is the only
 * record of whether it is in use. The Create methods take a free instance or clone one, place it,
 * activate it and start it. Bursts are timed and switched off by CRPlayParticle, while the
 * floating number ends itself. Prepare can fill the pools ahead of play, so that fewer clones are
 * made during it.
 */
#include "game/track/EffectManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/track/CanvasGroupFader.h"
#include "game/track/PencilBodyPopper.h"
#include "game/track/PencilBodyScaler.h"

namespace Tarnwick {

namespace {

using engine::Vec3;

// A new clone of `prefab` at `clonePosition`, unturned, with no parent, switched off and added
// to the list.
template <class T>
T& MakeNew(std::vector<engine::Ref<T>>& list, const engine::Template& prefab,
           const Vec3& clonePosition) {
    engine::GameObject& clone = engine::Instantiate(prefab, clonePosition, engine::kQuatIdentity);
    // Off means free, so the clone stays available to Take until a caller activates it.
    clone.SetActive(false);
    // The template must carry a T, because the component is dereferenced straight away.
    T& instance = *clone.GetComponent<T>();
    list.emplace_back(instance);
    return instance;
}

// The first free (own flag off) instance of `list`, else a new one (MakeNew).
template <class T>
T& Take(std::vector<engine::Ref<T>>& list, const engine::Template& prefab,
        const Vec3& clonePosition) {
    for (const engine::Ref<T>& pooled : list) {
        // The object's own flag is tested, so an instance under a switched-off parent still counts
        // as in use. An empty reference is passed over and keeps its place in the list.
        if (T* instance = pooled.Get(); instance && !instance->gameObject().ActiveSelf()) {
            return *instance;
        }
    }
    return MakeNew(list, prefab, clonePosition);
}

// Makes new ones until the list holds `count`.
template <class T>
void Fill(std::vector<engine::Ref<T>>& list, const engine::Template& prefab, int count) {
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
    list.reserve(std::max(list.size(), static_cast<std::size_t>(std::max(count, 0))));
    // Entries in use count too: a list of 3 with a count of 5 gets two more.
    while (static_cast<int>(list.size()) < count) {
        MakeNew(list, prefab, engine::kVec3Zero);
    }
}

// Attaches `child` to `parent`, keeping its world placement, then moves it to `localPosition`.
void AttachAt(engine::Transform& child, engine::Transform& parent, const Vec3& localPosition) {
    // The order matters: attaching keeps the world placement and so changes the local position,
    // which has to be set afterwards.
    child.SetParent(&parent);
    child.SetLocalPosition(localPosition);
}

}  // namespace

void EffectManager::Awake() {
    if (EffectManager* older = instance_.Get(); older && older != this) {
        // The older manager goes at once, before the pointer is overwritten, so there are never
        // two managers competing for it.
        engine::DestroyImmediate(older->gameObject());
    }
    instance_ = this;
}

void EffectManager::OnDestroy() {
    // A manager that has already been replaced must not clear its successor's pointer.
    if (instance_.Get() == this) {
        instance_ = nullptr;
    }
}

void EffectManager::Prepare(const Demand& demand) {
    Fill(listCollectCoinItemEffect_, collectCoinItemEffectPrefab, demand.coinBursts);
    Fill(listCollectMagnetItemEffect_, collectMagnetItemEffectPrefab, demand.magnetBursts);
    Fill(listCollectShieldItemEffect_, collectShieldItemEffectPrefab, demand.shieldBursts);
    Fill(listPencilBodyScaler_, pencilBodyScalerPrefab, demand.scalers);
    Fill(listPencilBodyPopper_, pencilBodyPopperPrefab, demand.poppers);
    Fill(listCanvasGroupFader_, canvasGroupFaderPrefab, demand.faders);
}

void EffectManager::CreateCollectCoinItemEffect(const Vec3& position) {
    PlayBurst(listCollectCoinItemEffect_, collectCoinItemEffectPrefab, position);
}

void EffectManager::CreateCollectMagnetItemEffect(const Vec3& position) {
    PlayBurst(listCollectMagnetItemEffect_, collectMagnetItemEffectPrefab, position);
}

void EffectManager::CreateCollectShieldItemEffect(const Vec3& position) {
    PlayBurst(listCollectShieldItemEffect_, collectShieldItemEffectPrefab, position);
}

void EffectManager::PlayBurst(std::vector<engine::Ref<engine::ParticleSystem>>& list,
                              const engine::Template& prefab, const Vec3& position) {
    engine::ParticleSystem& burst = Take(list, prefab, position);
    // Take uses the position only for a new clone, so a reused burst has to be moved here.
    burst.transform().SetPosition(position);
    burst.gameObject().SetActive(true);
    // The task is started on the manager, not on the burst it times.
    StartTask(CRPlayParticle(burst));
}

void EffectManager::CreatePencilBodyScalerEffect(engine::Transform& parent,
                                                 const Vec3& localPosition) {
    PencilBodyScaler& scaler = Take(listPencilBodyScaler_, pencilBodyScalerPrefab, localPosition);
    AttachAt(scaler.transform(), parent, localPosition);
    scaler.gameObject().SetActive(true);
    scaler.ScaleUp();
}

void EffectManager::CreatePencilBodyPopperEffect(const Vec3& position) {
    PencilBodyPopper& popper =
        Take(listPencilBodyPopper_, pencilBodyPopperPrefab, engine::kVec3Zero);
    popper.transform().SetPosition(position);
    // A new clone is unturned, but a reused piece may still hold an earlier rotation.
    popper.transform().SetLocalRotation(engine::kQuatIdentity);
    popper.gameObject().SetActive(true);
    popper.ForcePopOut();
}

void EffectManager::CreateCanvasGroupFaderEffect(engine::Transform& parent,
                                                 const Vec3& localPosition, int amount) {
    CanvasGroupFader& fader =
        Take(listCanvasGroupFader_, canvasGroupFaderPrefab, engine::kVec3Zero);
    AttachAt(fader.transform(), parent, localPosition);
    fader.transform().SetForward(parent.Forward());
    fader.gameObject().SetActive(true);
    // OnSetup comes last because the rise starts from the local position that AttachAt has just
    // set.
    fader.OnSetup(amount);
}

engine::FrameTask EffectManager::CRPlayParticle(engine::Ref<engine::ParticleSystem> particle) {
    particle->Play();
    co_await engine::WaitSeconds(kParticleTime);
    // The reference is resolved again because the burst may have been destroyed during the wait.
    if (engine::ParticleSystem* burst = particle.Get()) {
        burst->gameObject().SetActive(false);
        burst->transform().SetParent(nullptr);
    }
}

}  // namespace Tarnwick
