#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::test {

// A headless engine with a physics world in its loop, current for the static queries.
class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() {
        world.MakeCurrent();
        harness.GetEngine().AddSystem(world);
    }
    ~PhysicsFixture() override { harness.GetEngine().RemoveSystem(world); }

    // An object at `position` on `layer` carrying a T.
    template <class T>
    T& Make(const Vec3& position, int layer = 0, const char* name = "thing") {
        GameObject& object = CreateGameObject(name);
        object.SetLayer(layer);
        object.transform().SetPosition(position);
        return object.AddComponent<T>();
    }

    static std::vector<std::string> Names(const std::vector<Collider*>& hits) {
        std::vector<std::string> names;
        for (Collider* hit : hits) {
            names.push_back(hit->gameObject().Name());
        }
        return names;
    }

    Harness harness;
    PhysicsWorld world;
};

}  // namespace engine::test
