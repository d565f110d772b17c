// artkit: draws a group of SVG art sources into the game's bundle, and contact sheets of a bundle.
#include "tools/artkit/ContactSheet.h"
#include "tools/artkit/GroupBuilder.h"
#include "tools/common/ToolProgram.h"

#include <string>

namespace {

// This gives the usage line and the help text for the two commands, each of which takes exactly
// two folders.
const tools::ToolDescription kArtKit{
    "artkit",
    "usage: artkit group GROUP_FOLDER BUNDLE_FOLDER | artkit contact BUNDLE_FOLDER OUTPUT_FOLDER",
    "  group    draws the group's SVG sources at 1x, 2x and 4x into BUNDLE_FOLDER's sd/, hd/ and ipadhd/\n"
    "           as its group.json says (frames, images or sheet)\n"
    "  contact  writes one PNG per sheet and resolution of the bundle, each frame with its name under it\n",
    {},
};

void run(const std::vector<std::string>& arguments) {
    // Both commands take exactly two operands, so any other count leaves the command empty and
    // ends in the refusal.
    const std::string command = arguments.size() == 3 ? arguments[0] : "";
    if (command == "group") {
        // The group folder is read first, then drawn into the bundle folder.
        artkit::buildGroup(artkit::readGroup(arguments[1]), arguments[2]);
    } else if (command == "contact") {
        artkit::writeContactSheets(arguments[1], arguments[2]);
    } else {
        // Thrown for an unknown command or a wrong argument count.
        throw tools::CommandLineRefused();
    }
}

}  // namespace

int main(int argc, char** argv) {
    return tools::runTool(kArtKit, argc, argv, run);
}
