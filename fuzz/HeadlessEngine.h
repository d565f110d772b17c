#pragma once

#include "engine/core/GxConfiguration.h"
#include "engine/gl/GxGPUInfoGathering.h"
#include "engine/scene/GxDirector.h"
#include "platform/linux/HeadlessGLContext.h"

// A small offscreen GL context made current once for the whole run, with the director and the GPU
// facts the engine's drawing code asks for. False when no context could be made.
inline bool headlessEngineReady() {
    static gx::platform::HeadlessGLContext context;
    static const bool ready = [] {
        if (!context.create(16, 16)) {
            return false;
        }
        gx::GxDirector::sharedDirector();
        gx::gatherGPUInfo(gx::GxConfiguration::sharedConfiguration());
        return true;
    }();
    return ready;
}
