// The desktop notifications' real path: on a private session bus with a stand-in for the
// desktop's notification service, a reminder whose time comes is posted with its exact texts
// and closed again when the game clears what it showed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "SourceTree.h"
#include "engine/core/WallClock.h"
#include "engine/platform/DesktopNotifications.h"
#include "tests/game/services/ChildProcess.h"
#include "tests/game/services/ServicesFixture.h"

namespace Tarnwick {
namespace {

// DBUS_SESSION_BUS_ADDRESS pointed at `address` for the test's lifetime.
class SessionBusAddress {
public:
    // The old value is copied into a string, because the pointer from getenv may no longer be
    // valid after setenv.
    explicit SessionBusAddress(const std::string& address) {
        if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
            old_ = old;
        }
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    }
    ~SessionBusAddress() {
        if (old_) {
            setenv("DBUS_SESSION_BUS_ADDRESS", old_->c_str(), 1);
        } else {
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
    }

private:
    // Empty when the variable was not set at all, so that the destructor removes it instead of
    // leaving an empty value behind.
    std::optional<std::string> old_;
};

nlohmann::json NextCall(ChildProcess& service) {
    const std::optional<std::string> line = service.ReadLine();
    return line ? nlohmann::json::parse(*line, nullptr, false) : nlohmann::json();
}

TEST(DesktopNotificationsBusTest, ADueReminderIsPostedOverDBusAndClosedWhenCleared) {
    if (!std::filesystem::exists("/usr/bin/dbus-daemon")) {
        GTEST_SKIP() << "no dbus-daemon (scripts/install-deps installs it)";
    }
    // The daemon writes its address to standard output, where ReadLine picks it up. With --nofork
    // it stays in the process started here.
    ChildProcess bus({"dbus-daemon", "--session", "--nofork", "--print-address=1"});
    const std::optional<std::string> address = bus.ReadLine();
    ASSERT_TRUE(address && !address->empty()) << "the private session bus did not start";
    // Has to be set before the service and the notifications are created, so that both find the
    // private bus and not the desktop's own.
    SessionBusAddress useBus(*address);
    ChildProcess service(
        {"/usr/bin/python3", std::string(tarnwick_build::kSourceTree) +
                                 "/tests/game/services/fake_notification_service.py"});
    ASSERT_EQ(service.ReadLine(10000), "ready") << "the stand-in service did not start";

    ScratchFolder folder;
    engine::WallClock::SetForTesting(engine::LocalDateTime{2024, 3, 7, 10, 0, 0});
    // No callback is passed, so a due reminder takes the real way over the bus.
    engine::DesktopNotifications notifications(folder.Path());
    notifications.Schedule({"Hey. What's up !!!",
                            "Say \"hi\" \\ {x} [y] 'z' -1",
                            "icon",
                            "icon",
                            {2024, 3, 7, 10, 0, 30}},
                           "reward_coins_notification_chanel_id");
    // This poll comes 30 seconds before the fire time. The next one falls exactly on it, which
    // already counts as due.
    notifications.Poll();
    engine::WallClock::SetForTesting(engine::LocalDateTime{2024, 3, 7, 10, 0, 30});
    notifications.Poll();
    notifications.CancelAllDisplayed();
    // The test clock is global, so it is handed back before any other test runs.
    engine::WallClock::SetForTesting(std::nullopt);

    const nlohmann::json notify = NextCall(service);
    EXPECT_EQ(notify["method"], "Notify");
    // The 0 replaces no earlier notification and the -1 leaves the expiry to the desktop. Quotes,
    // backslash and brackets in the text have to arrive unaltered.
    EXPECT_EQ(notify["args"], nlohmann::json::parse(R"(["Tarnwick", 0, "icon",
        "Hey. What's up !!!", "Say \"hi\" \\ {x} [y] 'z' -1", [], {}, -1])"));
    const nlohmann::json close = NextCall(service);
    EXPECT_EQ(close["method"], "CloseNotification");
    // The id to close is the one the service gave out for the post above.
    EXPECT_EQ(close["args"], nlohmann::json::parse("[1]"));
    EXPECT_TRUE(notifications.Pending().empty());
}

}  // namespace
}  // namespace Tarnwick
