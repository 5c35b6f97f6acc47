#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/level/CornerType.h"
#include "game/level/ObstaclePrefabConfiguration.h"
#include "game/track/ItemType.h"
#include "game/track/ObstacleType.h"

namespace Tarnwick {

class BoosterController;
class CornerPlatformController;
class DetractorController;
class ItemController;
class ObstacleController;
class PlatformController;

// An item template and the kind its clones are.
struct ItemControllerPrefab {
    Tarnwick::ItemType itemType = Tarnwick::ItemType::COIN;
    engine::Template prefab;  // a root carrying an ItemController of that kind
};

// The pools of the pieces of track, one per scene ("Ingame"). A pooled object is free while
// its own active flag is off (whatever its parents say) and in use while it is on; it goes back
// by deactivating itself. A Get hands out the first free object of its list (the oldest made),
// else a new clone made at the world origin with no rotation and no parent; either way the
// object comes out inactive, and the caller places, turns and activates it and calls its
// set-up. Nothing is removed or destroyed before the scene ends.
class PoolManager : public engine::Component {
public:
    // Templates, set by the scene.
    engine::Template platformControllerPrefab;
    engine::Template leftCornerPlatformControllerPrefab;
    engine::Template rightCornerPlatformControllerPrefab;
    engine::Template boosterControllerPrefab;
    engine::Template detractorControllerPrefab;
    std::vector<ItemControllerPrefab> itemControllerPrefabs;
    std::vector<ObstaclePrefabConfiguration> obstacleControllerPrefabConfigurations;

    // The live pool manager of the scene, or nullptr.
    static PoolManager* Instance();

    // The size of the box around the straight platform's mesh renderer: z is the platform's
    // length along the path, x its width. Measured on the pool's first platform, which it makes
    // when the pool is still empty (the path is about to need it).
    engine::Vec3 PlatformSize();

    PlatformController& GetPlatformController();
    // The first free corner of this kind; a free corner of the other kind is not taken.
    CornerPlatformController& GetCornerPlatformController(CornerType cornerType);
    ItemController& GetItemController(Tarnwick::ItemType itemType);
    BoosterController& GetBoosterController();
    DetractorController& GetDetractorController();
    // Draws one of the kind's templates (uniformly, on every call) and hands out the first free
    // obstacle with the drawn template's id, else a clone of the first template of the kind
    // with that id.
    ObstacleController& GetObstacleController(Tarnwick::ObstacleType obstacleType);

    // Makes new clones, free, until the pool holds `count` objects of the kind (free or in
    // use): a level that knows what it may need makes it before its first frame (PoolDemand).
    void PreparePlatformControllers(int count);
    void PrepareCornerPlatformControllers(CornerType cornerType, int count);
    void PrepareItemControllers(Tarnwick::ItemType itemType, int count);
    void PrepareBoosterControllers(int count);
    void PrepareDetractorControllers(int count);
    // The same for each id of the obstacle kind's templates: `countForShare` gives how many to
    // hold of an id from the share of the kind's draws that land on it.
    void PrepareObstacleControllers(Tarnwick::ObstacleType obstacleType,
                                    const std::function<int(float share)>& countForShare);

    // Everything each pool ever made, oldest first.
    const std::vector<engine::Ref<PlatformController>>& ListPlatformController() const {
        return listPlatformController_;
    }
    const std::vector<engine::Ref<CornerPlatformController>>& ListCornerPlatformController() const {
        return listCornerPlatformController_;
    }
    const std::vector<engine::Ref<ItemController>>& ListItemController() const {
        return listItemController_;
    }
    const std::vector<engine::Ref<BoosterController>>& ListBoosterController() const {
        return listBoosterController_;
    }
    const std::vector<engine::Ref<DetractorController>>& ListDetractorController() const {
        return listDetractorController_;
    }
    const std::vector<engine::Ref<ObstacleController>>& ListObstacleController() const {
        return listObstacleController_;
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Clones `prefab` as a new pooled object: at the origin, unturned, no parent, inactive.
    template <class T>
    T& MakeNew(const engine::Template& prefab, std::vector<engine::Ref<T>>& list);
    ItemController& MakeNewItem(Tarnwick::ItemType itemType);
    const engine::Template& CornerPrefab(CornerType cornerType) const;
    CornerPlatformController& MakeNewCorner(CornerType cornerType);
    // A clone of the first of the group's templates with this id.
    ObstacleController& MakeNewObstacle(const ObstaclePrefabConfiguration& group,
                                        const std::string& id);
    // The kind's group of templates (the first group when none is of that kind).
    const ObstaclePrefabConfiguration& ObstacleGroup(Tarnwick::ObstacleType obstacleType) const;

    std::vector<engine::Ref<PlatformController>> listPlatformController_;
    std::vector<engine::Ref<CornerPlatformController>> listCornerPlatformController_;
    std::vector<engine::Ref<ItemController>> listItemController_;
    std::vector<engine::Ref<BoosterController>> listBoosterController_;
    std::vector<engine::Ref<DetractorController>> listDetractorController_;
    std::vector<engine::Ref<ObstacleController>> listObstacleController_;
    engine::Vec3 platformSize_{0.0f};
    bool platformMeasured_ = false;
};

}  // namespace Tarnwick
