// Stored numbers outside their range (an edited or damaged store) read as the key's default,
// which is written back, with one log line per mended value.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryStore.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/services/StoredNumbers.h"
#include "tests/support/LogCapture.h"

namespace Tarnwick {
namespace {

// StoredNumbers is handed no store by these tests; it works on the current one, which is why the
// fixture installs its own. The destructor body runs before the members are destroyed, so the
// current store is cleared while `store_` still exists.
class StoredNumbersTest : public ::testing::Test {
protected:
    StoredNumbersTest() { engine::KeyValueStore::SetCurrent(&store_); }
    ~StoredNumbersTest() override { engine::KeyValueStore::SetCurrent(nullptr); }

    engine::MemoryStore store_;
};

TEST_F(StoredNumbersTest, AValueOutsideItsRangeIsMendedOnceWithOneLine) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    using P = PlayerPrefsKeys;
    // The table rows hold references to these functions, so they are named locals that live as
    // long as the table.
    const std::function<int()> level = [] { return StoredNumbers::SavedLevel(); };
    // The argument is the value given for an absent key only. A stored value out of range is still
    // mended to 1, as the row with the smallest int shows.
    const std::function<int()> postedLevel = [] { return StoredNumbers::SavedLevel(0); };
    // The argument is the highest index allowed: 9 is kept, while a larger or negative index
    // becomes 0.
    const std::function<int()> dayIndex = [] { return StoredNumbers::DailyRewardIndex(9); };
    const std::function<int()> claimedLast = [] { return StoredNumbers::ClaimedLastReward(); };
    const struct {
        const char* key;
        int stored;
        const std::function<int()>& read;
        int expected;
        const char* line;  // nullptr: nothing mended
    } cases[] = {
        {P::PPK_SAVED_LEVEL, 0, level, 1, "held 0, outside 1 to 2147483647; mended to 1"},
        {P::PPK_SAVED_LEVEL, kMin, postedLevel, 1,
         "held -2147483648, outside 1 to 2147483647; mended to 1"},
        {P::PPK_SAVED_LEVEL, kMax, level, kMax, nullptr},
        {P::PPK_SAVED_LEVEL, 37, level, 37, nullptr},
        {P::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX, 9, dayIndex, 9, nullptr},
        {P::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX, kMax, dayIndex, 0,
         "held 2147483647, outside 0 to 9; mended to 0"},
        {P::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX, -1, dayIndex, 0,
         "held -1, outside 0 to 9; mended to 0"},
        {P::PPK_IS_CLAIMED_LAST_REWARD, 7, claimedLast, 0, "held 7, outside 0 to 1; mended to 0"},
        {P::PPK_IS_CLAIMED_LAST_REWARD, 1, claimedLast, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        store_.SetInt(c.key, c.stored);
        // Created anew for each row and after the store is set up, so it holds only the lines of
        // this row's reads.
        LogCapture log;
        EXPECT_EQ(c.read(), c.expected);
        EXPECT_EQ(store_.GetInt(c.key), c.expected) << "written back";
        // The second read finds the mended value. As the lines are counted after both reads, a
        // repeated warning would fail the count below.
        EXPECT_EQ(c.read(), c.expected);
        const auto lines = log.Texts(engine::LogLevel::Warning);
        // Has to stop the test on a mismatch, because the next check reads `lines[0]`.
        ASSERT_EQ(lines.size(), c.line ? 1u : 0u);
        if (c.line) {
            EXPECT_EQ(lines[0], "settings: " + std::string(c.key) + " " + c.line);
        }
    }
}

// An absent key is not damage: each read returns its default and logs nothing. For the level the
// default is 1, or the argument when one is given, and reading it twice still leaves the key
// absent.
TEST_F(StoredNumbersTest, AnAbsentKeyReadsAsItsDefaultAndIsNotWritten) {
    LogCapture log;
    EXPECT_EQ(StoredNumbers::SavedLevel(), 1);
    EXPECT_EQ(StoredNumbers::SavedLevel(0), 0) << "the level posted to the board";
    EXPECT_EQ(StoredNumbers::DailyRewardIndex(9), 0);
    EXPECT_FALSE(store_.HasKey(PlayerPrefsKeys::PPK_SAVED_LEVEL));
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace Tarnwick
