#pragma once

#include "game/NXEventListeners.h"
#include "screens/NXLoadingLayerBase.h"
#include "screens/NXLoadingSetup.h"
#include "screens/NXSceneChange.h"

namespace gx {
class GxScene;
}

namespace noxvale {

// The screen between a stage's tile (or a restart) and the stage: it shows its wait label, builds
// the next scene 0.1 s after it comes on stage, then either waits for its button (or the validate
// pad button) with the help on screen, or goes on at once. A scene that cannot be built leads back
// to the stages screen.
class NXLoadingLayer : public NXLoadingLayerBase, public NXKeyboardListener, public NXLoadingSetup {
public:
    ~NXLoadingLayer() override;

    // Goes on to the built scene.
    gx::GxAction* createPressButtonAction(unsigned int controlEvent) override;
    virtual bool isHelpShown() { return helpShown_; }
    // The help and its background show exactly when the help is shown; the help of the device
    // kind, the other hidden.
    void setHelpShown(bool shown) override;
    virtual NXSceneBuilder getSceneBuilder() { return sceneBuilder_; }
    void setSceneBuilder(NXSceneBuilder builder) override;
    virtual gx::GxScene* getLoadedScene() { return loadedScene_; }
    // Holds the scene, shows the ready or the wait label, and enables the button; without the help
    // the button is pressed at once.
    virtual void setLoadedScene(gx::GxScene* scene);

    void onKeyValidate(bool pressed) override;
    void onKeyBack(bool) override {}
    void onEnterBefore() override;

private:
    // The builder's scene is held; without one, the player goes back to the stages screen.
    void buildNextScene();

    bool helpShown_ = false;
    NXSceneBuilder sceneBuilder_;
    gx::GxScene* loadedScene_ = nullptr;  // retained
};

}  // namespace noxvale
