/*
 * Collects items on the hero's first touch. The play context decides whether an item is new and
 * records it; the item then plays its sound, notifies the item observers and starts its end
 * animation.
 */
#include "game/Item.h"

#include "game/Application.h"
#include "game/PlayContext.h"

namespace oruk::sprites {

void item::postInit() {
    GameSpriteBase::postInit();
    context* play = application::sharedContext();
    // Without a play context every item is shown.
    setVisible(play == nullptr || play->isNewItem(isMolecule(), uniqueName()));
}

bool item::isMolecule() {
    return info() != nullptr && info()->once;
}

void item::onCharacterEnter(b2Contact*, character*) {
    context* play = application::sharedContext();
    const bool molecule = isMolecule();
    // A repeat touch, or no play context, collects nothing.
    if (play == nullptr || !play->isNewItem(molecule, uniqueName())) {
        return;
    }
    unsigned total = 0;
    const float ratio = play->collectItem(molecule, uniqueName(), total);
    noxvale::NXAudioNode::Parameters parameters;
    if (!molecule) {
        // Only atoms pass the collection ratio, as pitch; molecules play with no parameters.
        parameters[kAtomPitchParameter] = ratio;
    }
    playCollectEffect(molecule ? kMoleculeEffect : kAtomEffect, parameters);
    item_notification::notifyAll(play->itemObservers, molecule, total);
    prepareAnimationNamed(molecule ? kMoleculeEndAnimation : kAtomEndAnimation, shSceneName());
    playAnimation();
}

void item::playCollectEffect(int effect, const noxvale::NXAudioNode::Parameters& parameters) {
    if (noxvale::NXAudioNode* audio = getAudioNode()) {
        audio->playEvent(effect, parameters);
    }
}

}  // namespace oruk::sprites
