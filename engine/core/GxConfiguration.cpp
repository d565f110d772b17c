/*
 * Keeps process-wide settings in one retained dictionary under dotted keys, with the GL facts also
 * held in typed capability fields. sharedConfiguration builds and initialises the single instance
 * on first use. The GL code then hands its answers to recordGPUInfo, which fills both the fields
 * and the dictionary. The typed getters read only the dictionary, converting boxed or string
 * values, and otherwise return the caller's default; dumpInfo prints that same dictionary.
 */
#include "engine/core/GxConfiguration.h"

#include "engine/core/GxBool.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxDouble.h"
#include "engine/core/GxInteger.h"
#include "engine/core/GxLog.h"
#include "engine/core/GxPrettyPrinter.h"
#include "engine/core/GxString.h"
#include "engine/core/GxVersion.h"

namespace gx {

namespace {

constexpr bool kCompiledWithProfiler = false;
constexpr bool kCompiledWithGLStateCache = true;
// Every GL ES 2.0 context takes textures of any size.
constexpr bool kAlwaysSupportsNPOT = true;

constexpr const char* kPVRTCExtension = "GL_IMG_texture_compression_pvrtc";
constexpr const char* kBGRA8888Extension = "GL_IMG_texture_format_BGRA888";
constexpr const char* kDiscardFramebufferExtension = "GL_EXT_discard_framebuffer";
// Searched as a fragment: any extension whose name contains it counts.
constexpr const char* kVertexArrayObjectFragment = "vertex_array_object";

// The single instance; null before the first sharedConfiguration call and after
// purgeConfiguration.
GxConfiguration* sharedInstance = nullptr;

}  // namespace

GxConfiguration* GxConfiguration::sharedConfiguration() {
    if (!sharedInstance) {
        sharedInstance = new GxConfiguration();
        sharedInstance->init();
    }
    return sharedInstance;
}

// After a purge the next sharedConfiguration builds a fresh instance with only the gx. keys; the
// gl. keys come back only when recordGPUInfo runs again.
void GxConfiguration::purgeConfiguration() {
    gxReleaseIfHeld(sharedInstance);
    sharedInstance = nullptr;
}

GxConfiguration::~GxConfiguration() {
    gxReleaseIfHeld(valueDictionary_);
}

bool GxConfiguration::init() {
    // Releasing first lets init run again on a live instance: the dictionary is rebuilt with only
    // the gx. keys, while the capability fields keep what recordGPUInfo last set.
    gxReleaseIfHeld(valueDictionary_);
    valueDictionary_ = GxDictionary::create();
    // create hands back an autoreleased dictionary; this retain keeps it past the pool and is
    // balanced in the destructor or the next init.
    valueDictionary_->retain();
    valueDictionary_->setObject(GxString::create(gxVersion()), "gx.version");
    valueDictionary_->setObject(GxBool::create(kCompiledWithProfiler), "gx.compiled_with_profiler");
    valueDictionary_->setObject(GxBool::create(kCompiledWithGLStateCache), "gx.compiled_with_gl_state_cache");
    return true;
}

bool GxConfiguration::hasExtension(const char* name) const {
    // Plain substring search over the whole space-separated list, so a name also matches inside a
    // longer extension name; with an empty list every check is false.
    return glExtensions_.find(name) != std::string::npos;
}

void GxConfiguration::recordGPUInfo(const GxGPUInfo& info) {
    // Writes into valueDictionary_ without a check, so init must have run first, as
    // sharedConfiguration ensures; keys already present are replaced.
    valueDictionary_->setObject(GxString::create(info.vendor), "gl.vendor");
    valueDictionary_->setObject(GxString::create(info.renderer), "gl.renderer");
    valueDictionary_->setObject(GxString::create(info.version), "gl.version");
    glExtensions_ = info.extensions;

    maxTextureSize_ = info.maxTextureSize;
    valueDictionary_->setObject(GxInteger::create(maxTextureSize_), "gl.max_texture_size");
    maxTextureUnits_ = info.maxTextureUnits;
    valueDictionary_->setObject(GxInteger::create(maxTextureUnits_), "gl.max_texture_units");
    maxSamplesAllowed_ = info.maxSamplesAllowed;
    valueDictionary_->setObject(GxInteger::create(maxSamplesAllowed_), "gl.max_samples_allowed");

    supportsPVRTC_ = hasExtension(kPVRTCExtension);
    valueDictionary_->setObject(GxBool::create(supportsPVRTC_), "gl.supports_PVRTC");
    supportsNPOT_ = kAlwaysSupportsNPOT;
    valueDictionary_->setObject(GxBool::create(supportsNPOT_), "gl.supports_NPOT");
    supportsBGRA8888_ = hasExtension(kBGRA8888Extension);
    valueDictionary_->setObject(GxBool::create(supportsBGRA8888_), "gl.supports_BGRA8888");
    supportsDiscardFramebuffer_ = hasExtension(kDiscardFramebufferExtension);
    valueDictionary_->setObject(GxBool::create(supportsDiscardFramebuffer_), "gl.supports_discard_framebuffer");
    // For example, an extension named GL_OES_vertex_array_object contains the fragment and sets
    // this true.
    supportsShareableVAO_ = hasExtension(kVertexArrayObjectFragment);
    valueDictionary_->setObject(GxBool::create(supportsShareableVAO_), "gl.supports_vertex_array_object");
}

void GxConfiguration::dumpInfo() {
    GxPrettyPrinter printer;
    valueDictionary_->acceptVisitor(printer);
    GxLog("%s", printer.getResult().c_str());
}

GxObject* GxConfiguration::valueForKey(const char* key) const {
    // A null key gives null, so every getter then returns its default.
    return key ? valueDictionary_->objectForKey(std::string(key)) : nullptr;
}

const char* GxConfiguration::getCString(const char* key, const char* defaultValue) const {
    if (auto* string = dynamic_cast<GxString*>(valueForKey(key))) {
        return string->getCString();
    }
    return defaultValue;
}

bool GxConfiguration::getBool(const char* key, bool defaultValue) const {
    GxObject* value = valueForKey(key);
    if (auto* boolean = dynamic_cast<GxBool*>(value)) {
        return boolean->getValue();
    }
    // A value stored as text is converted by the string's own boolValue.
    if (auto* string = dynamic_cast<GxString*>(value)) {
        return string->boolValue();
    }
    return defaultValue;
}

double GxConfiguration::getNumber(const char* key, double defaultValue) const {
    // Checked in the order double, integer, string: "gl.max_texture_size" is a GxInteger, so 4096
    // comes back as 4096.0, while a boxed bool falls through to the default.
    GxObject* value = valueForKey(key);
    if (auto* number = dynamic_cast<GxDouble*>(value)) {
        return number->getValue();
    }
    if (auto* integer = dynamic_cast<GxInteger*>(value)) {
        return integer->getValue();
    }
    if (auto* string = dynamic_cast<GxString*>(value)) {
        return string->doubleValue();
    }
    return defaultValue;
}

}  // namespace gx
