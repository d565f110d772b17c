#pragma once

#include "game/NXAudioNode.h"
#include "screens/NXNodeBase.h"
#include "screens/NXScene.h"

namespace noxvale {

// The background music of the menu screens, as the audio node numbers it.
enum class NXScreenMusic : unsigned {
    none = 0,
    story = 1,
    home = 2,
    end = 4,
    final = 5,
};

// The node's scene plays the music; a node off stage has none to play it.
inline void playScreenMusic(NXNodeBase& node, NXScreenMusic music) {
    NXScene* scene = node.getScene();
    if (scene != nullptr && scene->getAudioNode() != nullptr) {
        scene->getAudioNode()->playBackgroundMusic(static_cast<unsigned>(music));
    }
}

}  // namespace noxvale
