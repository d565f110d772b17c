#pragma once

#include <vector>

namespace gx {
class GxDictionary;
}

namespace gx::extension {
class GxNodeLoader;
class GxNodeLoaderLibrary;
}  // namespace gx::extension

namespace noxvale {

// One of the game's document node classes: its document class name and its loader's maker.
struct NXNodeLoaderEntry {
    const char* className;
    gx::extension::GxNodeLoader* (*makeLoader)();
};

// The game's document node classes, in the order they are registered after the engine's loaders.
// Each screen's node classes are added here where the screen is built.
std::vector<NXNodeLoaderEntry>& gameNodeLoaders();

// A new library (the caller owns it) for reading one scene's documents: the engine's loaders,
// the game's labels with the scene's messages in place of the engine's labels, the game's
// buttons in place of the engine's, then the game's document node classes.
gx::extension::GxNodeLoaderLibrary* createSceneLoaderLibrary(gx::GxDictionary* messages);

}  // namespace noxvale
