// levelkit: writes sheet documents with their images, and level documents, from JSON descriptions.
#include "tools/levelkit/BundleCatalog.h"
#include "tools/levelkit/LevelWriter.h"
#include "tools/levelkit/SheetWriter.h"
#include "tools/levelkit/StageWriter.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

constexpr const char* kUsage =
    "usage: levelkit sheet DESCRIPTION.json DIRECTORY\n"
    "       levelkit level DESCRIPTION.json OUTPUT [SHEET_DESCRIPTION.json...]\n"
    "       levelkit stage DESCRIPTION.json OUTPUT BUNDLE_FILE...\n"
    "  sheet  writes the sheet document named by the description's \"document\" and its images into DIRECTORY\n"
    "  level  writes the level document; sprites naming a sprite of the given sheet descriptions take its\n"
    "         frame, size and sheet image\n"
    "  stage  writes the level document of a stage description (templates, filled grounds) once every\n"
    "         sheet, sprite, animation and image it names is among the bundle's files given (sheet\n"
    "         documents and images) and every sprite it names of itself is in it\n";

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

bool writeStage(const nlohmann::json& description, int argc, char** argv, std::string* error) {
    levelkit::BundleCatalog bundle;
    for (int index = 4; index < argc; ++index) {
        try {
            levelkit::addBundleFile(bundle, argv[index]);
        } catch (const std::exception& failure) {
            *error = failure.what();
            return false;
        }
    }
    const std::string stageName = std::filesystem::path(argv[2]).stem().string();
    return levelkit::writeStageDocument(description, bundle, stageName, argv[3], error);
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
    if (command == "stage") {
        return writeStage(description, argc, argv, error);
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
    const bool stageCommand = argc >= 5 && std::string(argv[1]) == "stage";
    if (!sheetCommand && !levelCommand && !stageCommand) {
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
