#pragma once

#include "game/Character.h"
#include "game/CountedListener.h"
#include "game/NXAudioNode.h"
#include "levels/LVCustomInfo.h"

namespace oruk::sprites {

// A collectable: an atom, or a molecule when its info says "once". The hero's first touch collects
// it for this play of the stage, plays its sound, tells the item observers and plays its end animation.
class item : public commons::sprite::counted<14, LVItemInfo, character> {
public:
    static constexpr int kMoleculeEffect = 0;  // "/General/molecule"
    static constexpr int kAtomEffect = 1;      // "/General/atoms"
    static constexpr const char* kAtomPitchParameter = "Atompitch";
    // Played from the item's own sheet document once it is collected; authored to make it disappear.
    static constexpr const char* kAtomEndAnimation = "atomend";
    static constexpr const char* kMoleculeEndAnimation = "moleculeend";

    // Shown only while not collected in this play of the stage.
    void postInit() override;
    bool isMolecule();

protected:
    void onCharacterEnter(b2Contact* contact, character* hero) override;
    virtual void playCollectEffect(int effect, const noxvale::NXAudioNode::Parameters& parameters);
};

}  // namespace oruk::sprites
