/*
 * Checks the desktop haptics, which log the pulses they are asked for, keep the latest ones and
 * count them all. Callers reach them through Haptics::Current(), which gives the DesktopHaptics
 * instance unless SetCurrent has put another object in its place. Both the instance and the
 * current choice are shared by the whole process, so the fixture clears the pulses around each
 * test and restores the default at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/DesktopHaptics.h"
#include "engine/platform/Haptics.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::DesktopHaptics;
using engine::Haptics;

class DesktopHapticsTest : public ::testing::Test {
protected:
    void SetUp() override { DesktopHaptics::Instance().Clear(); }
    void TearDown() override {
        // Runs after the test body, whose local haptics are gone by then; null brings the desktop
        // ones back.
        Haptics::SetCurrent(nullptr);
        DesktopHaptics::Instance().Clear();
    }
};

TEST_F(DesktopHapticsTest, KeepsAndLogsEveryPulseInOrder) {
    LogCapture log;
    Haptics::Current().Vibrate(0.04f, 0.5f);
    Haptics::Current().Vibrate(0.25f, 1.0f);
    const DesktopHaptics& desktop = DesktopHaptics::Instance();
    // Stops the test on a wrong count, because the lines below index both pulses.
    ASSERT_EQ(desktop.Pulses().size(), 2u) << "the desktop haptics are in force by default";
    EXPECT_FLOAT_EQ(desktop.Pulses()[0].seconds, 0.04f);
    EXPECT_FLOAT_EQ(desktop.Pulses()[0].strength, 0.5f);
    EXPECT_FLOAT_EQ(desktop.Pulses()[1].seconds, 0.25f);
    EXPECT_EQ(desktop.TotalPulses(), 2u);
    EXPECT_EQ(log.Texts(engine::LogLevel::Debug),
              (std::vector<std::string>{"haptics: pulse 0.040 s at 0.50",
                                        "haptics: pulse 0.250 s at 1.00"}));
}

TEST_F(DesktopHapticsTest, KeepsOnlyTheLatestPulsesButCountsThemAll) {
    LogCapture log;
    // Pulse i lasts i milliseconds, so its length tells its place: with ten too many, pulses 0 to
    // 9 are dropped and the front one lasts 0.010 s.
    const int asked = static_cast<int>(DesktopHaptics::kKept) + 10;
    for (int i = 0; i < asked; ++i) {
        DesktopHaptics::Instance().Vibrate(0.001f * static_cast<float>(i), 0.5f);
    }
    const DesktopHaptics& desktop = DesktopHaptics::Instance();
    ASSERT_EQ(desktop.Pulses().size(), DesktopHaptics::kKept);
    EXPECT_FLOAT_EQ(desktop.Pulses().front().seconds, 0.010f) << "the ten oldest went";
    EXPECT_EQ(desktop.TotalPulses(), static_cast<std::size_t>(asked));
}

TEST_F(DesktopHapticsTest, HapticsSetByATestTakeThePulsesInstead) {
    struct Recorder : Haptics {
        void Vibrate(float seconds, float) override { seconds_.push_back(seconds); }
        std::vector<float> seconds_;
    } recorder;
    Haptics::SetCurrent(&recorder);
    Haptics::Current().Vibrate(0.1f, 0.3f);
    // Exact comparison works here, as the same float is passed through without arithmetic.
    EXPECT_EQ(recorder.seconds_, std::vector<float>{0.1f});
    EXPECT_TRUE(DesktopHaptics::Instance().Pulses().empty());
    Haptics::SetCurrent(nullptr);
    EXPECT_EQ(&Haptics::Current(), &DesktopHaptics::Instance());
}

}  // namespace
