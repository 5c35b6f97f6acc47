#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include "TempDirectory.h"
#include "engine/storage/SqliteStore.h"

using namespace engine;

namespace {

constexpr int kSlots = 16;

// The text written with counter value `n`: its length and contents both depend on n, so a
// torn or stale value cannot pass for the right one.
std::string TextFor(int n) {
    return std::string(static_cast<std::size_t>(50 + (n * 37) % 3000),
                       static_cast<char>('a' + n % 26)) +
           "#" + std::to_string(n);
}

std::string SlotKey(int slot) {
    return "SLOT_" + std::to_string(slot);
}

// The child: counts up from what it finds, writing several keys per flush, and reports each
// counter value on `report` once its flush has returned.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& path, int report) {
    SqliteStore store(path);
    for (int n = store.GetInt("COUNT", 0) + 1;; ++n) {
        store.SetInt("COUNT", n);
        store.SetString("TEXT", TextFor(n));
        store.SetInt(SlotKey(n % kSlots), n);
        if (!store.Flush()) {
            _exit(3);
        }
        if (write(report, &n, sizeof n) != sizeof n) {
            _exit(4);
        }
    }
}

int LastReported(int report) {
    int last = 0;
    int n = 0;
    while (read(report, &n, sizeof n) == sizeof n) {
        last = n;
    }
    return last;
}

TEST(StoreCrashTest, AKilledWriterLosesNoFlushedValueAndTearsNone) {
    TempDirectory directory;
    std::filesystem::path path = directory / "settings.sqlite";
    std::random_device device;
    unsigned seed = device();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMicroseconds(0, 40000);

    int lastFlushed = 0;
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeEnds[2];
        ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            WriteUntilKilled(path, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        // Every other writer is killed only after its first flush, so that some flushes are
        // made however slow the machine (under an emulator opening the file alone can take
        // longer than the longest wait); the others may die while they open the file.
        int firstReported = 0;
        if (round % 2 == 1) {
            ASSERT_EQ(read(pipeEnds[0], &firstReported, sizeof firstReported),
                      static_cast<ssize_t>(sizeof firstReported));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        int reported = std::max(firstReported, LastReported(pipeEnds[0]));
        close(pipeEnds[0]);
        if (reported > 0) {
            lastFlushed = reported;
        }

        SqliteStore store(path);
        ASSERT_TRUE(store.SetAsidePath().empty()) << "a killed writer left a damaged file";
        int count = store.GetInt("COUNT", 0);
        // A flush may have finished just before the kill without being reported.
        ASSERT_GE(count, lastFlushed);
        ASSERT_LE(count, lastFlushed + 1);
        lastFlushed = count;
        if (count > 0) {
            ASSERT_EQ(store.GetString("TEXT"), TextFor(count));
        }
        for (int slot = 0; slot < kSlots; ++slot) {
            int latest = count - ((count - slot) % kSlots + kSlots) % kSlots;
            int expected = latest > 0 ? latest : -1;
            ASSERT_EQ(store.GetInt(SlotKey(slot), -1), expected) << SlotKey(slot);
        }
    }
    EXPECT_GT(lastFlushed, 0) << "no writer got as far as a flush";
}

}  // namespace
