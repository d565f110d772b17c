#pragma once

#include "engine/ui/GxControlLoaders.h"

// Reads a document's buttons so that each fires on touch up inside only, whatever events the
// document connects.
class NXControlButtonLoader : public gx::extension::GxControlButtonLoader {
public:
    static NXControlButtonLoader* loader();

protected:
    void onHandlePropTypeBlockGxControl(gx::GxNode* node, gx::GxNode* parent, const char* propertyName,
                                        gx::extension::BlockGxControlData* block,
                                        gx::extension::GuiReader* reader) override;
};
