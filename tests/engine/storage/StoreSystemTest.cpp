/*
 * Checks when StoreSystem, stepped by a Harness, flushes the current KeyValueStore: when the
 * application is paused, and once a delay has passed. The fixture makes its store current before
 * adding the system, and clears it before the members are destroyed.
 */
#include <gtest/gtest.h>

#include "TempDirectory.h"
#include "engine/core/Harness.h"
#include "engine/storage/SqliteStore.h"
#include "engine/storage/StoreSystem.h"

using namespace engine;

namespace {

// The store in force is a real file; a second store on the same file shows what is on disk.
class StoreSystemTest : public ::testing::Test {
protected:
    StoreSystemTest() {
        KeyValueStore::SetCurrent(&store);
        harness.GetEngine().AddSystem(system);
    }
    ~StoreSystemTest() override { KeyValueStore::SetCurrent(nullptr); }

    bool OnDisk(const char* key) { return SqliteStore(directory / "settings.sqlite").HasKey(key); }

    TempDirectory directory;
    SqliteStore store{directory / "settings.sqlite"};
    Harness harness;
    StoreSystem system;
};

TEST_F(StoreSystemTest, GoingToTheBackgroundFlushes) {
    store.SetInt("COINS", 10);
    harness.Step();
    EXPECT_FALSE(OnDisk("COINS"));
    harness.GetEngine().SetApplicationPaused(true);
    harness.Step();
    EXPECT_TRUE(OnDisk("COINS"));
}

TEST_F(StoreSystemTest, WritesReachTheDiskAfterTheAutoFlushDelay) {
    store.SetInt("COINS", 10);
    // Stops 0.1 s short of the delay; the 0.2 s step below ends 0.1 s past it, so the flush must
    // fall in between.
    harness.StepSeconds(StoreSystem::kAutoFlushSeconds - 0.1);
    EXPECT_FALSE(OnDisk("COINS"));
    harness.StepSeconds(0.2);
    EXPECT_TRUE(OnDisk("COINS"));
    EXPECT_FALSE(store.HasUnflushedWrites());
}

}  // namespace
