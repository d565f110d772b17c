#include "tools/common/ToolProgram.h"

#include <algorithm>
#include <iostream>

namespace tools {

const char* const kExitStatusHelp =
    "exit status: 0 everything asked for written; 1 an input that cannot be read or is refused, or an output\n"
    "  that cannot be made or written (one line names the file); 2 a refused command line\n";

namespace {

// The build shows one line per failure, whatever the message held.
void sayInOneLine(const ToolDescription& tool, std::string message) {
    std::replace(message.begin(), message.end(), '\n', ' ');
    std::cerr << tool.name << ": " << message << "\n";
}

}  // namespace

int runTool(const ToolDescription& tool, int argc, char** argv, const ToolBody& body) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && arguments.front() == "--help") {
        std::cout << tool.usage << "\n" << tool.help << kExitStatusHelp;
        return kExitWritten;
    }
    try {
        body(arguments);
        return kExitWritten;
    } catch (const CommandLineRefused& refused) {
        if (*refused.what() == '\0') {
            std::cerr << tool.usage << "\n";
        } else {
            sayInOneLine(tool, refused.what());
        }
        return kExitRefusedCommandLine;
    } catch (const std::exception& failure) {
        sayInOneLine(tool, failure.what());
        return kExitFailed;
    }
}

}  // namespace tools
