#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace Tarnwick {

// A program the test starts (found on PATH, no shell) with its standard output read line by
// line; its standard error goes nowhere. Ended with SIGTERM when the object goes.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& argv);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    // The next line of its output, waiting at most `timeoutMs`; nothing on time-out or end.
    std::optional<std::string> ReadLine(int timeoutMs = 5000);

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string buffered_;
};

}  // namespace Tarnwick
