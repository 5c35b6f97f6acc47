/*
 * Runs the board server as a child process and learns its address from what it prints. Start
 * copies the account file beside the board, spawns python3 with its standard output on a pipe, and
 * hands the process and the pipe's read end to the object, whose AwaitPort reads until the port is
 * announced. From that hand-over on, the destructor stops the process and closes the pipe, also
 * when AwaitPort fails.
 */
#include "harness/LocalLeaderboardServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <vector>

#include "SourceTree.h"
#include "engine/core/AssetReader.h"
#include "engine/core/Log.h"

extern char** environ;

namespace Tarnwick {

namespace {

constexpr const char* kListening = "listening on http://127.0.0.1:";

}  // namespace

std::filesystem::path LocalLeaderboardServer::Script() {
    return std::filesystem::path(tarnwick_build::kSourceTree) / "tools" / "leaderboard-server" /
           "leaderboard_server.py";
}

std::filesystem::path LocalLeaderboardServer::WriteAccount(const std::filesystem::path& folder) {
    const engine::AssetBytes account = engine::AssetReader::Current().Read(kAccountFile);
    if (!account.Ok()) {
        engine::LogError("leaderboard server: " + account.error);
        return {};
    }
    const std::filesystem::path path = folder / "account.json";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(account.bytes.data()),
              static_cast<std::streamsize>(account.bytes.size()));
    // Flushing first brings a failed write to light here; a file that did not open fails this test
    // too.
    if (!out.flush()) {
        engine::LogError("leaderboard server: cannot write " + path.string());
        return {};
    }
    return path;
}

std::unique_ptr<LocalLeaderboardServer> LocalLeaderboardServer::Start(
    const std::filesystem::path& database, std::optional<int> capacity) {
    const std::filesystem::path accountPath = WriteAccount(database.parent_path());
    if (accountPath.empty()) {
        return nullptr;
    }
    int output[2];
    // Close-on-exec keeps both pipe ends out of the server; the dup2 below still gives it the
    // write end as standard output, as the copy does not carry the flag.
    if (pipe2(output, O_CLOEXEC) != 0) {
        engine::LogError("leaderboard server: no pipe for its output");
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const std::string script = Script().string();
    const std::string account = accountPath.string();
    const std::string db = database.string();
    std::vector<std::string> arguments = {"python3", script, "--port",    "0",
                                          "--db",    db,     "--account", account};
    if (capacity) {
        arguments.insert(arguments.end(), {"--capacity", std::to_string(*capacity)});
    }
    // The pointers lead into the strings of `arguments`, so they are taken after the last insert,
    // which may move those strings.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, "python3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, the server's exit ends the pipe, and the read in
    // AwaitPort returns 0 instead of waiting out the deadline.
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        engine::LogError("leaderboard server: python3 cannot be started");
        return nullptr;
    }
    std::unique_ptr<LocalLeaderboardServer> server(new LocalLeaderboardServer(pid, output[0]));
    if (!server->AwaitPort()) {
        engine::LogError("leaderboard server: " + script + " did not report its port");
        return nullptr;
    }
    return server;
}

bool LocalLeaderboardServer::AwaitPort() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kStartSeconds);
    std::string line;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{output_, POLLIN, 0};
        // Waiting at most 100 ms at a time lets the loop look at the deadline even when the server
        // prints nothing.
        if (poll(&ready, 1, 100) <= 0) {
            continue;
        }
        char c = 0;
        if (read(output_, &c, 1) != 1) {
            return false;  // the server ended
        }
        if (c != '\n') {
            line += c;
            continue;
        }
        if (line.rfind(kListening, 0) == 0) {
            const std::string port = line.substr(std::char_traits<char>::length(kListening));
            origin_ = "http://127.0.0.1:" + port;
            return !port.empty();
        }
        line.clear();
    }
    return false;
}

LocalLeaderboardServer::~LocalLeaderboardServer() {
    kill(pid_, SIGTERM);
    int status = 0;
    // Reaps the child so that no zombie stays behind; this blocks until the server has ended.
    waitpid(pid_, &status, 0);
    close(output_);
}

}  // namespace Tarnwick
