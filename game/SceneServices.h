#pragma once

namespace gx {
class GxNode;
}
namespace noxvale {
class NXAudioNode;
}

namespace oruk {

// What the game asks of the screen it plays in: the audio node through which everything in the
// screen plays, and the pause of the whole game. The screens' scene offers it, so the game finds
// its screen without knowing the screens.
class scene_services {
public:
    virtual noxvale::NXAudioNode* getAudioNode() = 0;
    virtual void setPaused(bool paused) = 0;

    // The services of the node or of its nearest ancestor that offers them; null when none does.
    static scene_services* enclosing(gx::GxNode* node);

protected:
    ~scene_services() = default;
};

}  // namespace oruk
