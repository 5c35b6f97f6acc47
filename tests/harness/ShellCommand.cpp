/*
 * Runs a command line through popen and gathers its output and exit code, with RunProgram only
 * building an env line for RunShellCommand.
 */
#include "tests/harness/ShellCommand.h"
#include "ProgramPath.h"

#include <sys/wait.h>

#include <cstdio>
#include <sstream>

namespace Tarnwick {

std::vector<std::string> CommandOutput::Lines() const {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

CommandOutput RunShellCommand(const std::string& command) {
    CommandOutput outcome;
    FILE* output = popen(command.c_str(), "r");
    if (output == nullptr) {
        return outcome;
    }
    char chunk[512];
    // A line longer than 511 characters arrives in several chunks, which appending joins again.
    while (std::fgets(chunk, sizeof chunk, output) != nullptr) {
        outcome.text += chunk;
    }
    const int status = pclose(output);
    // pclose returns a wait status that has to be unpacked; one that records a signal holds no
    // exit code and gives -1.
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

CommandOutput RunProgram(const std::string& environment, const std::string& options) {
    return RunShellCommand("env " + environment + " " + std::string(tarnwick_build::kProgram) +
                           " " + options + " 2>&1");
}

}  // namespace Tarnwick
