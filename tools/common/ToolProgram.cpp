#include "tools/common/ToolProgram.h"

#include "tools/common/Excerpt.h"

#include <algorithm>
#include <iostream>

namespace tools {

const char* const kExitStatusHelp =
    "exit status: 0 everything asked for written; 1 an input that cannot be read or is refused, or an output\n"
    "  that cannot be made or written (one line names the file); 2 a refused command line\n";

namespace {

// The build shows one line per failure, whatever the message held, and no byte of it reaches the
// terminal as a control.
void sayInOneLine(const ToolDescription& tool, std::string message) {
    std::replace(message.begin(), message.end(), '\n', ' ');
    std::cerr << tool.name << ": " << gx::platform::escapedControlBytes(message) << "\n";
}

// A file whose name starts with '-' is given as ./-NAME, as it would be to any program.
bool writtenAsAnOption(const std::string& argument) { return argument.size() > 1 && argument.front() == '-'; }

// Before the body runs, so that no option is ever taken for a file's name.
void refuseUnknownOptions(const ToolDescription& tool, const std::vector<std::string>& arguments) {
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (argument == "--help") {
            throw CommandLineRefused("--help takes no other arguments");
        }
        if (!writtenAsAnOption(argument)) {
            continue;
        }
        const auto option = std::find_if(tool.options.begin(), tool.options.end(),
                                         [&argument](const ToolOption& known) { return argument == known.name; });
        if (option == tool.options.end()) {
            throw CommandLineRefused("unknown option " + excerpt(argument) + " (" + tool.name +
                                     " --help lists them)");
        }
        if (option->takesValue) {
            ++index;
        }
    }
}

}  // namespace

int runTool(const ToolDescription& tool, int argc, char** argv, const ToolBody& body) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && arguments.front() == "--help") {
        std::cout << tool.usage << "\n" << tool.help << kExitStatusHelp;
        return kExitWritten;
    }
    try {
        refuseUnknownOptions(tool, arguments);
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
