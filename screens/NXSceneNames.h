/*
 * Binds each screen layer class to the scenes dictionary entry its scene reads. NXSceneManager<T>
 * looks up these NXSceneName specialisations, and using the manager with a class that has none
 * here fails to compile.
 */
#pragma once

#include "screens/NXSceneManager.h"

namespace noxvale {

// Declarations suffice: the classes appear only as template arguments.
class NXStoryLayer;
class NXWelcomeLayer;
class NXSettingsLayer;
class NXStagesLayer;
class NXLoadingLayer;
class NXLevelLayer;
class NXCreditsLayer;
class NXFinalLayer;
class NXDisplayLayer;

// The scene each screen layer class is built in: the entry of the scenes dictionary it reads.
template <>
struct NXSceneName<NXStoryLayer> {
    // The key of the entry under "scenes". The document path comes from the entry's "filename"
    // value, not from this name.
    static constexpr const char* kName = "story";
};
template <>
struct NXSceneName<NXWelcomeLayer> {
    static constexpr const char* kName = "welcome";
};
template <>
struct NXSceneName<NXSettingsLayer> {
    static constexpr const char* kName = "settings";
};
template <>
struct NXSceneName<NXStagesLayer> {
    static constexpr const char* kName = "stages";
};
template <>
struct NXSceneName<NXLoadingLayer> {
    static constexpr const char* kName = "loading";
};
template <>
struct NXSceneName<NXLevelLayer> {
    static constexpr const char* kName = "level";
};
template <>
struct NXSceneName<NXCreditsLayer> {
    static constexpr const char* kName = "credits";
};
template <>
struct NXSceneName<NXFinalLayer> {
    static constexpr const char* kName = "final";
};
template <>
struct NXSceneName<NXDisplayLayer> {
    static constexpr const char* kName = "display";
};

}  // namespace noxvale
