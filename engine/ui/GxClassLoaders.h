/*
 * Declares the loaders a GuiReader uses to build nodes. Each loader's createGxNode makes a node
 * from its parent and the reader, and typed onHandlePropType* overrides apply decoded property
 * values to a given node. Every handler receives the target node, its parent, the property name,
 * the value and the reader, and none of the classes declares a data member, so no state is kept
 * between calls. Three loaders derive from GxLayerLoader and inherit its boolean handler; the rest
 * derive straight from GxNodeLoader or, for menu items, from GxMenuItemLoader.
 */
#pragma once

#include "engine/ui/GxNodeLoader.h"

// The engine's class loaders: each makes its node class and handles that class's property names,
// passing every other name to its base.
namespace gx::extension {

// Base of the colour, gradient and menu loaders below, which inherit its onHandlePropTypeCheck
// override as well as its node-making code.
class GxLayerLoader : public GxNodeLoader {
public:
    // Each class declares its own static loader() with itself as the template argument, so
    // X::loader() yields an X; a subclass without one would find its base's loader() by name
    // lookup and get the base type.
    static GxLayerLoader* loader() { return autoreleasedLoader<GxLayerLoader>(); }
    // Builds the node for this loader; the parent and reader are passed in by the caller, not
    // stored.
    GxNode* createGxNode(GxNode* parent, GuiReader* reader) override;
    // Boolean-property handler; because the three layer subclasses do not override it, their
    // boolean properties reach this override before GxNodeLoader's.
    void onHandlePropTypeCheck(GxNode* node, GxNode* parent, const char* propertyName, bool check,
                               GuiReader* reader) override;
};

// Adds colour, byte and blend-function handling on top of GxLayerLoader; names it does not handle
// go first to GxLayerLoader, then to GxNodeLoader.
class GxLayerColorLoader : public GxLayerLoader {
public:
    static GxLayerColorLoader* loader() { return autoreleasedLoader<GxLayerColorLoader>(); }
    GxNode* createGxNode(GxNode* parent, GuiReader* reader) override;
    // The Color3, Byte and BlendFunc trio recurs in six loaders in this file, each declaring its
    // own override rather than sharing one through inheritance.
    void onHandlePropTypeColor3(GxNode* node, GxNode* parent, const char* propertyName, const gxColor3B& color,
                                GuiReader* reader) override;
    void onHandlePropTypeByte(GxNode* node, GxNode* parent, const char* propertyName, unsigned char value,
                              GuiReader* reader) override;
    void onHandlePropTypeBlendFunc(GxNode* node, GxNode* parent, const char* propertyName,
                                   const gxBlendFunc& blendFunc, GuiReader* reader) override;
};

// Derives from GxLayerLoader, not from GxLayerColorLoader, so its colour, byte and blend overrides
// are separate from that loader's and a change to one does not reach the other.
class GxLayerGradientLoader : public GxLayerLoader {
public:
    static GxLayerGradientLoader* loader() { return autoreleasedLoader<GxLayerGradientLoader>(); }
    GxNode* createGxNode(GxNode* parent, GuiReader* reader) override;
    void onHandlePropTypeColor3(GxNode* node, GxNode* parent, const char* propertyName, const gxColor3B& color,
                                GuiReader* reader) override;
    void onHandlePropTypeByte(GxNode* node, GxNode* parent, const char* propertyName, unsigned char value,
                              GuiReader* reader) override;
    void onHandlePropTypeBlendFunc(GxNode* node, GxNode* parent, const char* propertyName,
                                   const gxBlendFunc& blendFunc, GuiReader* reader) override;
    // Point handling is what this loader adds beyond the colour layer's set.
    void onHandlePropTypePoint(GxNode* node, GxNode* parent, const char* propertyName, const GxPoint& point,
                               GuiReader* reader) override;
};

// Overrides only createGxNode, so every property of a menu goes through GxLayerLoader's boolean
// handler or GxNodeLoader's handlers.
class GxMenuLoader : public GxLayerLoader {
public:
    static GxMenuLoader* loader() { return autoreleasedLoader<GxMenuLoader>(); }
    GxNode* createGxNode(GxNode* parent, GuiReader* reader) override;
};

// Derives straight from GxNodeLoader, so unlike the layer loaders it does not inherit
// GxLayerLoader's boolean handler.
class GxSpriteLoader : public GxNodeLoader {
public:
    static GxSpriteLoader* loader() { return autoreleasedLoader<GxSpriteLoader>(); }
    GxNode* createGxNode(GxNode* parent, GuiReader* reader) override;
    // The sprite frame arrives as a raw pointer rather than by value or reference.
    void onHandlePropTypeSpriteFrame(GxNode* node, GxNode* parent, const char* propertyName,
                                     GxSpriteFrame* spriteFrame, GuiReader* reader) override;
    // Flip arrives as a pointer to bools rather than a single bool; how many are read is up to the
    // override's body.
    void onHandlePropTypeFlip(GxNode* node, GxNode* parent, const char* propertyName, const bool* flip,
                              GuiReader* reader) override;
    void onHandlePropTypeColor3(GxNode* node, GxNode* parent, const char* propertyName, const gxColor3B& color,
                                GuiReader* reader) override;
    void onHandlePropTypeByte(GxNode* node, GxNode* parent, const char* propertyName, unsigned char value,
                              GuiReader* reader) override;
    void onHandlePropTypeBlendFunc(GxNode* node, GxNode* parent, const char* propertyName,
                                   const gxBlendFunc& blendFunc, GuiReader* reader) override;
};

// Font file and text are both passed as const char*, so which property a string is depends on
// which handler the reader calls, not on the value's type.
class GxLabelBMFontLoader : public GxNodeLoader {
public:
    static GxLabelBMFontLoader* loader() { return autoreleasedLoader<GxLabelBMFontLoader>(); }
    GxNode* createGxNode(GxNode* parent, GuiReader* reader) override;
    void onHandlePropTypeColor3(GxNode* node, GxNode* parent, const char* propertyName, const gxColor3B& color,
                                GuiReader* reader) override;
    void onHandlePropTypeByte(GxNode* node, GxNode* parent, const char* propertyName, unsigned char value,
                              GuiReader* reader) override;
    void onHandlePropTypeBlendFunc(GxNode* node, GxNode* parent, const char* propertyName,
                                   const gxBlendFunc& blendFunc, GuiReader* reader) override;
    void onHandlePropTypeFntFile(GxNode* node, GxNode* parent, const char* propertyName, const char* fntFile,
                                 GuiReader* reader) override;
    void onHandlePropTypeText(GxNode* node, GxNode* parent, const char* propertyName, const char* text,
                              GuiReader* reader) override;
};

// Declares eight property handlers, as many as the particle loader and more than any other loader
// here.
class GxLabelTTFLoader : public GxNodeLoader {
public:
    static GxLabelTTFLoader* loader() { return autoreleasedLoader<GxLabelTTFLoader>(); }
    GxNode* createGxNode(GxNode* parent, GuiReader* reader) override;
    void onHandlePropTypeColor3(GxNode* node, GxNode* parent, const char* propertyName, const gxColor3B& color,
                                GuiReader* reader) override;
    void onHandlePropTypeByte(GxNode* node, GxNode* parent, const char* propertyName, unsigned char value,
                              GuiReader* reader) override;
    void onHandlePropTypeBlendFunc(GxNode* node, GxNode* parent, const char* propertyName,
                                   const gxBlendFunc& blendFunc, GuiReader* reader) override;
    void onHandlePropTypeFontTTF(GxNode* node, GxNode* parent, const char* propertyName, const char* fontName,
                                 GuiReader* reader) override;
    void onHandlePropTypeText(GxNode* node, GxNode* parent, const char* propertyName, const char* text,
                              GuiReader* reader) override;
    // FloatScale and IntegerLabeled are handler types distinct from plain Float and Integer, so a
    // value routed to one is not seen by the other.
    void onHandlePropTypeFloatScale(GxNode* node, GxNode* parent, const char* propertyName, float value,
                                    GuiReader* reader) override;
    void onHandlePropTypeIntegerLabeled(GxNode* node, GxNode* parent, const char* propertyName, int value,
                                        GuiReader* reader) override;
    void onHandlePropTypeSize(GxNode* node, GxNode* parent, const char* propertyName, const GxSize& size,
                              GuiReader* reader) override;
};

// Combines the sprite-frame handler with size and float handlers next to the shared colour, byte
// and blend trio.
class GxScale9SpriteLoader : public GxNodeLoader {
public:
    static GxScale9SpriteLoader* loader() { return autoreleasedLoader<GxScale9SpriteLoader>(); }
    GxNode* createGxNode(GxNode* parent, GuiReader* reader) override;
    void onHandlePropTypeSpriteFrame(GxNode* node, GxNode* parent, const char* propertyName,
                                     GxSpriteFrame* spriteFrame, GuiReader* reader) override;
    void onHandlePropTypeColor3(GxNode* node, GxNode* parent, const char* propertyName, const gxColor3B& color,
                                GuiReader* reader) override;
    void onHandlePropTypeByte(GxNode* node, GxNode* parent, const char* propertyName, unsigned char value,
                              GuiReader* reader) override;
    void onHandlePropTypeBlendFunc(GxNode* node, GxNode* parent, const char* propertyName,
                                   const gxBlendFunc& blendFunc, GuiReader* reader) override;
    void onHandlePropTypeSize(GxNode* node, GxNode* parent, const char* propertyName, const GxSize& size,
                              GuiReader* reader) override;
    void onHandlePropTypeFloat(GxNode* node, GxNode* parent, const char* propertyName, float value,
                               GuiReader* reader) override;
};

// Besides size, boolean, float and labelled-integer handlers, it accepts a GuiFile property whose
// value is already a built GxNode.
class GxScrollViewLoader : public GxNodeLoader {
public:
    static GxScrollViewLoader* loader() { return autoreleasedLoader<GxScrollViewLoader>(); }
    GxNode* createGxNode(GxNode* parent, GuiReader* reader) override;
    void onHandlePropTypeSize(GxNode* node, GxNode* parent, const char* propertyName, const GxSize& size,
                              GuiReader* reader) override;
    void onHandlePropTypeCheck(GxNode* node, GxNode* parent, const char* propertyName, bool check,
                               GuiReader* reader) override;
    // The GuiFile value is a node the reader has already built, not a file name.
    void onHandlePropTypeGuiFile(GxNode* node, GxNode* parent, const char* propertyName, GxNode* guiFileNode,
                                 GuiReader* reader) override;
    void onHandlePropTypeFloat(GxNode* node, GxNode* parent, const char* propertyName, float value,
                               GuiReader* reader) override;
    void onHandlePropTypeIntegerLabeled(GxNode* node, GxNode* parent, const char* propertyName, int value,
                                        GuiReader* reader) override;
};

// Handles one property type only: GuiFile, which again delivers a built node.
class GuiFileLoader : public GxNodeLoader {
public:
    static GuiFileLoader* loader() { return autoreleasedLoader<GuiFileLoader>(); }
    GxNode* createGxNode(GxNode* parent, GuiReader* reader) override;
    void onHandlePropTypeGuiFile(GxNode* node, GxNode* parent, const char* propertyName, GxNode* guiFileNode,
                                 GuiReader* reader) override;
};

// Base of menu-item loaders: makes no node itself.
class GxMenuItemLoader : public GxNodeLoader {
public:
    // Block properties arrive as a BlockData pointer; this override and the boolean one below are
    // inherited by every subclass, such as GxMenuItemImageLoader.
    void onHandlePropTypeBlock(GxNode* node, GxNode* parent, const char* propertyName, BlockData* block,
                               GuiReader* reader) override;
    void onHandlePropTypeCheck(GxNode* node, GxNode* parent, const char* propertyName, bool check,
                               GuiReader* reader) override;
};

// Adds node creation and sprite-frame handling; block and boolean properties come from
// GxMenuItemLoader.
class GxMenuItemImageLoader : public GxMenuItemLoader {
public:
    static GxMenuItemImageLoader* loader() { return autoreleasedLoader<GxMenuItemImageLoader>(); }
    GxNode* createGxNode(GxNode* parent, GuiReader* reader) override;
    void onHandlePropTypeSpriteFrame(GxNode* node, GxNode* parent, const char* propertyName,
                                     GxSpriteFrame* spriteFrame, GuiReader* reader) override;
};

// The particle loader takes the widest spread of value types here: labelled and plain integers,
// points, floats, value-with-variance arrays, blend function and texture.
class GxParticleSystemQuadLoader : public GxNodeLoader {
public:
    static GxParticleSystemQuadLoader* loader() { return autoreleasedLoader<GxParticleSystemQuadLoader>(); }
    GxNode* createGxNode(GxNode* parent, GuiReader* reader) override;
    void onHandlePropTypeIntegerLabeled(GxNode* node, GxNode* parent, const char* propertyName, int value,
                                        GuiReader* reader) override;
    void onHandlePropTypePoint(GxNode* node, GxNode* parent, const char* propertyName, const GxPoint& point,
                               GuiReader* reader) override;
    void onHandlePropTypeFloat(GxNode* node, GxNode* parent, const char* propertyName, float value,
                               GuiReader* reader) override;
    void onHandlePropTypeInteger(GxNode* node, GxNode* parent, const char* propertyName, int value,
                                 GuiReader* reader) override;
    // The float and colour variance handlers get pointers named as value-and-variance pairs
    // instead of single values.
    void onHandlePropTypeFloatVar(GxNode* node, GxNode* parent, const char* propertyName,
                                  const float* valueAndVariance, GuiReader* reader) override;
    void onHandlePropTypeColor4FVar(GxNode* node, GxNode* parent, const char* propertyName,
                                    const gxColor4F* colorAndVariance, GuiReader* reader) override;
    void onHandlePropTypeBlendFunc(GxNode* node, GxNode* parent, const char* propertyName,
                                   const gxBlendFunc& blendFunc, GuiReader* reader) override;
    // The texture arrives as a raw pointer, like the sprite frames above.
    void onHandlePropTypeTexture(GxNode* node, GxNode* parent, const char* propertyName, GxTexture2D* texture,
                                 GuiReader* reader) override;
};

}  // namespace gx::extension
