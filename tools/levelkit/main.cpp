// levelkit: writes sheet documents with their images, and level documents, from JSON descriptions.
#include "tools/levelkit/LevelWriter.h"
#include "tools/levelkit/SheetWriter.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace {

constexpr const char* kUsage =
    "usage: levelkit sheet DESCRIPTION.json DIRECTORY\n"
    "       levelkit level DESCRIPTION.json OUTPUT [SHEET_DESCRIPTION.json...]\n"
    "  sheet  writes the sheet document named by the description's \"document\" and its images into DIRECTORY\n"
    "  level  writes the level document; sprites naming a sprite of the given sheet descriptions take its\n"
    "         frame, size and sheet image\n";

bool readJson(const std::string& path, nlohmann::json* json, std::string* error) {
    std::ifstream input(path, std::ios::binary);
    if (!input) {
        *error = "cannot read " + path;
        return false;
    }
    *json = nlohmann::json::parse(input, nullptr, false);
    if (json->is_discarded()) {
        *error = path + ": not JSON";
        return false;
    }
    return true;
}

bool run(int argc, char** argv, std::string* error) {
    const std::string command = argv[1];
    nlohmann::json description;
    if (!readJson(argv[2], &description, error)) {
        return false;
    }
    if (command == "sheet" && argc == 4) {
        return levelkit::writeSheetDocument(description, argv[3], error);
    }
    levelkit::SheetCatalog sheets;
    for (int index = 4; index < argc; ++index) {
        nlohmann::json sheetDescription;
        if (!readJson(argv[index], &sheetDescription, error)) {
            return false;
        }
        try {
            levelkit::addToCatalog(sheets, sheetDescription);
        } catch (const std::exception& failure) {
            *error = std::string(argv[index]) + ": " + failure.what();
            return false;
        }
    }
    return levelkit::writeLevelDocument(description, sheets, argv[3], error);
}

}  // namespace

int main(int argc, char** argv) {
    const bool sheetCommand = argc == 4 && std::string(argv[1]) == "sheet";
    const bool levelCommand = argc >= 4 && std::string(argv[1]) == "level";
    if (!sheetCommand && !levelCommand) {
        std::cerr << kUsage;
        return EXIT_FAILURE;
    }
    std::string error;
    if (!run(argc, argv, &error)) {
        std::cerr << "levelkit: " << error << "\n";
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
