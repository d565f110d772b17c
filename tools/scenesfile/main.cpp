// scenesfile: merges the scenes file's JSON descriptions of one language into its property list.
#include "tools/common/ToolProgram.h"
#include "tools/scenesfile/ScenesFile.h"

#include <stdexcept>
#include <string>

namespace {

// Name, usage and help text, passed to runTool together with run.
const tools::ToolDescription kScenesFile{
    "scenesfile",
    "usage: scenesfile LANGUAGE_FOLDER OUTPUT.plist",
    "  merges every .json description of LANGUAGE_FOLDER (in name order, objects key by key) into the\n"
    "  scenes property list; a key that two descriptions both set is refused and nothing is written\n",
    {},
};

// Exactly a folder and an output path; any other count is refused as a command-line error.
void run(const std::vector<std::string>& arguments) {
    if (arguments.size() != 2) {
        throw tools::CommandLineRefused();
    }
    std::string error;
    // The one-line error from writeScenesFile becomes the exception's message.
    if (!scenesfile::writeScenesFile(arguments[0], arguments[1], &error)) {
        throw std::runtime_error(error);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return tools::runTool(kScenesFile, argc, argv, run);
}
