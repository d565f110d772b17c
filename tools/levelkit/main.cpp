// levelkit: writes sheet documents with their images, and level documents, from JSON descriptions.
#include "tools/common/BoundedJson.h"
#include "tools/common/InputFile.h"
#include "tools/levelkit/BundleCatalog.h"
#include "tools/levelkit/LevelWriter.h"
#include "tools/levelkit/SheetWriter.h"
#include "tools/levelkit/StageWriter.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

constexpr const char* kUsage =
    "usage: levelkit sheet DESCRIPTION.json DIRECTORY | levelkit level DESCRIPTION.json OUTPUT "
    "[SHEET_DESCRIPTION.json...] | levelkit stage DESCRIPTION.json OUTPUT BUNDLE_FILE...\n";
constexpr const char* kHelp =
    "  sheet  writes the sheet document named by the description's \"document\" and its images into DIRECTORY\n"
    "  level  writes the level document; sprites naming a sprite of the given sheet descriptions take its\n"
    "         frame, size and sheet image\n"
    "  stage  writes the level document of a stage description (templates, filled grounds) once every\n"
    "         sheet, sprite, animation and image it names is among the bundle's files given (sheet\n"
    "         documents and images) and every sprite it names of itself is in it\n"
    "exit status: 0 everything written; 1 a description that cannot be read or is refused, or a file that\n"
    "  cannot be written; 2 a refused command line\n";

constexpr int kExitFailed = 1;
constexpr int kExitRefused = 2;

bool readJson(const std::string& path, nlohmann::json* json, std::string* error) {
    std::string text;
    if (!tools::readInputFile(path, &text, error)) {
        return false;
    }
    try {
        *json = tools::parseBoundedJson(text);
    } catch (const nlohmann::json::exception& malformed) {
        *error = path + ": not JSON: " + malformed.what();
        return false;
    } catch (const std::invalid_argument& tooDeep) {
        *error = path + ": " + tooDeep.what();
        return false;
    }
    return true;
}

// The message names the stage (the description's file name) and the first name it lacks, or the file it is
// about.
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

// The message names the file it is about: a description, or an output that cannot be written.
bool run(int argc, char** argv, std::string* error) {
    const std::string command = argv[1];
    const std::string descriptionPath = argv[2];
    nlohmann::json description;
    if (!readJson(descriptionPath, &description, error)) {
        return false;
    }
    std::string problem;
    const auto failed = [&] {
        *error = descriptionPath + ": " + problem;
        return false;
    };
    if (command == "sheet") {
        return levelkit::writeSheetDocument(description, argv[3], &problem) || failed();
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
    return levelkit::writeLevelDocument(description, sheets, argv[3], &problem) || failed();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::cout << kUsage << kHelp;
        return EXIT_SUCCESS;
    }
    const bool sheetCommand = argc == 4 && std::string(argv[1]) == "sheet";
    const bool levelCommand = argc >= 4 && std::string(argv[1]) == "level";
    const bool stageCommand = argc >= 5 && std::string(argv[1]) == "stage";
    if (!sheetCommand && !levelCommand && !stageCommand) {
        std::cerr << kUsage;
        return kExitRefused;
    }
    std::string error;
    if (!run(argc, argv, &error)) {
        std::cerr << "levelkit: " << error << "\n";
        return kExitFailed;
    }
    return EXIT_SUCCESS;
}
