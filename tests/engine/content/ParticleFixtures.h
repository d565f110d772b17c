#pragma once

// Particle definitions written the way the authoring tools write them: a property list of numbers and
// texts, with an optional inline image (base64 of its gzip-compressed file).

#include "tests/engine/core/ImageFixtureWriters.h"

#include <map>
#include <string>

namespace gx::testing {

using ParticleDefinition = std::map<std::string, std::string>;

// A gravity-mode definition of four particles: straight up at 20 points per second under gravity
// (0, −10) with radial and tangential accelerations 5 and 3, one second of life, size 8 shrinking to 4, colour (1, 0.5, 0.25, 1) fading to clear,
// additive blending, no variances, emitter at (100, 50), texture "dot.png".
ParticleDefinition gravityDefinition();
// The same turned into radius mode: from radius 10 to 30 while turning at 90 degrees per second.
ParticleDefinition radiusDefinition();

// The property list of the definition; texts that read as numbers are written as reals.
std::string particleDefinitionText(const ParticleDefinition& definition);
std::string base64Text(const Bytes& bytes);
// The value of "textureImageData" for an image file's bytes.
std::string inlineImageText(const Bytes& imageFile);

}  // namespace gx::testing
