#pragma once

#include "engine/scene/GxScene.h"
#include "game/SceneServices.h"

#include <functional>
#include <string>

namespace gx {
class GxLayer;
}

namespace noxvale {

class NXAudioNode;

// One screen of the game: the root layer of the screen's UI document, and beside it the audio
// node through which the screen and everything in it plays. It also pauses and resumes the whole
// game when the application leaves or re-enters the foreground.
class NXScene : public gx::GxScene, public oruk::scene_services {
public:
    static constexpr int kAudioNodeZOrder = 100;
    static constexpr float kDesignWidth = 480.0f;
    static constexpr float kDesignHeight = 320.0f;

    // Whether a document's root layer is of the class the screen expects.
    using LayerTest = std::function<bool(gx::GxLayer*)>;

    // The scene named `name` ("story", "welcome", ...), built completely; null (logged) when its
    // entry, messages or document cannot be had, or when the layer fails the screen's test. A scene
    // that is not built changes nothing.
    static NXScene* create(const std::string& name);
    static NXScene* create(const std::string& name, const LayerTest& isScreenLayer);
    ~NXScene() override;

    virtual bool isPaused() { return paused_; }
    // Pausing mutes and pauses the sound, stops the level and, half a second later, the director;
    // resuming undoes it, music and effects as the user's switches were at the pause.
    void setPaused(bool paused) override;
    NXAudioNode* getAudioNode() override { return audioNode_; }
    // True only when the document's root layer was read and added.
    virtual bool init(const std::string& name);
    bool init(const std::string& name, const LayerTest& isScreenLayer);
    using gx::GxScene::init;

private:
    bool paused_ = false;
    NXAudioNode* audioNode_ = nullptr;  // retained
};

// The design resolution policy for a frame: the whole 480 × 320 design shows, scaled to fill a 3:2
// frame and centred in a frame of another shape, with equal bands on both sides.
int designResolutionPolicy(float frameWidth, float frameHeight);

// The root layer of the scene's document, built with the game's loaders: null (logged) when the
// scenes dictionary has no entry for the name, the entry no messages, or the document is missing,
// bad or has no game layer at its root. The caller owns one reference to the layer.
gx::GxLayer* createSceneLayer(const std::string& name);

}  // namespace noxvale
