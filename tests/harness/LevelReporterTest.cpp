// The bot's line for a level: the pencil's and the rival's lengths are the ones the finish race
// was drawn with, and both 0 when the pencil never got to the finish.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "game/services/PlayerPrefsKeys.h"
#include "harness/LevelReporter.h"
#include "tests/game/player/IngameFixture.h"

namespace Tarnwick {
namespace {

using LevelReporterTest = IngameFixture;

struct LineCase {
    const char* name;
    int segments;         // the body before the finish; 0: the pencil dies on the way
    int pendingAtFinish;  // given the moment the finish is touched
    const char* line;     // the line without its seconds
};

TEST_F(LevelReporterTest, TheLineGivesTheLengthsTheRaceWasDrawnWithAndNoneWithoutARace) {
    const LineCase cases[] = {
        {"died on the way", 0, 0, "level=1 outcome=failed coins=0 body=0 rival=0 revived=0"},
        {"a tie made in the glide", 7, 2,
         "level=1 outcome=completed coins=0 body=9 rival=9 revived=0"},
        {"shorter after losing segments in the glide", 12, -5,
         "level=1 outcome=failed coins=0 body=7 rival=9 revived=0"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json entry = QuietEntry();
        // One straight of four platforms, then the finish, and a rival of 9 placed with it.
        entry["minTotalPlatformAmount"] = entry["maxTotalPlatformAmount"] = 4;
        entry["minEnemyLength"] = 9;
        entry["maxEnemyLength"] = 10;
        store_.SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 1);
        StartLevel(entry);
        std::vector<LevelResult> results;
        auto& reporter = engine::CreateGameObject("Reporter").AddComponent<LevelReporter>();
        reporter.onLevelEnded = [&results](const LevelResult& result) {
            results.push_back(result);
        };
        StartRunning();
        if (c.segments == 0) {
            GrowTo(0);
        } else {
            GrowTo(c.segments);
            StepUntil([&] { return Player().BodyAtFinish() > 0; }, 10.0);
            Player().UpdatePencilBody(c.pendingAtFinish);
        }
        StepUntil([&] { return !results.empty(); }, 8.0);
        ASSERT_EQ(results.size(), 1u);
        const std::string line = results.front().Line();
        EXPECT_EQ(line.substr(0, line.find(" seconds=")), c.line);
        harness_.GetEngine().Scenes().UnloadAll();
    }
}

}  // namespace
}  // namespace Tarnwick
