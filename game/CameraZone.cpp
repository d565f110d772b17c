/*
 * Each time the hero begins touching the zone, its camera record goes to the play context's camera
 * observers.
 */
#include "game/CameraZone.h"

#include "game/Application.h"
#include "game/PlayContext.h"

namespace oruk::sprites {

void camera::onCharacterBegin(b2Contact*, character*) {
    context* play = application::sharedContext();
    if (play != nullptr && info() != nullptr) {
        camera_notification::notifyAll(play->cameraObservers, info());
    }
}

}  // namespace oruk::sprites
