/*
 * Keeps scheduled notifications in memory and mirrors them to a JSON file, so that those still
 * waiting outlast the process. Construction loads the file and shows what fell due; after that,
 * Poll moves due entries out of the pending list, saves, and hands them to the given callback or
 * to the desktop. The desktop path runs gdbus as a child process, keeps the id it answers with for
 * closing later, and falls back to a printed line. Nothing here locks, so calls on one object must
 * come from one thread, which waits while gdbus runs.
 */
#include "engine/platform/DesktopNotifications.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/AppFolders.h"
#include "engine/core/Log.h"

extern char** environ;

namespace engine {

namespace {

using Json = nlohmann::json;

// Serves twice: as RunProgram's deadline in milliseconds and, divided by 1000, as gdbus's own
// limit in whole seconds (3000 gives 3; anything under 1000 would give 0).
constexpr int kDesktopCallTimeoutMs = 3000;

// Runs `argv` (found on PATH, no shell) with its output captured, waiting at most `timeoutMs`;
// false when it could not run, timed out or failed.
bool RunProgram(const std::vector<std::string>& argv, std::string& output, int timeoutMs) {
    int pipeEnds[2];
    // Close-on-exec keeps the raw pipe ends out of the running program; the copy that dup2 puts on
    // its standard output does not carry the flag and stays open.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its own write end, or read would never report the end of the output
    // once the child has exited.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return false;
    }
    // One fixed end time rather than a fresh wait per read: a program that has trickled output for
    // 2900 ms leaves 100 ms for the next poll.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    char buffer[256];
    bool timedOut = false;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        pollfd ready{pipeEnds[0], POLLIN, 0};
        if (left <= 0 || poll(&ready, 1, static_cast<int>(left)) <= 0) {
            timedOut = true;
            break;
        }
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        output.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    if (timedOut) {
        kill(child, SIGKILL);
    }
    int status = 0;
    // Reaps the child after a kill as well, so no zombie stays behind.
    waitpid(child, &status, 0);
    return !timedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A session bus to talk to: without one, gdbus would only fail (or try to start a bus).
bool HasSessionBus() {
    // A set address is believed without connecting, since a call that fails later still ends in
    // Print. Without one, the socket's usual place in the runtime folder is checked.
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    return runtime && *runtime &&
           std::filesystem::exists(std::filesystem::path(runtime) / "bus", error);
}

// A string as GVariant text, the form gdbus reads its arguments in.
std::string VariantString(const std::string& text) {
    std::string quoted = "\"";
    for (const char ch : text) {
        if (ch == '"' || ch == '\\') {
            quoted += '\\';
            quoted += ch;
        } else if (static_cast<unsigned char>(ch) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(ch));
            quoted += escape;
        } else {
            quoted += ch;
        }
    }
    return quoted + "\"";
}

std::vector<std::string> NotificationsCall(const std::string& method) {
    return {"gdbus",
            "call",
            "--session",
            "--timeout",
            std::to_string(kDesktopCallTimeoutMs / 1000),
            "--dest",
            "org.freedesktop.Notifications",
            "--object-path",
            "/org/freedesktop/Notifications",
            "--method",
            "org.freedesktop.Notifications." + method};
}

// The id in gdbus's reply to Notify, "(uint32 7,)"; 0 when there is none.
uint32_t NotificationId(const std::string& reply) {
    // The search text is 7 characters long, hence the + 7, and strtoul stops at the comma: in
    // "(uint32 7,)" the match is at 1, parsing starts at 8 and yields 7.
    const std::size_t at = reply.find("uint32 ");
    return at == std::string::npos
               ? 0
               : static_cast<uint32_t>(std::strtoul(reply.c_str() + at + 7, nullptr, 10));
}

std::string FormatTime(const LocalDateTime& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month,
                  time.day, time.hour, time.minute, time.second);
    return text;
}

Json ToJson(const LocalDateTime& t) {
    return Json::array({t.year, t.month, t.day, t.hour, t.minute, t.second});
}

// An invalid time (year 0) unless `json` holds six integers.
LocalDateTime TimeFromJson(const Json& json) {
    if (!json.is_array() || json.size() != 6 ||
        !std::all_of(json.begin(), json.end(),
                     [](const Json& f) { return f.is_number_integer(); })) {
        return {0, 0, 0, 0, 0, 0};
    }
    return {json[0].get<int>(), json[1].get<int>(), json[2].get<int>(),
            json[3].get<int>(), json[4].get<int>(), json[5].get<int>()};
}

// The pending notifications of the file; entries of the wrong shape are dropped.
std::vector<PendingNotification> ReadPending(const Json& file) {
    std::vector<PendingNotification> pending;
    const Json list = file.value("pending", Json::array());
    if (!list.is_array()) {
        return pending;
    }
    for (const Json& entry : list) {
        if (!entry.is_object()) {
            continue;
        }
        PendingNotification item;
        // A missing field gives the empty default, but one of another type makes value() throw
        // Json::exception, so callers must catch it, as Load and DescribePending do.
        item.channelId = entry.value("channel", "");
        item.notification.title = entry.value("title", "");
        item.notification.text = entry.value("text", "");
        item.notification.smallIcon = entry.value("smallIcon", "");
        item.notification.largeIcon = entry.value("largeIcon", "");
        item.notification.fireTime = TimeFromJson(entry.value("fireTime", Json()));
        if (item.notification.fireTime.IsValid()) {
            pending.push_back(std::move(item));
        }
    }
    return pending;
}

// The file's contents; an empty object when it is missing or cannot be read (logged).
Json ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        return Json::object();
    }
    try {
        Json file = Json::parse(in);
        // Valid JSON of another kind, such as [], falls through to the same warning as a parse
        // error: the callers use value(), which throws on anything but an object.
        if (file.is_object()) {
            return file;
        }
    } catch (const Json::exception&) {
    }
    LogWarning("notifications: " + path.string() + " cannot be read; starting with none");
    return Json::object();
}

// The exact second counts as due: a time of 09:00:00 is due at 09:00:00 (0 seconds) but not at
// 08:59:59 (-1).
bool IsDue(const Notification& notification, const LocalDateTime& now) {
    return now.SecondsSince(notification.fireTime) >= 0;
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::filesystem::path folder, Show show)
    : folder_(std::move(folder)), show_(std::move(show)) {
    Load();
    ShowDue();
    // These came due while the game was closed: the player has not seen them yet, so the
    // game's own clearing at start leaves them on the desktop.
    displayed_.clear();
}

DesktopNotifications& DesktopNotifications::ForDataDirectory() {
    // The folder is asked for on the first call only, so AppFolders::Current() must be right by
    // then; that call also shows what is already due.
    static DesktopNotifications notifications(AppFolders::Current().Data());
    return notifications;
}

void DesktopNotifications::CancelAllDisplayed() {
    for (const uint32_t id : displayed_) {
        std::vector<std::string> call = NotificationsCall("CloseNotification");
        call.push_back(std::to_string(id));
        std::string reply;
        RunProgram(call, reply, kDesktopCallTimeoutMs);
    }
    displayed_.clear();
}

void DesktopNotifications::CancelAllScheduled() {
    // The file is rewritten only when there was something to drop; the channels stay in it.
    if (!pending_.empty()) {
        pending_.clear();
        Save();
    }
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    // Registering an id again replaces that channel in place, so doing it at every start adds no
    // duplicates to the file.
    auto same = std::find_if(channels_.begin(), channels_.end(),
                             [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (same != channels_.end()) {
        *same = channel;
    } else {
        channels_.push_back(channel);
    }
    Save();
}

void DesktopNotifications::Schedule(const Notification& notification,
                                    const std::string& channelId) {
    // Neither past times nor duplicates are filtered: a time already gone is shown by the next
    // Poll, and scheduling twice shows twice.
    pending_.push_back({channelId, notification});
    Save();
}

void DesktopNotifications::Poll() {
    // This runs every frame, so the empty case skips even reading the clock.
    if (!pending_.empty()) {
        ShowDue();
    }
}

std::optional<int64_t> DesktopNotifications::SecondsUntilNext(const LocalDateTime& now) const {
    std::optional<int64_t> soonest;
    for (const PendingNotification& item : pending_) {
        // Past times count as 0: with one notification 30 s ahead and one 5 s overdue, the values
        // are 30 and 0 and the answer is 0.
        const int64_t until = std::max<int64_t>(item.notification.fireTime.SecondsSince(now), 0);
        if (!soonest || until < *soonest) {
            soonest = until;
        }
    }
    return soonest;
}

std::string DesktopNotifications::DescribePending(const std::filesystem::path& folder) {
    std::vector<PendingNotification> pending;
    try {
        // Uses the file helpers rather than an object, whose constructor would show due
        // notifications and take them out of the file.
        pending = ReadPending(ReadFile(folder / kFileName));
    } catch (const Json::exception&) {
        return "the notifications file in " + folder.string() + " cannot be read\n";
    }
    if (pending.empty()) {
        return "no notifications pending\n";
    }
    // True when a is earlier than b; equal times give 0, so the stable sort leaves them in file
    // order.
    std::stable_sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) {
        return b.notification.fireTime.SecondsSince(a.notification.fireTime) > 0;
    });
    std::string list;
    for (const PendingNotification& item : pending) {
        list += FormatTime(item.notification.fireTime) + "  " + item.channelId + "  " +
                item.notification.title + ": " + item.notification.text + "\n";
    }
    return list;
}

void DesktopNotifications::Load() {
    const Json file = ReadFile(FilePath());
    try {
        for (const Json& entry : file.value("channels", Json::array())) {
            // The clamp brings the stored number into 0 to 3 before the cast, so 9 becomes 3; a
            // missing one becomes 2.
            channels_.push_back({entry.value("id", ""), entry.value("name", ""),
                                 entry.value("description", ""),
                                 static_cast<NotificationImportance>(
                                     std::clamp(entry.value("importance", 2), 0, 3))});
        }
        pending_ = ReadPending(file);
    } catch (const Json::exception&) {
        LogWarning("notifications: " + FilePath().string() + " cannot be read; starting with none");
        // The exception can come after some channels were added, so both lists are emptied rather
        // than left half loaded.
        channels_.clear();
        pending_.clear();
    }
}

void DesktopNotifications::Save() const {
    Json file = {{"channels", Json::array()}, {"pending", Json::array()}};
    for (const NotificationChannel& channel : channels_) {
        file["channels"].push_back({{"id", channel.id},
                                    {"name", channel.name},
                                    {"description", channel.description},
                                    {"importance", static_cast<int>(channel.importance)}});
    }
    for (const PendingNotification& item : pending_) {
        const Notification& n = item.notification;
        file["pending"].push_back({{"channel", item.channelId},
                                   {"title", n.title},
                                   {"text", n.text},
                                   {"smallIcon", n.smallIcon},
                                   {"largeIcon", n.largeIcon},
                                   {"fireTime", ToJson(n.fireTime)}});
    }
    // Written beside the file and moved over it, so a crash never leaves half a file.
    std::error_code error;
    // The error is not checked here: without the folder, opening the temporary file fails, and
    // that is logged.
    std::filesystem::create_directories(folder_, error);
    const std::filesystem::path temporary = FilePath().string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << file.dump(2) << "\n";
        // This catches a failed open too, as the stream is then already in a failed state.
        // Returning before the rename leaves the previous file as it was.
        if (!out.flush()) {
            LogError("notifications: cannot write " + temporary.string());
            return;
        }
    }
    std::filesystem::rename(temporary, FilePath(), error);
    if (error) {
        LogError("notifications: cannot write " + FilePath().string() + ": " + error.message());
    }
}

void DesktopNotifications::ShowDue() {
    const LocalDateTime now = WallClock::Now();
    std::vector<PendingNotification> due;
    std::erase_if(pending_, [&](PendingNotification& item) {
        if (!IsDue(item.notification, now)) {
            return false;
        }
        due.push_back(std::move(item));
        return true;
    });
    if (due.empty()) {
        return;
    }
    // Saved before showing, so a crash while showing does not bring the same notifications back at
    // the next start. The loop walks the separate `due` list, so a callback may schedule another
    // without disturbing it.
    Save();
    for (const PendingNotification& item : due) {
        if (show_) {
            show_(item);
        } else {
            ShowOnDesktop(item);
        }
    }
}

void DesktopNotifications::ShowOnDesktop(const PendingNotification& due) {
    const Notification& n = due.notification;
    if (HasSessionBus()) {
        std::vector<std::string> call = NotificationsCall("Notify");
        // The order is fixed by the service's Notify method: application name, id to replace (0
        // for a new notification), icon, title, body, actions, hints, and expiry, where -1 leaves
        // the time to the service.
        for (const std::string& arg :
             {VariantString("Tarnwick"), std::string("0"), VariantString(n.smallIcon),
              VariantString(n.title), VariantString(n.text), std::string("[]"), std::string("{}"),
              // "-1" alone would read as an option: the type prefix keeps it an argument.
              std::string("int32 -1")}) {
            call.push_back(arg);
        }
        std::string reply;
        if (RunProgram(call, reply, kDesktopCallTimeoutMs)) {
            // An id of 0 means the reply held none; the call still succeeded, so the notification
            // is not printed as well.
            if (const uint32_t id = NotificationId(reply)) {
                displayed_.push_back(id);
            }
            return;
        }
    }
    Print(due);
}

void DesktopNotifications::Print(const PendingNotification& due) {
    const Notification& n = due.notification;
    std::printf("tarnwick notification [%s] %s: %s\n", due.channelId.c_str(), n.title.c_str(),
                n.text.c_str());
    // Standard output is usually block-buffered when it is not a terminal; the flush makes the
    // line appear at once.
    std::fflush(stdout);
}

}  // namespace engine
