#pragma once

#include <functional>

namespace gx {
class GxAction;
class GxScene;
}  // namespace gx

namespace noxvale {

// Builds the next scene, or gives null when it cannot be had.
using NXSceneBuilder = std::function<gx::GxScene*()>;

// Gives the built scene to the director (opaque black clear, then the cached data purged). A
// builder that gives no scene leaves the running screen in place.
void replaceRunningScene(const NXSceneBuilder& builder);

// Waits 0.1 s, then replaces the running scene with the builder's. The action keeps the builder
// and everything it captured.
gx::GxAction* createReplaceSceneAction(const NXSceneBuilder& builder);

}  // namespace noxvale
