/*
 * Settles during waking which registry Instance() returns; the early return keeps a duplicate from
 * replacing the first one.
 */
#include "game/services/ServicesManager.h"

#include "engine/core/GameObject.h"

namespace Tarnwick {

void ServicesManager::Awake() {
    if (ServicesManager* first = Instance(); first && first != this) {
        engine::DestroyImmediate(gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

}  // namespace Tarnwick
