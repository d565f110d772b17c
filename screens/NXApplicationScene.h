#pragma once

#include "engine/scene/GxScene.h"

namespace oruk {
class application;
}

// The first scene the director runs: once on stage it switches to the story screen when the
// device model is known, else to the display-quality choice.
class NXApplicationScene : public gx::GxScene {
public:
    // Makes this scene the application's first one.
    static void registerAsFirstScene(oruk::application& application);
    // Initialised, with one reference for the caller; null when it cannot be made, or when the scenes
    // file cannot be read (a resource failure, told).
    static NXApplicationScene* createFirstScene();

    void onEnter() override;
    void showFirstScene();
};
