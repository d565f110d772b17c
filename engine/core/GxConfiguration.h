#pragma once

#include "engine/core/GxObject.h"

#include <string>

namespace gx {

class GxDictionary;

// What the GL context reports, gathered by the GL code and recorded in the configuration.
struct GxGPUInfo {
    std::string vendor;
    std::string renderer;
    std::string version;
    // Space-separated extension names; empty when GL gave none.
    std::string extensions;
    int maxTextureSize = 0;
    int maxTextureUnits = 0;
    int maxSamplesAllowed = 0;
};

// Process-wide engine settings and GPU capabilities under dotted keys. Only the engine version, two build
// flags and (once a GL view exists) the GL facts are stored; every other key answers the caller's default.
class GxConfiguration : public GxObject {
public:
    static GxConfiguration* sharedConfiguration();
    static void purgeConfiguration();

    ~GxConfiguration() override;

    // Creates the value dictionary with "gx.version", "gx.compiled_with_profiler" and
    // "gx.compiled_with_gl_state_cache".
    bool init();

    // Stores the GL facts under the "gl." keys and in the capability fields, overwriting earlier ones. The
    // GL code's gatherGPUInfo queries the current context and hands its answers here.
    void recordGPUInfo(const GxGPUInfo& info);

    // Formats the value dictionary and writes it to the engine log.
    void dumpInfo();

    int getMaxTextureSize() const { return maxTextureSize_; }
    int getMaxModelviewStackDepth() const { return maxModelviewStackDepth_; }
    int getMaxTextureUnits() const { return maxTextureUnits_; }
    int getMaxSamplesAllowed() const { return maxSamplesAllowed_; }
    bool supportsNPOT() const { return supportsNPOT_; }
    bool supportsPVRTC() const { return supportsPVRTC_; }
    bool supportsBGRA8888() const { return supportsBGRA8888_; }
    bool supportsDiscardFramebuffer() const { return supportsDiscardFramebuffer_; }
    bool supportsShareableVAO() const { return supportsShareableVAO_; }
    const std::string& getExtensions() const { return glExtensions_; }

    // The string under the key, else the default (also when the value is not a string).
    const char* getCString(const char* key, const char* defaultValue = nullptr) const;
    // A boxed truth value, or a string's truth value; else the default.
    bool getBool(const char* key, bool defaultValue = false) const;
    // A boxed double or integer, or a string read as a number; else the default.
    double getNumber(const char* key, double defaultValue = 0.0) const;

private:
    GxConfiguration() = default;

    GxObject* valueForKey(const char* key) const;
    bool hasExtension(const char* name) const;

    int maxTextureSize_ = 0;
    int maxModelviewStackDepth_ = 0;
    bool supportsPVRTC_ = false;
    bool supportsNPOT_ = false;
    bool supportsBGRA8888_ = false;
    bool supportsDiscardFramebuffer_ = false;
    bool supportsShareableVAO_ = false;
    int maxSamplesAllowed_ = 0;
    int maxTextureUnits_ = 0;
    std::string glExtensions_;
    GxDictionary* valueDictionary_ = nullptr;  // retained
};

}  // namespace gx
