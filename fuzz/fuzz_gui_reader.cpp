// UI documents: any bytes read as a document with the engine's loaders, then its timelines stepped
// for a few seconds and the tree taken down. Files that a document names (nested documents,
// images, sheets, sounds) are whatever the input names; the sound stack plays on the null output.
#include "engine/core/GxData.h"
#include "engine/core/GxPoolManager.h"
#include "engine/scene/GxActionManager.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxNode.h"
#include "engine/ui/GuiReader.h"
#include "engine/ui/GxNodeLoaderLibrary.h"
#include "fuzz/HeadlessEngine.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr float kStep = 0.25f;
constexpr int kSteps = 12;

bool readyToRead() {
    // The sound stack plays documents' sounds on the null output.
    static const bool quiet = setenv("ALSOFT_DRIVERS", "null", 0) == 0;
    return quiet && headlessEngineReady();
}

}  // namespace

// Font matching keeps a few blocks inside the system's font library for the life of the process;
// they are not the reader's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!readyToRead()) {
        __builtin_trap();
    }
    gx::GxPoolManager::sharedPoolManager()->push();
    auto* library = new gx::extension::GxNodeLoaderLibrary();
    library->registerDefaultGxNodeLoaders();
    auto* bytes = new gx::extension::GxData(data, size);
    auto* reader = new gx::extension::GuiReader(library);
    gx::GxNode* root = reader->readNodeGraphFromData(bytes, nullptr, gx::GxSize(480, 320));
    reader->release();
    bytes->release();
    library->release();
    if (root != nullptr) {
        root->onEnter();
        for (int step = 0; step < kSteps; ++step) {
            gx::GxDirector::sharedDirector()->getActionManager()->update(kStep);
        }
        root->onExit();
        root->cleanup();
    }
    gx::GxPoolManager::sharedPoolManager()->pop();
    return 0;
}
