// The world's grids against the answer worked out by hand: a field of balls on one layer, the
// grid built at a frame's start, then changed in the ways a level changes its pieces before the
// next frame (moved far, moved through a parent, switched off, new, grown), queried at once
// and again after the next frame rebuilt the grid.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

using ::testing::UnorderedElementsAreArray;

// 12 x 12 gives 144 balls. Ball x * 12 + z stands at (2x, 0, 2z), and the changes below pick balls
// by that index: ball 40 has x = 3 and z = 4, so it stands at (6, 0, 8).
constexpr int kSide = 12;
constexpr float kSpacing = 2.0f;
constexpr int kLayer = 5;

class BroadPhaseTest : public PhysicsFixture {
public:
    // One more ball of radius 0.5.
    void AddBall(const Vec3& position, const char* name) {
        // Added to `balls` as well, so that Expected() counts the new ball without further
        // bookkeeping. Public because the change functions call it from outside the class.
        balls.push_back(&Make<SphereCollider>(position, kLayer, name));
        balls.back()->SetRadius(0.5f);
    }

protected:
    // A kSide x kSide field of balls of radius 0.5 on the ground, 2 apart.
    BroadPhaseTest() {
        for (int x = 0; x < kSide; ++x) {
            for (int z = 0; z < kSide; ++z) {
                std::string name = std::to_string(x) + "," + std::to_string(z);
                balls.push_back(
                    &Make<SphereCollider>(Vec3(x, 0, z) * kSpacing, kLayer, name.c_str()));
                balls.back()->SetRadius(0.5f);
            }
        }
        // A frame has to pass here, so that the changes meet a grid that already holds the whole
        // field.
        harness.Step();
    }

    // Every active ball whose sphere shares a point with the query's, by hand.
    std::vector<std::string> Expected(const Vec3& centre, float radius) const {
        std::vector<std::string> names;
        for (SphereCollider* ball : balls) {
            const Transform& placement = ball->transform();
            // Reading only the x scale is enough because no change scales a ball unevenly.
            float reach = radius + ball->Radius() * placement.LossyScale().x;
            // A ball can drop out in two ways, by its own switch or by its object being inactive,
            // and the changes use both.
            if (ball->Enabled() && ball->gameObject().ActiveInHierarchy() &&
                glm::length(placement.Position() - centre) <= reach) {
                names.push_back(ball->gameObject().Name());
            }
        }
        return names;
    }

    // Queries spread over the field and past it, small and large.
    void ExpectQueriesMatch() {
        // The centres run from -3 to 26.7 in x (12 values) and to 24.9 in z (10 values), so each
        // radius is asked 120 times. The steps 2.7 and 3.1 do not divide the spacing of 2, which
        // varies where a query falls between the balls. Radius 30 takes in many balls at once,
        // while 0.3 often finds none.
        for (float radius : {0.3f, 1.4f, 4.0f, 30.0f}) {
            for (float x = -3.0f; x <= kSide * kSpacing + 3.0f; x += 2.7f) {
                for (float z = -3.0f; z <= kSide * kSpacing + 3.0f; z += 3.1f) {
                    Vec3 centre{x, 0.2f, z};
                    // Order is left open, but repeats count: two balls with the same name must be
                    // found twice.
                    EXPECT_THAT(Names(Physics::OverlapSphere(centre, radius, 1u << kLayer)),
                                UnorderedElementsAreArray(Expected(centre, radius)))
                        << "query at " << x << ", " << z << " radius " << radius;
                }
            }
        }
    }

    std::vector<SphereCollider*> balls;
};

// A change to the field, with the name its test is shown under. The balls are passed as a second
// argument because the member is protected.
struct FieldChange {
    const char* name;
    std::function<void(BroadPhaseTest&, std::vector<SphereCollider*>&)> apply;
};

class BroadPhaseChangeTest : public BroadPhaseTest,
                             public ::testing::WithParamInterface<FieldChange> {};

TEST_P(BroadPhaseChangeTest, QueriesFindWhatAHandCountFinds) {
    GetParam().apply(*this, balls);
    ExpectQueriesMatch();
    harness.Step();
    ExpectQueriesMatch();
}

INSTANTIATE_TEST_SUITE_P(
    Changes, BroadPhaseChangeTest,
    ::testing::Values(FieldChange{"Nothing", [](BroadPhaseTest&, auto&) {}},
                      FieldChange{"MovedFar",
                                  [](BroadPhaseTest&, auto& balls) {
                                      // Ball 3 leaves (0, 0, 6) for a place among other balls;
                                      // ball 40 leaves the field altogether.
                                      balls[3]->transform().SetPosition({7.1f, 0, 9.2f});
                                      balls[40]->transform().SetPosition({-2.5f, 0, 30});
                                  }},
                      FieldChange{"NudgedInPlace",
                                  [](BroadPhaseTest&, auto& balls) {
                                      // Every ball shifts by about 0.14, far less than its radius.
                                      for (SphereCollider* ball : balls) {
                                          ball->transform().Translate({0.1f, 0, -0.1f});
                                      }
                                  }},
                      FieldChange{"MovedThroughAParent",
                                  [](BroadPhaseTest&, auto& balls) {
                                      // Balls 10 to 19 are the last two of the first row and the
                                      // first eight of the second. Only the parent is moved after
                                      // they are attached, so their new places come through the
                                      // hierarchy with no setter called on the balls themselves.
                                      Transform& parent = CreateGameObject("parent").transform();
                                      for (int i = 10; i < 20; ++i) {
                                          balls[i]->transform().SetParent(&parent);
                                      }
                                      parent.SetPosition({5, 0, 5});
                                  }},
                      FieldChange{"SwitchedOff",
                                  [](BroadPhaseTest&, auto& balls) {
                                      // Two balls go by their object, ball 77 by its collider
                                      // alone.
                                      balls[0]->gameObject().SetActive(false);
                                      balls[77]->SetEnabled(false);
                                      balls.back()->gameObject().SetActive(false);
                                  }},
                      FieldChange{"NewOnes",
                                  [](BroadPhaseTest& test, auto&) {
                                      // The new balls run from x = 0 to 23.2 along z = 11.3,
                                      // closer together than their width, so they overlap each
                                      // other and fall between the rows at z = 10 and z = 12.
                                      for (int i = 0; i < 30; ++i) {
                                          test.AddBall({float(i) * 0.8f, 0, 11.3f}, "new");
                                      }
                                  }},
                      FieldChange{"SwitchedOffThenNew",
                                  [](BroadPhaseTest& test, auto& balls) {
                                      // Switches off 21 balls: 0, 7, 14 and so on up to 140.
                                      for (int i = 0; i < 144; i += 7) {
                                          balls[i]->gameObject().SetActive(false);
                                      }
                                      test.AddBall({3, 0, 3}, "new");
                                      // Ball 14 was among those switched off and returns after a
                                      // new ball has come in. The index still holds, since AddBall
                                      // only appends to the same vector.
                                      balls[14]->gameObject().SetActive(true);
                                  }},
                      FieldChange{"Grown",
                                  [](BroadPhaseTest&, auto& balls) {
                                      // Ball 50 grows by its own radius and ball 51 by its
                                      // object's scale, to 0.5 * 9 = 4.5. Both now reach over many
                                      // neighbours although their centres stay put.
                                      balls[50]->SetRadius(6.0f);
                                      balls[51]->transform().SetLocalScale({9, 9, 9});
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
