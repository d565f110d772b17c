#pragma once

#include "engine/core/GxArray.h"
#include "engine/scene/GxLayer.h"
#include "engine/scene/GxScene.h"
#include "screens/NXScene.h"
#include "screens/NXSceneChange.h"

#include <functional>

namespace gx {
class GxAction;
}

namespace noxvale {

// The scene name of a screen layer class; specialised once per screen (see NXSceneNames.h).
template <typename T>
struct NXSceneName;

// Scene changes to the screen whose layer class is T. Every change waits 0.1 s, then builds the
// whole scene, lets the caller's setup prepare its layer and hands the scene to the director. A
// scene that cannot be built (no entry, no document, a bad document) leaves the current screen.
// The forms without a setup prepare nothing and need only T's scene name.
template <typename T>
class NXSceneManager {
public:
    using Setup = std::function<void(T*)>;

    // Null (logged) when the scene cannot be built.
    static NXScene* createScene() { return NXScene::create(NXSceneName<T>::kName); }

    static gx::GxScene* buildScene() { return createScene(); }
    // The setup gets the scene's layer, a T; an empty setup throws std::bad_function_call. Null,
    // with no setup run, when the scene cannot be built or its document's root is not a T.
    static gx::GxScene* buildScene(const Setup& setup) {
        NXScene* scene = NXScene::create(NXSceneName<T>::kName,
                                         [](gx::GxLayer* layer) { return dynamic_cast<T*>(layer) != nullptr; });
        if (scene == nullptr) {
            return nullptr;
        }
        // Fresh from the build, before any sort: child 0 is the audio node, child 1 the layer.
        gx::GxArray* children = scene->getChildren();
        gx::GxObject* layer = children != nullptr && children->count() > 1 ? children->objectAtIndex(1) : nullptr;
        setup(dynamic_cast<T*>(layer));
        return scene;
    }

    static void replaceScene() { replaceRunningScene([] { return buildScene(); }); }
    static void replaceScene(const Setup& setup) {
        replaceRunningScene([setup] { return buildScene(setup); });
    }

    static gx::GxAction* replaceSceneAction() {
        return createReplaceSceneAction([] { return buildScene(); });
    }
    static gx::GxAction* replaceSceneAction(const Setup& setup) {
        return createReplaceSceneAction([setup] { return buildScene(setup); });
    }

    static NXSceneBuilder sceneBuilder() {
        return [] { return buildScene(); };
    }
    static NXSceneBuilder sceneBuilder(const Setup& setup) {
        return [setup] { return buildScene(setup); };
    }
};

}  // namespace noxvale
