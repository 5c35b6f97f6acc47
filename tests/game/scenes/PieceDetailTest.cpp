#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenes/ItemTemplates.h"
#include "game/scenes/ObstacleTemplates.h"
#include "game/scenes/TrackTemplates.h"

namespace Tarnwick {

namespace {

using engine::Mesh;
using engine::Vec3;

std::set<std::tuple<float, float, float, float>> ColoursOf(const Mesh& mesh) {
    std::set<std::tuple<float, float, float, float>> colours;
    for (const engine::MeshVertex& vertex : mesh.Vertices()) {
        colours.insert({vertex.color.x, vertex.color.y, vertex.color.z, vertex.color.w});
    }
    return colours;
}

// A quarter of a pixel, in world units a unit ahead of the level's camera: a 60 degree view
// over the 960 pixels of a phone's height.
const float kQuarterPixelPerDepth = 0.25f * 2.0f * std::tan(engine::kPi / 6.0f) / 960.0f;

std::vector<engine::Template> LevelPieces() {
    std::vector<engine::Template> pieces = {
        ItemTemplates::Item(ItemType::COIN),
        ItemTemplates::Item(ItemType::MAGNET),
        ItemTemplates::Item(ItemType::SHIELD),
        ItemTemplates::Item(ItemType::PENCIL),
        ItemTemplates::Booster(),
        ItemTemplates::Detractor(),
        TrackTemplates::Platform(),
        TrackTemplates::Corner(CornerType::LEFT_CORNER),
        TrackTemplates::FinishPlatform(),
    };
    for (const ObstaclePrefabConfiguration& kind : ObstacleTemplates::Configurations()) {
        for (const ObstacleControllerPrefab& obstacle : kind.ObstacleControllerPrefabs()) {
            pieces.push_back(obstacle.prefab);
        }
    }
    return pieces;
}

// The pieces of a level drawn coarser far ahead (Mesh::SetFarDetail) look the same there:
// every coarser mesh stands in the same box as the mesh it stands in for, to within a quarter of
// a pixel where it is drawn (a part left out or put elsewhere would change it by far more; a
// sharp box reaches a hair further down to the ground than a rounded one open at the bottom),
// is painted the same colours, and has fewer triangles, down to the farthest. The many pieces
// (coins, gates, the track, the obstacles) all have one.
TEST(PieceDetailTest, PiecesDrawnCoarserFarOffKeepTheirBoxAndColours) {
    engine::Harness harness;
    engine::PhysicsWorld physics;
    harness.GetEngine().AddSystem(physics);
    std::vector<engine::GameObject*> roots;
    harness.RegisterScene("Pieces", [&roots] {
        for (const engine::Template& piece : LevelPieces()) {
            roots.push_back(&engine::Instantiate(piece));
        }
    });
    harness.LoadScene("Pieces");

    std::set<std::string> coarserFarOff;
    for (engine::GameObject* root : roots) {
        std::vector<engine::MeshRenderer*> renderers;
        root->GetComponentsInChildren(renderers, true);
        for (const engine::MeshRenderer* renderer : renderers) {
            const Mesh* nearer = renderer->mesh.get();
            SCOPED_TRACE(root->Name() + " / " + renderer->gameObject().Name());
            ASSERT_NE(nearer, nullptr);
            if (nearer->HasFarDetail()) {
                coarserFarOff.insert(root->Name());
            }
            for (float depth = 1.0f; depth < 1000.0f; depth *= 1.25f) {
                const Mesh& drawn = nearer->DetailAt(depth);
                if (&drawn == nearer) {
                    continue;
                }
                SCOPED_TRACE(depth);
                EXPECT_LT(drawn.TriangleCount(), nearer->TriangleCount());
                const float quarterPixel = depth * kQuarterPixelPerDepth;
                for (int axis = 0; axis < 3; ++axis) {
                    EXPECT_NEAR(drawn.LocalBounds().min[axis], nearer->LocalBounds().min[axis],
                                quarterPixel);
                    EXPECT_NEAR(drawn.LocalBounds().max[axis], nearer->LocalBounds().max[axis],
                                quarterPixel);
                }
                EXPECT_EQ(ColoursOf(drawn), ColoursOf(*nearer));
                nearer = &drawn;
            }
        }
    }
    for (const char* piece :
         {"Coin", "Magnet", "Booster", "Detractor", "Platform", "Left Corner", "FinishPlatform",
          "Spike Field", "Spinner Cross", "Swinger Hammer", "Saw Wide"}) {
        EXPECT_EQ(coarserFarOff.count(piece), 1u) << piece;
    }
    harness.GetEngine().Scenes().UnloadAll();
    harness.GetEngine().RemoveSystem(physics);
}

}  // namespace

}  // namespace Tarnwick
