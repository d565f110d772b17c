/*
 * Assembles the loader library used to read one scene's documents. It starts from the engine's
 * default loaders and swaps two of them for the game's label and button loaders. It then adds one
 * loader for each entry of gameNodeLoaders. That entry list is a function-local static, built on
 * the first call and returned by reference, so it can be added to. Each entry holds a plain
 * function pointer that makes a fresh loader every time a library is built.
 */
#include "screens/NXSceneLoaders.h"

#include "engine/ui/GxNodeLoaderLibrary.h"
#include "game/NXLeveleditorNodeLoader.h"
#include "screens/NXAboutNode.h"
#include "screens/NXConfirmNode.h"
#include "screens/NXControlButtonLoader.h"
#include "screens/NXControllerNode.h"
#include "screens/NXCreditsLayer.h"
#include "screens/NXCreditsNode.h"
#include "screens/NXDesktopHelpNode.h"
#include "screens/NXDisplayLayer.h"
#include "screens/NXFinishNode.h"
#include "screens/NXFinalLayer.h"
#include "screens/NXHelpNode.h"
#include "screens/NXIconNode.h"
#include "screens/NXLabelTTFLoader.h"
#include "screens/NXLevelLayer.h"
#include "screens/NXLoadingLayer.h"
#include "screens/NXMobileHelpNode.h"
#include "screens/NXOptionsNode.h"
#include "screens/NXPauseNode.h"
#include "screens/NXSettingsLayer.h"
#include "screens/NXStageNode.h"
#include "screens/NXStagesLayer.h"
#include "screens/NXStoryLayer.h"
#include "screens/NXWalkControllerNode.h"
#include "screens/NXWelcomeLayer.h"

namespace noxvale {

namespace {

constexpr const char* kLabelClassName = "GxLabelTTF";
constexpr const char* kButtonClassName = "GxControlButton";

// The loader of a document node class of the game: it makes Node with its base's properties.
template <typename Node>
gx::extension::GxNodeLoader* documentNodeLoader() {
    // The template keyword is needed because Loader is a member template of the dependent type
    // Node. Each Node must therefore declare a nested Loader template with a static loader().
    return Node::template Loader<Node>::loader();
}

}  // namespace

std::vector<NXNodeLoaderEntry>& gameNodeLoaders() {
    // Initialised once, on the first call. Each capture-less lambda and function template instance
    // converts to the entry's plain function pointer. The level editor entry casts its loader to
    // the base type so its lambda matches that pointer type.
    static std::vector<NXNodeLoaderEntry> entries{
        {"NXLeveleditorNode", [] { return static_cast<gx::extension::GxNodeLoader*>(NXLeveleditorNodeLoader::loader()); }},
        {"NXConfirmNode", &documentNodeLoader<NXConfirmNode>},
        {"NXCreditsNode", &documentNodeLoader<NXCreditsNode>},
        {"NXHelpNode", &documentNodeLoader<NXHelpNode>},
        {"NXDesktopHelpNode", &documentNodeLoader<NXDesktopHelpNode>},
        {"NXMobileHelpNode", &documentNodeLoader<NXMobileHelpNode>},
        {"NXOptionsNode", &documentNodeLoader<NXOptionsNode>},
        {"NXAboutNode", &documentNodeLoader<NXAboutNode>},
        {"NXStageNode", &documentNodeLoader<NXStageNode>},
        {"NXIconNode", &documentNodeLoader<NXIconNode>},
        {"NXControllerNode", &documentNodeLoader<NXControllerNode>},
        {"NXWalkControllerNode", &documentNodeLoader<NXWalkControllerNode>},
        {"NXFinishNode", &documentNodeLoader<NXFinishNode>},
        {"NXPauseNode", &documentNodeLoader<NXPauseNode>},
        {"NXStoryLayer", &documentNodeLoader<NXStoryLayer>},
        {"NXWelcomeLayer", &documentNodeLoader<NXWelcomeLayer>},
        {"NXSettingsLayer", &documentNodeLoader<NXSettingsLayer>},
        {"NXStagesLayer", &documentNodeLoader<NXStagesLayer>},
        {"NXLoadingLayer", &documentNodeLoader<NXLoadingLayer>},
        {"NXLevelLayer", &documentNodeLoader<NXLevelLayer>},
        {"NXCreditsLayer", &documentNodeLoader<NXCreditsLayer>},
        {"NXFinalLayer", &documentNodeLoader<NXFinalLayer>},
        {"NXDisplayLayer", &documentNodeLoader<NXDisplayLayer>},
    };
    return entries;
}

gx::extension::GxNodeLoaderLibrary* createSceneLoaderLibrary(gx::GxDictionary* messages) {
    auto* library = new gx::extension::GxNodeLoaderLibrary();
    library->registerDefaultGxNodeLoaders();
    // A registered name keeps its loader, so the engine's are taken out first.
    library->unregisterGxNodeLoader(kLabelClassName);
    // The label loader is given this scene's messages, so labels read through this library take
    // their texts from this scene's entry.
    library->registerGxNodeLoader(kLabelClassName, NXLabelTTFLoader::loader(messages));
    library->unregisterGxNodeLoader(kButtonClassName);
    library->registerGxNodeLoader(kButtonClassName, NXControlButtonLoader::loader());
    // Registered after the engine's defaults and the two swaps. By the rule above, a class name
    // already registered, or one listed twice, keeps the loader it got first.
    for (const NXNodeLoaderEntry& entry : gameNodeLoaders()) {
        library->registerGxNodeLoader(entry.className, entry.makeLoader());
    }
    // The caller owns this reference; createSceneLayer releases it when its read ends.
    return library;
}

}  // namespace noxvale
