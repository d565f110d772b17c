// levelkit: writes sheet documents with their images, and level documents, from JSON descriptions.
#include "tools/common/BoundedJson.h"
#include "tools/common/Excerpt.h"
#include "tools/common/ToolProgram.h"
#include "tools/levelkit/BundleCatalog.h"
#include "tools/levelkit/LevelWriter.h"
#include "tools/levelkit/SheetWriter.h"
#include "tools/levelkit/StageWriter.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

// The tool's name, usage line and command help, handed to runTool together with run below.
const tools::ToolDescription kLevelKit{
    "levelkit",
    "usage: levelkit sheet DESCRIPTION.json DIRECTORY | levelkit level DESCRIPTION.json OUTPUT "
    "[SHEET_DESCRIPTION.json...] | levelkit stage DESCRIPTION.json OUTPUT BUNDLE_FILE...",
    "  sheet  writes the sheet document named by the description's \"document\" and its images into DIRECTORY\n"
    "  level  writes the level document; sprites naming a sprite of the given sheet descriptions take its\n"
    "         frame, size and sheet image\n"
    "  stage  writes the level document of a stage description (templates, filled grounds) once every\n"
    "         sheet, sprite, animation and image it names is among the bundle's files given (sheet\n"
    "         documents and images) and every sprite it names of itself is in it\n",
    {},
};

using Arguments = std::vector<std::string>;

nlohmann::json readDescription(const std::string& path) {
    nlohmann::json description;
    std::string error;
    // Any read failure becomes a runtime_error carrying the reader's message.
    if (!tools::readJsonFile(path, &description, &error)) {
        throw std::runtime_error(error);
    }
    return description;
}

// Fails naming the description: a problem with it, or with an output written from it.
void check(bool written, const std::string& descriptionPath, const std::string& problem) {
    if (!written) {
        throw std::runtime_error(tools::pathExcerpt(descriptionPath) + ": " + problem);
    }
}

// The message names the stage (the description's file name) and the first name it lacks, or the file it is
// about.
void writeStage(const Arguments& arguments) {
    const nlohmann::json description = readDescription(arguments[1]);
    levelkit::BundleCatalog bundle;
    // Every argument after the output is a bundle file, added in command-line order.
    for (std::size_t index = 3; index < arguments.size(); ++index) {
        levelkit::addBundleFile(bundle, arguments[index]);
    }
    // The stage is named by its description's file name without folder or extension:
    // "levels/forest.json" gives "forest".
    const std::string stageName = std::filesystem::path(arguments[1]).stem().string();
    std::string error;
    if (!levelkit::writeStageDocument(description, bundle, stageName, arguments[2], &error)) {
        // writeStageDocument already puts the stage name in front, so its message is thrown
        // unchanged rather than through check().
        throw std::runtime_error(error);
    }
}

void writeLevel(const Arguments& arguments) {
    const nlohmann::json description = readDescription(arguments[1]);
    levelkit::SheetCatalog sheets;
    for (std::size_t index = 3; index < arguments.size(); ++index) {
        // A sheet description that cannot be read fails with the reader's message; one the catalog
        // refuses is named by its own path.
        const nlohmann::json sheetDescription = readDescription(arguments[index]);
        try {
            levelkit::addToCatalog(sheets, sheetDescription);
        } catch (const std::exception& refused) {
            throw std::runtime_error(tools::pathExcerpt(arguments[index]) + ": " + refused.what());
        }
    }
    std::string problem;
    // A level writer problem is reported against the level description's path, not a sheet
    // description's.
    check(levelkit::writeLevelDocument(description, sheets, arguments[2], &problem), arguments[1], problem);
}

void run(const Arguments& arguments) {
    // arguments holds the command and its operands, so "sheet" needs exactly a description and a
    // directory, "level" at least a description and an output, and "stage" at least one bundle
    // file besides.
    const std::string command = arguments.empty() ? "" : arguments[0];
    if (command == "sheet" && arguments.size() == 3) {
        std::string problem;
        check(levelkit::writeSheetDocument(readDescription(arguments[1]), arguments[2], &problem), arguments[1],
              problem);
    } else if (command == "level" && arguments.size() >= 3) {
        writeLevel(arguments);
    } else if (command == "stage" && arguments.size() >= 4) {
        writeStage(arguments);
    } else {
        // Any other command or argument count ends here, for runTool to handle.
        throw tools::CommandLineRefused();
    }
}

}  // namespace

int main(int argc, char** argv) {
    return tools::runTool(kLevelKit, argc, argv, run);
}
