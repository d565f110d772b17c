// Writes the seeds of fuzz_particle_definition: the tests' gravity and radius definitions, one with an
// inline image in place of its texture file, and one with additive blending and every variance set.

#include "tests/engine/content/ParticleFixtures.h"
#include "tests/engine/core/ImageFixtureWriters.h"

#include <filesystem>
#include <string>

namespace {

// Turns the definition into its text form and writes the bytes unchanged.
void writeSeed(const std::string& folder, const std::string& name, const gx::testing::ParticleDefinition& definition)
{
    const std::string text = gx::testing::particleDefinitionText(definition);
    gx::testing::writeFile(folder + "/" + name, gx::testing::Bytes(text.begin(), text.end()));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        return 1;
    }
    const std::string folder = std::string(argv[1]) + "/fuzz_particle_definition";
    std::filesystem::create_directories(folder);

    // The test gravity definition is written without changes.
    writeSeed(folder, "gravity.plist", gx::testing::gravityDefinition());

    // Starts from the radius definition and replaces the texture file name with an inline 2 x 2
    // PNG, so the target takes the embedded-image path.
    gx::testing::ParticleDefinition swirl = gx::testing::radiusDefinition();
    swirl.erase("textureFileName");
    swirl["textureImageData"] = gx::testing::inlineImageText(
        gx::testing::encodePng(gx::testing::solidPicture(2, 2, 255, 128, 0, 200), true));
    writeSeed(folder, "radius-inline-image.plist", swirl);

    gx::testing::ParticleDefinition varied = gx::testing::gravityDefinition();
    // Sets each listed variance key to 3.5 on top of the gravity definition.
    for (const char* key : {"angleVariance", "startParticleSizeVariance", "finishParticleSizeVariance",
                            "sourcePositionVariancex", "sourcePositionVariancey", "rotationStartVariance",
                            "rotationEndVariance", "speedVariance", "radialAccelVariance", "tangentialAccelVariance",
                            "particleLifespanVariance", "startColorVarianceRed", "finishColorVarianceAlpha"}) {
        varied[key] = "3.5";
    }
    // Adds a negative radial and a positive tangential acceleration, direction-following rotation
    // and a 0.05 duration.
    varied["radialAcceleration"] = "-12";
    varied["tangentialAcceleration"] = "7";
    varied["rotationIsDir"] = "true";
    varied["duration"] = "0.05";
    writeSeed(folder, "gravity-varied.plist", varied);
    return 0;
}
