/*
 * Reads the current GL context's driver strings and limits into one GxGPUInfo and hands it to the
 * configuration in a single recordGPUInfo call. The two helpers turn failed queries into empty or
 * zero values, so every field is filled.
 */
#include "engine/gl/GxGPUInfoGathering.h"

#include "engine/core/GxConfiguration.h"
#include "engine/gl/GxGLFunctions.h"

namespace gx {

namespace {

// The multisampling limit's enum (GL_MAX_SAMPLES_APPLE), not in the core ES 2.0 headers.
constexpr GLenum kMaxSamples = 0x8D57;

std::string glText(GLenum name)
{
    // GetString can return null, which becomes an empty string here.
    const GLubyte* text = gxGL().GetString(name);
    return text != nullptr ? reinterpret_cast<const char*>(text) : std::string();
}

int glInteger(GLenum name)
{
    // GL leaves the output untouched when a query raises an error, so a name the context lacks,
    // such as kMaxSamples, reads as 0.
    GLint value = 0;
    gxGL().GetIntegerv(name, &value);
    return value;
}

}  // namespace

void gatherGPUInfo(GxConfiguration* configuration)
{
    if (configuration == nullptr) {
        return;
    }
    GxGPUInfo info;
    info.vendor = glText(GL_VENDOR);
    info.renderer = glText(GL_RENDERER);
    info.version = glText(GL_VERSION);
    info.extensions = glText(GL_EXTENSIONS);
    info.maxTextureSize = glInteger(GL_MAX_TEXTURE_SIZE);
    info.maxTextureUnits = glInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS);
    info.maxSamplesAllowed = glInteger(kMaxSamples);
    configuration->recordGPUInfo(info);
}

}  // namespace gx
