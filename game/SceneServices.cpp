/*
 * Climbs from the node through its parents and returns the first one that dynamic_cast shows to be
 * a scene_services.
 */
#include "game/SceneServices.h"

#include "engine/scene/GxNode.h"

namespace oruk {

scene_services* scene_services::enclosing(gx::GxNode* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (auto* services = dynamic_cast<scene_services*>(node)) {
            return services;
        }
    }
    return nullptr;
}

}  // namespace oruk
