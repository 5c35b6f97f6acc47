/*
 * Keeps a skin's lock state in the key-value store under the skin's own name and shows it as a
 * colour on the model. Waking settles the flag and then paints from it. Unlocking stores the flag
 * first, then starts the payment and repaints without reading the flag back.
 */
#include "game/services/CharacterInforController.h"

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/KeyValueStore.h"
#include "game/services/CoinManager.h"
#include "game/services/ServicesManager.h"
#include "game/services/SoundManager.h"

namespace Tarnwick {

namespace {

constexpr float kUnlockPaymentDelay = 0.15f;

void StoreUnlocked(const std::string& characterName) {
    engine::KeyValueStore& store = engine::KeyValueStore::Current();
    store.SetInt(characterName, 1);
    store.Flush();
}

}  // namespace

bool CharacterInforController::IsUnlocked() const {
    return engine::KeyValueStore::Current().GetInt(characterName, 0) == 1;
}

void CharacterInforController::Awake() {
    // Stored before the tint below is chosen, so a free skin is painted unlocked on its very first
    // wake.
    if (characterPrice == 0) {
        StoreUnlocked(characterName);
    }
    meshRenderer->material->SetMainTexture(pencilBodyTexture);
    Tint(IsUnlocked() ? unlockedColor : lockedColor);
}

void CharacterInforController::Unlock() {
    StoreUnlocked(characterName);
    ServicesManager& services = *ServicesManager::Instance();
    services.SoundManager()->PlaySound(services.SoundManager()->Unlock());
    // This starts a counting task on the wallet, so the payment goes on even if this entry is
    // destroyed meanwhile.
    services.CoinManager()->RemoveTotalCoins(characterPrice, kUnlockPaymentDelay);
    Tint(unlockedColor);
}

void CharacterInforController::MoveByVector(const engine::Vec3& dir) {
    transform().SetPosition(transform().Position() + dir);
}

void CharacterInforController::Tint(const engine::Vec4& color) {
    meshRenderer->material->SetColor(color);
}

}  // namespace Tarnwick
