// The overlap queries a level makes each frame: every item's pick-up box, every gate's touch
// sphere and every corner's entry wall against the pencil's layer, and the pencil's probe
// capsules against the obstacle and finish layers, over 500 active colliders. Answered by our
// own shape tests (through the world's grids) and by Bullet's contact test, side by side
// (goal: under 0.2 ms a frame and no allocation), and with all 500 colliders on one layer, so
// that only the grid keeps a query from weighing every one (goal: under 0.1 ms).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

enum Layer { kTrack = 0, kPlayer = 6, kItem = 7, kGate = 8, kObstacle = 9, kFinish = 10 };
constexpr int kSharedLayer = 12;

constexpr int kPlatforms = 40;
constexpr int kItems = 254;
constexpr int kGates = 60;
constexpr int kObstacles = 140;
constexpr float kTrackLength = 800.0f;

// A prism of `sides` corners around the local y axis, `height` tall.
std::vector<Vec3> Prism(int sides, float radius, float height) {
    std::vector<Vec3> points;
    for (int i = 0; i < sides; ++i) {
        float angle = 2 * kPi * float(i) / float(sides);
        for (float y : {0.0f, height}) {
            points.emplace_back(radius * std::cos(angle), y, radius * std::sin(angle));
        }
    }
    return points;
}

// One level's worth of active track pieces and the pencil, along +z.
class Level {
public:
    // With `oneLayer` every collider is on the same layer.
    Level(PhysicsWorld::QueryMethod method, bool oneLayer) : oneLayer_(oneLayer) {
        harness_.GetEngine().AddSystem(world_);
        world_.SetQueryMethod(method);
        for (int i = 0; i < kPlatforms; ++i) {
            Piece(kTrack, {0, -0.5f, i * kTrackLength / kPlatforms})
                .AddComponent<BoxCollider>()
                .SetSize({10, 1, kTrackLength / kPlatforms});
        }
        for (int i = 0; i < kItems; ++i) {
            GameObject& item = Piece(kItem, {float(i % 5) * 2 - 4, 0.5f, float(i) * 3});
            item.AddComponent<BoxCollider>().SetSize({0.8f, 0.8f, 0.8f});
            items_.push_back(&item.transform());
        }
        for (int i = 0; i < kGates; ++i) {
            GameObject& gate = Piece(kGate, {i % 2 ? 2.5f : -2.5f, 1, float(i) * 13 + 5});
            gate.AddComponent<BoxCollider>().SetSize({4, 3, 0.2f});
            gates_.push_back(&gate.transform());
        }
        for (int i = 0; i < kObstacles; ++i) {
            GameObject& obstacle = Piece(kObstacle, {float(i % 3) * 3 - 3, 0.5f, float(i) * 5.7f});
            switch (i % 4) {
                case 0:
                    obstacle.AddComponent<BoxCollider>().SetSize({1, 1, 1});
                    break;
                case 1: {
                    auto& swinger = obstacle.AddComponent<CapsuleCollider>();
                    swinger.SetHeight(3);
                    swinger.SetRadius(0.3f);
                    break;
                }
                case 2:
                    obstacle.AddComponent<MeshCollider>().SetPoints(Prism(16, 1.0f, 0.1f));
                    obstacle.transform().SetRotation(Euler(90, 0, 0));  // a saw blade
                    break;
                default:
                    obstacle.AddComponent<SphereCollider>().SetRadius(0.7f);
                    break;
            }
            movers_.push_back(&obstacle.transform());
        }
        Piece(kFinish, {0, 1, kTrackLength}).AddComponent<BoxCollider>().SetSize({10, 4, 1});

        GameObject& pencil = Piece(kPlayer, {0, 0, 0});
        pencil_ = &pencil.transform();
        GameObject& model = CreateGameObject("model", pencil_);
        model.SetLayer(oneLayer_ ? kSharedLayer : kPlayer);
        model.AddComponent<MeshCollider>().SetPoints(Prism(6, 0.25f, 1.5f));
        model.AddComponent<Rigidbody>().SetKinematic(true);
        for (int i = 0; i < 3; ++i) {
            GameObject& segment = CreateGameObject("segment", pencil_);
            segment.SetLayer(oneLayer_ ? kSharedLayer : kPlayer);
            segment.transform().SetLocalPosition({0, 1.5f + float(i), 0});
            segment.AddComponent<CapsuleCollider>().SetRadius(0.25f);
        }
        harness_.Step(3, 0.02);
    }
    ~Level() { harness_.GetEngine().RemoveSystem(world_); }

    // One fixed step of the world: the moved colliders synced and handed to Bullet, the
    // bodies simulated.
    void Step() { world_.FixedStep(0.02f); }
    // The world's start of a frame: the moved colliders synced, the grids rebuilt where they
    // moved away.
    void BeginFrame() { world_.BeginFrame(); }

    // Pieces thrown off the pencil: small dynamic boxes tumbling onto the track.
    void ThrowPieces(int count) {
        for (int i = 0; i < count; ++i) {
            GameObject& piece = Piece(kTrack, {float(i) - 1, 2, 10});
            piece.AddComponent<BoxCollider>().SetSize({0.3f, 0.6f, 0.3f});
            auto& body = piece.AddComponent<Rigidbody>();
            body.AddForce({float(i), 5, 1}, Rigidbody::ForceMode::Impulse);
            body.AddTorque({0, 0, 15}, Rigidbody::ForceMode::Impulse);
        }
    }

    // What moves between two frames: the pencil runs on, items spin, obstacles swing.
    void Advance() {
        ++frame_;
        float z = std::fmod(float(frame_) * 0.2f, kTrackLength);
        pencil_->SetPosition({std::sin(float(frame_) * 0.05f) * 3, 0, z});
        for (Transform* item : items_) {
            item->Rotate({0, 3, 0});
        }
        for (std::size_t i = 0; i < movers_.size(); i += 2) {
            movers_[i]->Translate({std::sin(float(frame_ + i) * 0.1f) * 0.05f, 0, 0});
        }
    }

    // The frame's 200 queries; returns the hits found. The 150 items asking are those from
    // just behind the pencil on.
    int Queries(uint32_t playerMask, uint32_t obstacleMask, uint32_t finishMask) {
        int hits = 0;
        std::size_t firstItem = std::size_t(std::max(0.0f, pencil_->Position().z / 3 - 5));
        for (std::size_t i = 0; i < 150; ++i) {
            const Transform& item = *items_[(firstItem + i) % items_.size()];
            hits += Physics::OverlapBoxNonAlloc(item.Position(), {0.4f, 0.4f, 0.4f}, buffer_,
                                                item.Rotation(), playerMask);
        }
        std::size_t firstGate = std::size_t(std::max(0.0f, pencil_->Position().z / 13 - 2));
        for (std::size_t i = 0; i < 30; ++i) {
            const Transform& gate = *gates_[(firstGate + i) % gates_.size()];
            hits += Physics::OverlapSphereNonAlloc(gate.Position(), 1, buffer_, playerMask);
        }
        for (int i = 0; i < 10; ++i) {
            Vec3 corner{0, 5, float(i) * 80 + 1};
            hits += Physics::OverlapBoxNonAlloc(corner, {5, 5, 0.5f}, buffer_, kQuatIdentity,
                                                playerMask);
        }
        Vec3 root = pencil_->Position();
        Vec3 top = root + Vec3(0, 3.5f, 0) + pencil_->Up() * 2.0f;
        for (int i = 0; i < 5; ++i) {
            hits += Physics::OverlapCapsuleNonAlloc(root, top, 0.3f, buffer_, obstacleMask);
            hits += Physics::OverlapCapsuleNonAlloc(root, top, 0.3f, buffer_, finishMask);
        }
        return hits;
    }

private:
    GameObject& Piece(int layer, const Vec3& position) {
        GameObject& object = CreateGameObject("piece");
        object.SetLayer(oneLayer_ ? kSharedLayer : layer);
        object.transform().SetPosition(position);
        return object;
    }

    bool oneLayer_;
    Harness harness_;
    PhysicsWorld world_;
    std::vector<Transform*> items_;
    std::vector<Transform*> gates_;
    std::vector<Transform*> movers_;
    Transform* pencil_ = nullptr;
    Collider* buffer_[16] = {};
    int frame_ = 0;
};

// Each frame the pieces move, the world starts its frame (timed apart, as `sync_us`) and the
// queries run.
void RunLevelQueries(benchmark::State& state, uint32_t playerMask, uint32_t obstacleMask,
                     uint32_t finishMask, bool oneLayer = false) {
    Level level(static_cast<PhysicsWorld::QueryMethod>(state.range(0)), oneLayer);
    for (int warm = 0; warm < 5; ++warm) {
        level.Advance();
        level.BeginFrame();
        level.Queries(playerMask, obstacleMask, finishMask);
    }
    bench::AllocationScope allocations;
    double hits = 0;
    std::chrono::duration<double, std::micro> sync{0};
    for (auto _ : state) {
        state.PauseTiming();
        level.Advance();
        auto start = std::chrono::steady_clock::now();
        level.BeginFrame();
        sync += std::chrono::steady_clock::now() - start;
        state.ResumeTiming();
        hits += level.Queries(playerMask, obstacleMask, finishMask);
    }
    std::size_t allocated = allocations.Count();
    state.SetLabel(state.range(0) == 0 ? "shape tests" : "Bullet contactTest");
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(allocated), benchmark::Counter::kAvgIterations);
    state.counters["hits_per_frame"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
    state.counters["sync_us"] =
        benchmark::Counter(sync.count(), benchmark::Counter::kAvgIterations);
}

// The level's own masks: pieces look for the pencil, the pencil for obstacles and the finish.
void BM_LevelOverlapQueries(benchmark::State& state) {
    RunLevelQueries(state, 1u << kPlayer, 1u << kObstacle, 1u << kFinish);
}
BENCHMARK(BM_LevelOverlapQueries)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same volumes against every layer: each query weighs all 500 colliders.
void BM_LevelOverlapQueriesAllLayers(benchmark::State& state) {
    RunLevelQueries(state, Physics::kAllLayers, Physics::kAllLayers, Physics::kAllLayers);
}
BENCHMARK(BM_LevelOverlapQueriesAllLayers)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Every collider and every query on one layer: the grid alone narrows each query down.
void BM_OneLayerOverlapQueries(benchmark::State& state) {
    uint32_t shared = 1u << kSharedLayer;
    RunLevelQueries(state, shared, shared, shared, true);
}
BENCHMARK(BM_OneLayerOverlapQueries)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The physics step in the same level, with no dynamic body (the pencil running) or with a
// few pieces tumbling (argument: how many).
void BM_LevelFixedStep(benchmark::State& state) {
    Level level(PhysicsWorld::QueryMethod::ShapeTests, false);
    level.ThrowPieces(int(state.range(0)));
    for (int warm = 0; warm < 5; ++warm) {
        level.Advance();
        level.Step();
    }
    bench::AllocationScope allocations;
    for (auto _ : state) {
        state.PauseTiming();
        level.Advance();
        state.ResumeTiming();
        level.Step();
    }
    state.counters["allocs_per_step"] =
        benchmark::Counter(double(allocations.Count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LevelFixedStep)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
