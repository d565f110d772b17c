#pragma once

#include "tools/levelkit/BundleCatalog.h"

#include <nlohmann/json.hpp>

#include <string>

namespace levelkit {

// The level description of a stage: its templates and fills resolved (StageDescription.h), sprites of
// the bundle's sheet documents given their frames and sheet images (LevelWriter.h), and sprites that
// show a whole plain image of the bundle ("IsSTSprite" with its "SheetImage" and no "Frame") given
// that image's size as their frame. Throws std::invalid_argument for a malformed description.
nlohmann::json levelOfStageInBundle(const nlohmann::json& stage, const BundleCatalog& bundle);

// Writes the stage's level document to path once every name it holds is found (StageCheck.h).
// False with one line in error otherwise: "stage NAME: " and the first name that is missing, or the
// description's fault.
bool writeStageDocument(const nlohmann::json& stage, const BundleCatalog& bundle, const std::string& stageName,
                        const std::string& path, std::string* error);

}  // namespace levelkit
