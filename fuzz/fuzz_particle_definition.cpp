// Particle definitions: any bytes read as a property list and loaded as a particle system (the inline
// image through base64, inflate and the image decoder), then stepped through emission, death and a
// resize, and drawn. Named texture files are looked for in a folder that does not exist, so only the
// input decides what loads.
#include "engine/content/GxParticleSystemQuad.h"
#include "engine/content/GxTextureCache.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxPoolManager.h"
#include "engine/core/GxPropertyList.h"
#include "engine/scene/GxDirector.h"
#include "fuzz/HeadlessEngine.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr const char* kTextureFolder = "/nonexistent-particle-textures/";
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!headlessEngineReady()) {
        __builtin_trap();
    }
    gx::GxDictionary* definition = gx::GxPropertyList::createDictionaryWithData(data, size);
    if (definition == nullptr) {
        return 0;
    }
    auto* system = new gx::GxParticleSystemQuad();
    if (system->initWithDictionary(definition, kTextureFolder)) {
        for (int frame = 0; frame < kFrames; ++frame) {
            system->update(kFrame);
            system->draw();
        }
        system->update(1.0f);
        system->setTotalParticles(system->getTotalParticles() + 1);
        system->update(kFrame);
        system->draw();
    }
    system->unscheduleUpdate();
    system->release();
    definition->release();
    gx::GxTextureCache::purgeSharedTextureCache();
    gx::GxPoolManager::sharedPoolManager()->pop();
    return 0;
}
