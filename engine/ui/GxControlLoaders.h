/*
 * Declares the loaders that turn GUI document property records into control and button settings.
 * They override only the GxNodeLoader handlers for the property types they claim and leave reading
 * and dispatch to the base class.
 */
#pragma once

#include "engine/ui/GxNodeLoader.h"

namespace gx::extension {

// Base of control loaders: makes no node itself; enables, selects and registers the "gxControl"
// target and selector.
class GxControlLoader : public GxNodeLoader {
public:
    // Claims "enabled" and "selected"; every other boolean name falls through to GxNodeLoader.
    void onHandlePropTypeCheck(GxNode* node, GxNode* parent, const char* propertyName, bool check,
                               GuiReader* reader) override;
    // Claims only "gxControl"; other names are logged, never passed to the base class.
    void onHandlePropTypeBlockGxControl(GxNode* node, GxNode* parent, const char* propertyName,
                                        BlockGxControlData* block, GuiReader* reader) override;
};

// Push buttons with per-state titles, title fonts, colours and backgrounds; "|1", "|2" and "|3"
// name the normal, highlighted and disabled states.
class GxControlButtonLoader : public GxControlLoader {
public:
    // Hands out a loader through autoreleasedLoader, the same way GxNodeLoader::loader does.
    static GxControlButtonLoader* loader() { return autoreleasedLoader<GxControlButtonLoader>(); }
    // Overrides creation so the nodes this loader handles are GxControlButton instances, which its
    // handlers cast to.
    GxNode* createGxNode(GxNode* parent, GuiReader* reader) override;
    void onHandlePropTypeCheck(GxNode* node, GxNode* parent, const char* propertyName, bool check,
                               GuiReader* reader) override;
    void onHandlePropTypeString(GxNode* node, GxNode* parent, const char* propertyName, const char* text,
                                GuiReader* reader) override;
    void onHandlePropTypeFontTTF(GxNode* node, GxNode* parent, const char* propertyName, const char* fontName,
                                 GuiReader* reader) override;
    void onHandlePropTypeFloatScale(GxNode* node, GxNode* parent, const char* propertyName, float value,
                                    GuiReader* reader) override;
    void onHandlePropTypePoint(GxNode* node, GxNode* parent, const char* propertyName, const GxPoint& point,
                               GuiReader* reader) override;
    void onHandlePropTypeSize(GxNode* node, GxNode* parent, const char* propertyName, const GxSize& size,
                              GuiReader* reader) override;
    void onHandlePropTypeSpriteFrame(GxNode* node, GxNode* parent, const char* propertyName,
                                     GxSpriteFrame* spriteFrame, GuiReader* reader) override;
    void onHandlePropTypeColor3(GxNode* node, GxNode* parent, const char* propertyName, const gxColor3B& color,
                                GuiReader* reader) override;
};

}  // namespace gx::extension
