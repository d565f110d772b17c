#pragma once

#include "engine/ui/GxClassLoaders.h"

namespace noxvale {

// The level screen's document record of the stage: creating its node builds the whole stage, so a
// stage that cannot be built gives no node.
class NXLeveleditorNodeLoader : public gx::extension::GxLayerLoader {
public:
    static NXLeveleditorNodeLoader* loader() {
        return gx::extension::autoreleasedLoader<NXLeveleditorNodeLoader>();
    }
    gx::GxNode* createGxNode(gx::GxNode* parent, gx::extension::GuiReader* reader) override;
};

}  // namespace noxvale
