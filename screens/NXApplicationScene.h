#pragma once

#include "engine/scene/GxScene.h"

// The first scene the director runs: once on stage it switches to the story screen when the
// device model is known, else to the display-quality choice.
class NXApplicationScene : public gx::GxScene {
public:
    void onEnter() override;
    void showFirstScene();
};
