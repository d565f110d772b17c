// scenesfile: merges the scenes file's JSON descriptions of one language into its property list.
#include "tools/scenesfile/ScenesFile.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: scenesfile LANGUAGE_FOLDER OUTPUT.plist\n";
        return EXIT_FAILURE;
    }
    std::string error;
    if (!scenesfile::writeScenesFile(argv[1], argv[2], &error)) {
        std::cerr << "scenesfile: " << error << "\n";
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
