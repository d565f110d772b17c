/*
 * Produces particle-emitter fixtures as maps of property names to texts. The radius variant is the
 * gravity one with a few keys overwritten. particleDefinitionText turns any such map into
 * property-list XML through plistDocument. base64Text and inlineImageText make the text of an
 * embedded image by gzip-compressing the file bytes and base64-encoding the result.
 */
#include "tests/engine/content/ParticleFixtures.h"

#include "tests/engine/content/TextureFixtures.h"

#include <cstdlib>

namespace gx::testing {

ParticleDefinition gravityDefinition()
{
    return {
        {"maxParticles", "4"},
        {"angle", "90"},
        {"angleVariance", "0"},
        {"duration", "-1"},
        {"blendFuncSource", "770"},
        {"blendFuncDestination", "1"},
        {"startColorRed", "1"},
        {"startColorGreen", "0.5"},
        {"startColorBlue", "0.25"},
        {"startColorAlpha", "1"},
        {"finishColorRed", "0"},
        {"finishColorGreen", "0"},
        {"finishColorBlue", "0"},
        {"finishColorAlpha", "0"},
        {"startParticleSize", "8"},
        {"finishParticleSize", "4"},
        {"sourcePositionx", "100"},
        {"sourcePositiony", "50"},
        {"emitterType", "0"},
        {"gravityx", "0"},
        {"gravityy", "-10"},
        {"speed", "20"},
        {"radialAcceleration", "5"},
        {"tangentialAcceleration", "3"},
        {"particleLifespan", "1"},
        {"textureFileName", "dot.png"},
    };
}

ParticleDefinition radiusDefinition()
{
    // Keys not set below keep their gravity values.
    ParticleDefinition definition = gravityDefinition();
    definition["emitterType"] = "1";
    definition["angle"] = "0";
    definition["maxRadius"] = "10";
    definition["minRadius"] = "30";
    definition["rotatePerSecond"] = "90";
    return definition;
}

std::string particleDefinitionText(const ParticleDefinition& definition)
{
    std::string entries;
    // std::map iterates keys in sorted order, so entries come out alphabetically whatever order
    // they were written in.
    for (const auto& [key, value] : definition) {
        char* end = nullptr;
        std::strtod(value.c_str(), &end);
        // A value counts as a number only if strtod consumes all of it: "-1" and "0.5" become
        // reals, while "dot.png" stops at its first character and stays a string; an empty value
        // is always a string.
        const bool number = !value.empty() && end != nullptr && *end == '\0';
        const char* element = number ? "real" : "string";
        entries += "<key>" + key + "</key><" + element + ">" + value + "</" + element + ">";
    }
    return plistDocument(entries);
}

std::string base64Text(const Bytes& bytes)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Each step packs up to three bytes into a 24-bit group and writes four six-bit digits; a
    // short last group pads with '=', so "Ma" gives group 0x4D6100 and the text "TWE=". Empty
    // input yields an empty string.
    for (std::size_t index = 0; index < bytes.size(); index += 3) {
        const std::size_t left = bytes.size() - index;
        const unsigned group = (bytes[index] << 16) | (left > 1 ? bytes[index + 1] << 8 : 0) |
                               (left > 2 ? bytes[index + 2] : 0);
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        text += left > 1 ? alphabet[(group >> 6) & 63] : '=';
        text += left > 2 ? alphabet[group & 63] : '=';
    }
    return text;
}

std::string inlineImageText(const Bytes& imageFile)
{
    return base64Text(gzipWrapped(imageFile));
}

}  // namespace gx::testing
