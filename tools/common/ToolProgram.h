#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tools {

// What a tool's exit status means, the same for every tool.
constexpr int kExitWritten = 0;
// An input that cannot be read or is refused, or an output that cannot be written.
constexpr int kExitFailed = 1;
constexpr int kExitRefusedCommandLine = 2;

// The exit statuses as --help states them.
extern const char* const kExitStatusHelp;

// An option a tool takes, such as "--version".
struct ToolOption {
    const char* name;
    // Whether the argument after it is its value, taken as it stands even when it starts with '-'.
    bool takesValue;
};

struct ToolDescription {
    // The name the program is called by, which starts each line it writes on stderr.
    const char* name;
    // One line, "usage: NAME ...", without its newline.
    const char* usage;
    // What --help says between the usage line and the exit statuses: lines, each ending in a newline.
    const char* help;
    // Every option the tool takes but --help.
    std::vector<ToolOption> options;
};

// Thrown by a tool's body for a command line it refuses. Without a problem the usage line says it.
class CommandLineRefused : public std::runtime_error {
public:
    CommandLineRefused() : std::runtime_error("") {}
    explicit CommandLineRefused(const std::string& problem) : std::runtime_error(problem) {}
};

using ToolBody = std::function<void(const std::vector<std::string>& arguments)>;

// Runs a tool's main under the shared contract and returns its exit status. "--help" alone prints
// the usage line, the help and the exit statuses on stdout (kExitWritten); among other arguments it
// refuses the command line, as does any argument written as an option ('-' and more) that is none of
// the tool's options nor an option's value, wherever it stands. Otherwise `body` runs
// with the arguments after the program's name: CommandLineRefused ends the run with
// kExitRefusedCommandLine, any other exception (a std::runtime_error with "FILE: problem" for a
// failed input or output) with kExitFailed; either way after one line on stderr.
int runTool(const ToolDescription& tool, int argc, char** argv, const ToolBody& body);

}  // namespace tools
