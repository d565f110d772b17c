#pragma once

#include <nlohmann/json.hpp>

namespace levelkit {

// A stage description is a level description (LevelWriter.h) with two conveniences that keep a
// hand-written stage short; the kit resolves them into the plain level description:
// - "Templates": {"name": {node keys}} at the root; a node of "NODES_INFO" (at any depth) with
//   "Template": "name" takes every key of that template that it does not give itself, objects merged
//   key by key at every depth. Templates do not name templates.
// - a bezier node with "FillTo": a level height at or below its curve gets its "PhysicsProperties"
//   "TileVertices": two triangles per segment of the curve, as the loader samples it, down to that
//   height, so the ground under the curve is drawn and solid.
// Throws std::invalid_argument for an unknown template or a malformed fill.
nlohmann::json levelOfStage(const nlohmann::json& stage);

}  // namespace levelkit
