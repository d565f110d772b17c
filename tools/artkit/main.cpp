// artkit: draws a group of SVG art sources into the game's bundle, and contact sheets of a bundle.
#include "tools/artkit/ArtError.h"
#include "tools/artkit/ContactSheet.h"
#include "tools/artkit/GroupBuilder.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

constexpr int kBadUsage = 1;
constexpr int kBuildFailed = 2;

constexpr const char* kUsage =
    "usage: artkit group GROUP_FOLDER BUNDLE_FOLDER\n"
    "       artkit contact BUNDLE_FOLDER OUTPUT_FOLDER\n"
    "  group    draws the group's SVG sources at 1x, 2x and 4x into BUNDLE_FOLDER's sd/, hd/ and ipadhd/\n"
    "           as its group.json says (frames, images or sheet)\n"
    "  contact  writes one PNG per sheet and resolution of the bundle, each frame with its name under it\n"
    "exit codes: 0 everything written; 1 bad usage; 2 a source or an output failed (one line on stderr)\n";

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc == 4 ? argv[1] : "";
    if (command != "group" && command != "contact") {
        std::cerr << kUsage;
        return kBadUsage;
    }
    try {
        if (command == "group") {
            artkit::buildGroup(artkit::readGroup(argv[2]), argv[3]);
        } else {
            artkit::writeContactSheets(argv[2], argv[3]);
        }
    } catch (const std::exception& failure) {
        std::cerr << "artkit: " << failure.what() << "\n";
        return kBuildFailed;
    }
    return EXIT_SUCCESS;
}
