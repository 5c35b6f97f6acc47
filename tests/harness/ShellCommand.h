#pragma once

#include <string>
#include <vector>

namespace Tarnwick {

// What a shell command printed on its standard output, and how it ended.
struct CommandOutput {
    std::string text;
    int exitCode = -1;  // -1 when it could not start or did not exit by itself

    // The text's lines, without their line ends.
    std::vector<std::string> Lines() const;
};

// Runs `command` through the shell and waits for it to end.
CommandOutput RunShellCommand(const std::string& command);

// Runs the program (tarnwick_build::kProgram) with `options` under the environment settings
// `environment` (what env takes: "NAME=value ...", "-u NAME" to unset); standard error joins
// standard output.
CommandOutput RunProgram(const std::string& environment, const std::string& options);

}  // namespace Tarnwick
