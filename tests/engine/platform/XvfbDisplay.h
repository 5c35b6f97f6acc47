#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

// A private X display for tests that open the real window: starts `Xvfb` on a free display
// number (Xvfb picks it and reports it through -displayfd) and stops it on destruction.
// `Available()` is false when the Xvfb program is not installed or did not start.
class XvfbDisplay {
public:
    explicit XvfbDisplay(const std::string& screen = "1080x1920x24") {
        if (!std::filesystem::exists(kProgram)) {
            return;
        }
        int report[2];
        if (pipe(report) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(report[0]);
            dup2(report[1], 3);
            int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 1);
            dup2(quiet, 2);
            // -noreset: an X server resets when its last client leaves, and refuses
            // connections meanwhile; a test that closes its window and opens the next would
            // find no display now and then.
            execl(kProgram, kProgram, "-displayfd", "3", "-screen", "0", screen.c_str(),
                  "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(report[1]);
        display_ = ReadDisplayNumber(report[0]);
        close(report[0]);
    }

    ~XvfbDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }

    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    static bool Installed() { return std::filesystem::exists(kProgram); }
    bool Available() const { return !display_.empty(); }
    // ":N", for DISPLAY.
    const std::string& Name() const { return display_; }
    // Makes this the display of every window this process opens, drawn by Mesa's software
    // renderer.
    void UseForThisProcess() const {
        setenv("DISPLAY", display_.c_str(), 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    }

private:
    static constexpr const char* kProgram = "/usr/bin/Xvfb";

    // Xvfb writes the display number and a newline once it accepts connections.
    static std::string ReadDisplayNumber(int fd) {
        std::string number;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        fcntl(fd, F_SETFL, O_NONBLOCK);
        while (std::chrono::steady_clock::now() < deadline) {
            char c = 0;
            ssize_t got = read(fd, &c, 1);
            if (got == 1) {
                if (c == '\n') {
                    return number.empty() ? std::string() : ":" + number;
                }
                number += c;
            } else if (got == 0) {
                return {};
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        return {};
    }

    pid_t pid_ = -1;
    std::string display_;
};
