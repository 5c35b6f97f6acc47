/*
 * Hands out pieces of track from one growing list per kind, with each object's own active flag as
 * the only record of whether it is taken. The Get methods look through a list for a free match and
 * clone one when there is none; the Prepare methods make the same clones ahead of time, up to a
 * wanted total. A Get doesn't mark what it returns, so the caller must activate the piece before
 * asking for another of that kind, or the same object can come back.
 */
#include "game/track/PoolManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/CornerPlatformController.h"
#include "game/level/PlatformController.h"
#include "game/track/BoosterController.h"
#include "game/track/DetractorController.h"
#include "game/track/ItemController.h"
#include "game/track/ObstacleController.h"

namespace Tarnwick {

namespace {

PoolManager* instance = nullptr;

// An empty reference counts as not free, so FirstFree can dereference whatever passes this test.
template <class T>
bool IsFree(const engine::Ref<T>& pooled) {
    const T* object = pooled.Get();
    return object && !object->gameObject().ActiveSelf();
}

// The first free object of `list` that `matches`, or nullptr.
template <class T, class Match>
T* FirstFree(const std::vector<engine::Ref<T>>& list, Match matches) {
    // Lists only grow at the back, so going front to back finds the oldest free object.
    for (const engine::Ref<T>& pooled : list) {
        if (IsFree(pooled) && matches(*pooled)) {
            return pooled.Get();
        }
    }
    return nullptr;
}

constexpr auto kAny = [](const auto&) { return true; };

// How many objects of `list`, free or in use, `matches`.
template <class T, class Match>
int CountOf(const std::vector<engine::Ref<T>>& list, Match matches) {
    // Objects in use count as well, so a Prepare call tops a kind up to a total and doesn't add
    // that many free ones.
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const auto& pooled) {
        return pooled.Get() && matches(*pooled);
    }));
}

}  // namespace

PoolManager* PoolManager::Instance() {
    return instance;
}

void PoolManager::Awake() {
    // The manager that wakes last wins. The assignment has to follow the destruction, because the
    // old manager's OnDestroy clears the pointer while it still refers to that manager.
    if (instance && instance != this) {
        engine::DestroyImmediate(instance->gameObject());
    }
    instance = this;
}

void PoolManager::OnDestroy() {
    // A manager that has already been replaced must leave its successor's pointer alone.
    if (instance == this) {
        instance = nullptr;
    }
}

// The template's root must carry a T. The returned reference is to the component itself and not to
// its slot in the list, so it stays good when the vector reallocates.
template <class T>
T& PoolManager::MakeNew(const engine::Template& prefab, std::vector<engine::Ref<T>>& list) {
    engine::GameObject& clone =
        engine::Instantiate(prefab, engine::kVec3Zero, engine::kQuatIdentity);
    // Switched off before it is listed, so that the new clone counts as free at once.
    clone.SetActive(false);
    T& pooled = *clone.GetComponent<T>();
    list.emplace_back(pooled);
    return pooled;
}

engine::Vec3 PoolManager::PlatformSize() {
    // Measured once and then kept, so later calls don't touch the pool. A platform made here stays
    // in the list and counts towards the total in PreparePlatformControllers.
    if (!platformMeasured_) {
        const PlatformController* platform =
            listPlatformController_.empty()
                ? &MakeNew(platformControllerPrefab, listPlatformController_)
                : listPlatformController_.front().Get();
        const auto* renderer =
            platform->gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
        // The mesh's box in the platform's own space, so that wherever the platform stands
        // now, z is its length along the path and x its width.
        const engine::Mat4 toPlatform = glm::inverse(platform->transform().LocalToWorld()) *
                                        renderer->transform().LocalToWorld();
        // The matrix takes mesh space to world space and then back into platform space, which
        // cancels the platform's turn. One 10 long and 4 wide still gives z = 10 and x = 4 after a
        // quarter turn, where a world box would swap them.
        platformSize_ = renderer->mesh->LocalBounds().Transformed(toPlatform).Size();
        platformMeasured_ = true;
    }
    return platformSize_;
}

PlatformController& PoolManager::GetPlatformController() {
    if (PlatformController* free = FirstFree(listPlatformController_, kAny)) {
        return *free;
    }
    return MakeNew(platformControllerPrefab, listPlatformController_);
}

CornerPlatformController& PoolManager::GetCornerPlatformController(CornerType cornerType) {
    if (CornerPlatformController* free = FirstFree(
            listCornerPlatformController_,
            [cornerType](const auto& corner) { return corner.CornerType() == cornerType; })) {
        return *free;
    }
    return MakeNewCorner(cornerType);
}

// Whatever isn't a left corner gets the right template.
const engine::Template& PoolManager::CornerPrefab(CornerType cornerType) const {
    return cornerType == CornerType::LEFT_CORNER ? leftCornerPlatformControllerPrefab
                                                 : rightCornerPlatformControllerPrefab;
}

// Unlike items, a corner isn't told its kind here: its template must already report the right
// CornerType, or later searches by kind will miss the clone.
CornerPlatformController& PoolManager::MakeNewCorner(CornerType cornerType) {
    return MakeNew(CornerPrefab(cornerType), listCornerPlatformController_);
}

ItemController& PoolManager::GetItemController(Tarnwick::ItemType itemType) {
    if (ItemController* free = FirstFree(listItemController_, [itemType](const auto& item) {
            return item.ItemType() == itemType;
        })) {
        return *free;
    }
    return MakeNewItem(itemType);
}

ItemController& PoolManager::MakeNewItem(Tarnwick::ItemType itemType) {
    for (const ItemControllerPrefab& prefab : itemControllerPrefabs) {
        if (prefab.itemType == itemType) {
            ItemController& item = MakeNew(prefab.prefab, listItemController_);
            // Stamped on the clone so that later searches and counts by kind find it.
            item.itemType = itemType;
            return item;
        }
    }
    // Scene data names a template for every kind the level asks for.
    return MakeNew(itemControllerPrefabs.front().prefab, listItemController_);
}

BoosterController& PoolManager::GetBoosterController() {
    if (BoosterController* free = FirstFree(listBoosterController_, kAny)) {
        return *free;
    }
    return MakeNew(boosterControllerPrefab, listBoosterController_);
}

DetractorController& PoolManager::GetDetractorController() {
    if (DetractorController* free = FirstFree(listDetractorController_, kAny)) {
        return *free;
    }
    return MakeNew(detractorControllerPrefab, listDetractorController_);
}

// Needs at least one group, since the fallback reads the front; PrepareObstacleControllers checks
// for that before it calls.
const ObstaclePrefabConfiguration& PoolManager::ObstacleGroup(
    Tarnwick::ObstacleType obstacleType) const {
    for (const ObstaclePrefabConfiguration& candidate : obstacleControllerPrefabConfigurations) {
        if (candidate.ObstacleType() == obstacleType) {
            return candidate;
        }
    }
    return obstacleControllerPrefabConfigurations.front();
}

ObstacleController& PoolManager::GetObstacleController(Tarnwick::ObstacleType obstacleType) {
    const ObstaclePrefabConfiguration& group = ObstacleGroup(obstacleType);
    const auto& prefabs = group.ObstacleControllerPrefabs();
    // The draw comes before the search, so what happens to be free doesn't sway which variant
    // appears. With templates of ids A, A and B, A comes up two times in three.
    const int drawn = engine::Random::RandomRange(0, static_cast<int>(prefabs.size()));
    const std::string& id = prefabs[drawn].obstacleID;
    if (ObstacleController* free = FirstFree(listObstacleController_, [&id](const auto& obstacle) {
            return obstacle.ObstacleID() == id;
        })) {
        return *free;
    }
    return MakeNewObstacle(group, id);
}

// The id must belong to this group, because the search for its template has no other end. Both
// callers take it from the group's own templates.
ObstacleController& PoolManager::MakeNewObstacle(const ObstaclePrefabConfiguration& group,
                                                 const std::string& id) {
    // Templates that share an id are interchangeable: the first of them is cloned.
    const auto& prefabs = group.ObstacleControllerPrefabs();
    std::size_t first = 0;
    while (prefabs[first].obstacleID != id) {
        ++first;
    }
    ObstacleController& obstacle = MakeNew(prefabs[first].prefab, listObstacleController_);
    // FirstFree and CountOf tell obstacles apart by this id alone.
    obstacle.obstacleID = id;
    return obstacle;
}

void PoolManager::PreparePlatformControllers(int count) {
    // With one platform held and a count of 4, three are made; a count already reached makes none,
    // and neither does an unset template.
    while (platformControllerPrefab && static_cast<int>(listPlatformController_.size()) < count) {
        MakeNew(platformControllerPrefab, listPlatformController_);
    }
}

void PoolManager::PrepareCornerPlatformControllers(CornerType cornerType, int count) {
    if (!CornerPrefab(cornerType)) {
        return;
    }
    // Both kinds of corner share one list, so its size can't serve as the count. Calls that raise
    // the count by one for left and right in turn therefore interleave the two kinds.
    for (int held = CountOf(
             listCornerPlatformController_,
             [cornerType](const auto& corner) { return corner.CornerType() == cornerType; });
         held < count; ++held) {
        MakeNewCorner(cornerType);
    }
}

void PoolManager::PrepareItemControllers(Tarnwick::ItemType itemType, int count) {
    // MakeNewItem falls back on the front template, so there must be one.
    if (itemControllerPrefabs.empty()) {
        return;
    }
    for (int held = CountOf(listItemController_,
                            [itemType](const auto& item) { return item.ItemType() == itemType; });
         held < count; ++held) {
        MakeNewItem(itemType);
    }
}

void PoolManager::PrepareBoosterControllers(int count) {
    while (boosterControllerPrefab && static_cast<int>(listBoosterController_.size()) < count) {
        MakeNew(boosterControllerPrefab, listBoosterController_);
    }
}

void PoolManager::PrepareDetractorControllers(int count) {
    while (detractorControllerPrefab && static_cast<int>(listDetractorController_.size()) < count) {
        MakeNew(detractorControllerPrefab, listDetractorController_);
    }
}

// Works per id and not per template, since templates with the same id share their clones. For ids
// A, A and B the callback is asked twice, with a share of 2/3 for A and 1/3 for B.
void PoolManager::PrepareObstacleControllers(Tarnwick::ObstacleType obstacleType,
                                             const std::function<int(float share)>& countForShare) {
    if (obstacleControllerPrefabConfigurations.empty()) {
        return;
    }
    const ObstaclePrefabConfiguration& group = ObstacleGroup(obstacleType);
    const auto& prefabs = group.ObstacleControllerPrefabs();
    for (std::size_t i = 0; i < prefabs.size(); ++i) {
        const std::string& id = prefabs[i].obstacleID;
        const auto sameId = [&id](const auto& prefab) { return prefab.obstacleID == id; };
        // Searches only the templates before this one; reaching position i means that the id is
        // new.
        if (std::find_if(prefabs.begin(), prefabs.begin() + i, sameId) != prefabs.begin() + i) {
            continue;  // this id was prepared with its first template
        }
        const float share =
            static_cast<float>(std::count_if(prefabs.begin(), prefabs.end(), sameId)) /
            static_cast<float>(prefabs.size());
        const int count = countForShare(share);
        for (int held =
                 CountOf(listObstacleController_,
                         [&id](const auto& obstacle) { return obstacle.ObstacleID() == id; });
             held < count; ++held) {
            MakeNewObstacle(group, id);
        }
    }
}

}  // namespace Tarnwick
