/*
 * Passes the engine's sound calls to the global SimpleAudioEngine facade. A file name is resolved
 * to a full path before it is played, and the type tag is a hash of a fixed string.
 */
#include "engine/sound/GxSimpleAudioEngine.h"

#include "engine/core/GxFileUtils.h"
#include "engine/core/GxTypeInfo.h"
#include "engine/sound/SimpleAudioEngine.h"

namespace gxsound {

namespace {
constexpr const char* kTypeName = "N7gxsound17SimpleAudioEngineE";
}

SimpleAudioEngine* SimpleAudioEngine::sharedEngine() {
    // First use on the main thread; never destroyed.
    static SimpleAudioEngine* bridge = nullptr;
    if (bridge == nullptr) {
        bridge = new SimpleAudioEngine();
    }
    return bridge;
}

std::uint32_t SimpleAudioEngine::playEffect(const char* fileName, bool loop) {
    const std::string fullPath = gx::GxFileUtils::sharedFileUtils()->fullPathForFilename(fileName);
    // The leading :: selects the global facade, not this class of the same name.
    return ::SimpleAudioEngine::sharedEngine()->playEffect(fullPath, loop);
}

std::uint32_t SimpleAudioEngine::getClassTypeInfo() { return gx::getHashCodeByString(kTypeName); }

}  // namespace gxsound
