/*
 * Resolves a stage description into a level description with the bundle's help, checks every name
 * it holds, and writes the level document. Each failure, whether thrown while resolving, found by
 * the check or reported by the writer, becomes one error line prefixed with the stage name.
 */
#include "tools/levelkit/StageWriter.h"

#include "tools/common/Excerpt.h"
#include "tools/levelkit/LevelWriter.h"
#include "tools/levelkit/StageCheck.h"
#include "tools/levelkit/StageDescription.h"

#include <stdexcept>

namespace levelkit {

namespace {

using nlohmann::json;

void framePlainImages(json& nodes, const BundleCatalog& bundle) {
    for (json& node : nodes) {
        // Any IsSTSprite value counts; a Frame or SpriteSize the node already has, from itself or
        // a template, is kept. A 64 by 32 image gives Frame [0, 0, 64, 32] and SpriteSize [64,
        // 32].
        if (node.value("NodeType", "") == "LVSprite" && node.contains("IsSTSprite")) {
            const auto image = bundle.images.find(node.value("SheetImage", ""));
            json& texture = node["TextureProperties"];
            if (image != bundle.images.end() && !texture.contains("Frame")) {
                const auto [width, height] = image->second;
                texture["Frame"] = {0, 0, width, height};
                if (!texture.contains("SpriteSize")) {
                    texture["SpriteSize"] = {width, height};
                }
            }
        }
        if (node.contains("Children")) {
            framePlainImages(node["Children"], bundle);
        }
    }
}

}  // namespace

json levelOfStageInBundle(const json& stage, const BundleCatalog& bundle) {
    json level = levelOfStage(stage);
    if (level.contains("NODES_INFO")) {
        framePlainImages(level["NODES_INFO"], bundle);
    }
    return level;
}

bool writeStageDocument(const json& stage, const BundleCatalog& bundle, const std::string& stageName,
                        const std::string& path, std::string* error) {
    json level;
    try {
        level = levelOfStageInBundle(stage, bundle);
    } catch (const std::exception& failure) {
        *error = "stage " + tools::excerpt(stageName) + ": " + failure.what();
        return false;
    }
    // The check runs on the resolved level, so names that a template supplied are checked too.
    const std::string problem = stageProblem(level, bundle);
    if (!problem.empty()) {
        *error = "stage " + tools::excerpt(stageName) + ": " + problem;
        return false;
    }
    // The writer's own message gets the stage prefix in place.
    if (!writeLevelDocument(level, bundle.sheets, path, error)) {
        *error = "stage " + tools::excerpt(stageName) + ": " + *error;
        return false;
    }
    return true;
}

}  // namespace levelkit
