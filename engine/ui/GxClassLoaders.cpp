/*
 * Implements the loaders that create each built-in node class of a UI document and apply its typed
 * properties by name. For each property, the loader's handler for that value type compares the
 * name with the names its class knows and calls the matching setter. A name it does not know
 * either goes to a base loader's handler, for properties all nodes share, or is reported through
 * unexpectedProperty. Colour and opacity go through two shared helpers that work on any node with
 * the colour interface, so several loaders share one path for them.
 */
#include "engine/ui/GxClassLoaders.h"

#include "engine/content/GxLabelBMFont.h"
#include "engine/content/GxLabelTTF.h"
#include "engine/content/GxMenu.h"
#include "engine/content/GxMenuItemImage.h"
#include "engine/content/GxParticleSystemQuad.h"
#include "engine/content/GxSprite.h"
#include "engine/scene/GxLayer.h"
#include "engine/scene/GxLayerColor.h"
#include "engine/scene/GxLayerGradient.h"
#include "engine/scene/GxRGBAProtocol.h"
#include "engine/ui/GuiFile.h"
#include "engine/ui/GxScale9Sprite.h"
#include "engine/ui/GxScrollView.h"

#include <string>

namespace gx::extension {

namespace {

// Compares the characters, so it matches wherever the property name is stored; it builds a
// temporary string on each call.
bool named(const char* propertyName, const char* name) { return std::string(propertyName) == name; }

// "color" and "opacity" of every coloured node class.
bool handleColour(GxNode* node, const char* propertyName, const gxColor3B& color) {
    // The cast is checked, so for a node class without the colour interface the helper returns
    // false and its loader reports the property as unexpected.
    auto* coloured = dynamic_cast<GxRGBAProtocol*>(node);
    if (coloured == nullptr || !named(propertyName, "color")) {
        return false;
    }
    coloured->setColor(color);
    return true;
}

// Same rule as the colour helper: it returns false for a node without the colour interface or for
// any name but "opacity", and the caller then reports the property.
bool handleOpacity(GxNode* node, const char* propertyName, unsigned char opacity) {
    auto* coloured = dynamic_cast<GxRGBAProtocol*>(node);
    if (coloured == nullptr || !named(propertyName, "opacity")) {
        return false;
    }
    coloured->setOpacity(opacity);
    return true;
}

}  // namespace

// Ignores the parent and the reader; a fresh layer comes from the engine's create.
GxNode* GxLayerLoader::createGxNode(GxNode*, GuiReader*) { return GxLayer::create(); }

void GxLayerLoader::onHandlePropTypeCheck(GxNode* node, GxNode* parent, const char* propertyName, bool check,
                                          GuiReader* reader) {
    auto* layer = static_cast<GxLayer*>(node);
    // Any boolean property that is not one of the layer switches falls through to the generic node
    // loader below.
    if (named(propertyName, "isTouchEnabled")) {
        layer->setTouchEnabled(check);
    } else if (named(propertyName, "isAccelerometerEnabled")) {
        layer->setAccelerometerEnabled(check);
    } else if (named(propertyName, "isMouseEnabled") || named(propertyName, "isKeyboardEnabled")) {
        // Designer switches with no meaning on this platform.
    } else {
        GxNodeLoader::onHandlePropTypeCheck(node, parent, propertyName, check, reader);
    }
}

GxNode* GxLayerColorLoader::createGxNode(GxNode*, GuiReader*) { return GxLayerColor::create(); }

void GxLayerColorLoader::onHandlePropTypeColor3(GxNode* node, GxNode*, const char* propertyName,
                                                const gxColor3B& color, GuiReader*) {
    // A colour layer takes only "color" here. Any other colour name, even one another class
    // accepts, is reported as unexpected.
    if (!handleColour(node, propertyName, color)) {
        unexpectedProperty(propertyName);
    }
}

// Among byte properties a colour layer knows only "opacity", through the shared helper.
void GxLayerColorLoader::onHandlePropTypeByte(GxNode* node, GxNode*, const char* propertyName, unsigned char value,
                                              GuiReader*) {
    if (!handleOpacity(node, propertyName, value)) {
        unexpectedProperty(propertyName);
    }
}

void GxLayerColorLoader::onHandlePropTypeBlendFunc(GxNode* node, GxNode*, const char* propertyName,
                                                   const gxBlendFunc& blendFunc, GuiReader*) {
    // The static cast relies on the node being a colour layer.
    if (named(propertyName, "blendFunc")) {
        static_cast<GxLayerColor*>(node)->setBlendFunc(blendFunc);
    } else {
        unexpectedProperty(propertyName);
    }
}

GxNode* GxLayerGradientLoader::createGxNode(GxNode*, GuiReader*) { return GxLayerGradient::create(); }

void GxLayerGradientLoader::onHandlePropTypeColor3(GxNode* node, GxNode*, const char* propertyName,
                                                   const gxColor3B& color, GuiReader*) {
    // A gradient's colour comes as two ends. The single "color" of a plain colour layer is not
    // accepted by this handler.
    auto* gradient = static_cast<GxLayerGradient*>(node);
    if (named(propertyName, "startColor")) {
        gradient->setStartColor(color);
    } else if (named(propertyName, "endColor")) {
        gradient->setEndColor(color);
    } else {
        unexpectedProperty(propertyName);
    }
}

void GxLayerGradientLoader::onHandlePropTypeByte(GxNode* node, GxNode*, const char* propertyName,
                                                 unsigned char value, GuiReader*) {
    auto* gradient = static_cast<GxLayerGradient*>(node);
    // Each end has its own opacity, given as a byte from 0 to 255.
    if (named(propertyName, "startOpacity")) {
        gradient->setStartOpacity(value);
    } else if (named(propertyName, "endOpacity")) {
        gradient->setEndOpacity(value);
    } else {
        unexpectedProperty(propertyName);
    }
}

void GxLayerGradientLoader::onHandlePropTypeBlendFunc(GxNode* node, GxNode*, const char* propertyName,
                                                      const gxBlendFunc& blendFunc, GuiReader*) {
    if (named(propertyName, "blendFunc")) {
        static_cast<GxLayerColor*>(node)->setBlendFunc(blendFunc);
    } else {
        unexpectedProperty(propertyName);
    }
}

void GxLayerGradientLoader::onHandlePropTypePoint(GxNode* node, GxNode* parent, const char* propertyName,
                                                  const GxPoint& point, GuiReader* reader) {
    // The gradient direction arrives as a point; any other point property goes to the layer
    // loader's handler.
    if (named(propertyName, "vector")) {
        static_cast<GxLayerGradient*>(node)->setVector(point);
    } else {
        GxLayerLoader::onHandlePropTypePoint(node, parent, propertyName, point, reader);
    }
}

GxNode* GxMenuLoader::createGxNode(GxNode*, GuiReader*) { return GxMenu::create(); }

GxNode* GxSpriteLoader::createGxNode(GxNode*, GuiReader*) { return GxSprite::create(); }

void GxSpriteLoader::onHandlePropTypeSpriteFrame(GxNode* node, GxNode*, const char* propertyName,
                                                 GxSpriteFrame* spriteFrame, GuiReader*) {
    // A displayFrame with a null frame is accepted but leaves the sprite's current frame; only an
    // unknown name is reported.
    if (!named(propertyName, "displayFrame")) {
        unexpectedProperty(propertyName);
    } else if (spriteFrame != nullptr) {
        static_cast<GxSprite*>(node)->setDisplayFrame(spriteFrame);
    }
}

void GxSpriteLoader::onHandlePropTypeFlip(GxNode* node, GxNode*, const char* propertyName, const bool* flip,
                                          GuiReader*) {
    if (named(propertyName, "flip")) {
        // The flip value is a pair: the first entry flips X and the second flips Y.
        static_cast<GxSprite*>(node)->setFlipX(flip[0]);
        static_cast<GxSprite*>(node)->setFlipY(flip[1]);
    } else {
        unexpectedProperty(propertyName);
    }
}

// Sprite colour and opacity use the shared helpers, which check the colour interface at run time.
void GxSpriteLoader::onHandlePropTypeColor3(GxNode* node, GxNode*, const char* propertyName, const gxColor3B& color,
                                            GuiReader*) {
    if (!handleColour(node, propertyName, color)) {
        unexpectedProperty(propertyName);
    }
}

void GxSpriteLoader::onHandlePropTypeByte(GxNode* node, GxNode*, const char* propertyName, unsigned char value,
                                          GuiReader*) {
    if (!handleOpacity(node, propertyName, value)) {
        unexpectedProperty(propertyName);
    }
}

void GxSpriteLoader::onHandlePropTypeBlendFunc(GxNode* node, GxNode*, const char* propertyName,
                                               const gxBlendFunc& blendFunc, GuiReader*) {
    if (named(propertyName, "blendFunc")) {
        static_cast<GxSprite*>(node)->setBlendFunc(blendFunc);
    } else {
        unexpectedProperty(propertyName);
    }
}

GxNode* GxLabelBMFontLoader::createGxNode(GxNode*, GuiReader*) { return GxLabelBMFont::create(); }

// Bitmap-font labels share the colour and opacity path of the other coloured classes.
void GxLabelBMFontLoader::onHandlePropTypeColor3(GxNode* node, GxNode*, const char* propertyName,
                                                 const gxColor3B& color, GuiReader*) {
    if (!handleColour(node, propertyName, color)) {
        unexpectedProperty(propertyName);
    }
}

void GxLabelBMFontLoader::onHandlePropTypeByte(GxNode* node, GxNode*, const char* propertyName,
                                               unsigned char value, GuiReader*) {
    if (!handleOpacity(node, propertyName, value)) {
        unexpectedProperty(propertyName);
    }
}

void GxLabelBMFontLoader::onHandlePropTypeBlendFunc(GxNode* node, GxNode*, const char* propertyName,
                                                    const gxBlendFunc& blendFunc, GuiReader*) {
    if (named(propertyName, "blendFunc")) {
        static_cast<GxSpriteBatchNode*>(static_cast<GxLabelBMFont*>(node))->setBlendFunc(blendFunc);
    } else {
        unexpectedProperty(propertyName);
    }
}

void GxLabelBMFontLoader::onHandlePropTypeFntFile(GxNode* node, GxNode*, const char* propertyName,
                                                  const char* fntFile, GuiReader*) {
    if (named(propertyName, "fntFile")) {
        // The font file path goes to the label unchanged.
        static_cast<GxLabelBMFont*>(node)->setFntFile(fntFile);
    } else {
        unexpectedProperty(propertyName);
    }
}

void GxLabelBMFontLoader::onHandlePropTypeText(GxNode* node, GxNode*, const char* propertyName, const char* text,
                                               GuiReader*) {
    if (named(propertyName, "string")) {
        // The label text arrives under the name "string", for bitmap-font and TTF labels alike.
        static_cast<GxLabelBMFont*>(node)->setString(text);
    } else {
        unexpectedProperty(propertyName);
    }
}

GxNode* GxLabelTTFLoader::createGxNode(GxNode*, GuiReader*) { return GxLabelTTF::create(); }

void GxLabelTTFLoader::onHandlePropTypeColor3(GxNode* node, GxNode*, const char* propertyName,
                                              const gxColor3B& color, GuiReader*) {
    if (!handleColour(node, propertyName, color)) {
        unexpectedProperty(propertyName);
    }
}

void GxLabelTTFLoader::onHandlePropTypeByte(GxNode* node, GxNode*, const char* propertyName, unsigned char value,
                                            GuiReader*) {
    if (!handleOpacity(node, propertyName, value)) {
        unexpectedProperty(propertyName);
    }
}

void GxLabelTTFLoader::onHandlePropTypeBlendFunc(GxNode* node, GxNode*, const char* propertyName,
                                                 const gxBlendFunc& blendFunc, GuiReader*) {
    if (named(propertyName, "blendFunc")) {
        static_cast<GxSprite*>(static_cast<GxLabelTTF*>(node))->setBlendFunc(blendFunc);
    } else {
        unexpectedProperty(propertyName);
    }
}

void GxLabelTTFLoader::onHandlePropTypeFontTTF(GxNode* node, GxNode*, const char* propertyName,
                                               const char* fontName, GuiReader*) {
    if (named(propertyName, "fontName")) {
        // The font name is handed on as written; this handler accepts no other name.
        static_cast<GxLabelTTF*>(node)->setFontName(fontName);
    } else {
        unexpectedProperty(propertyName);
    }
}

void GxLabelTTFLoader::onHandlePropTypeText(GxNode* node, GxNode*, const char* propertyName, const char* text,
                                            GuiReader*) {
    if (named(propertyName, "string")) {
        static_cast<GxLabelTTF*>(node)->setString(text);
    } else {
        unexpectedProperty(propertyName);
    }
}

void GxLabelTTFLoader::onHandlePropTypeFloatScale(GxNode* node, GxNode*, const char* propertyName, float value,
                                                  GuiReader*) {
    // The font size is the only scaled float this label knows. Any other name is reported, not
    // passed to the base loader.
    if (named(propertyName, "fontSize")) {
        static_cast<GxLabelTTF*>(node)->setFontSize(value);
    } else {
        unexpectedProperty(propertyName);
    }
}

void GxLabelTTFLoader::onHandlePropTypeIntegerLabeled(GxNode* node, GxNode*, const char* propertyName, int value,
                                                      GuiReader*) {
    auto* label = static_cast<GxLabelTTF*>(node);
    if (named(propertyName, "horizontalAlignment")) {
        // The integer is cast straight to the alignment enums, so the document's numbers must
        // follow the order of those enums.
        label->setHorizontalAlignment(static_cast<GxTextAlignment>(value));
    } else if (named(propertyName, "verticalAlignment")) {
        label->setVerticalAlignment(static_cast<GxVerticalTextAlignment>(value));
    } else {
        unexpectedProperty(propertyName);
    }
}

void GxLabelTTFLoader::onHandlePropTypeSize(GxNode* node, GxNode* parent, const char* propertyName,
                                            const GxSize& size, GuiReader* reader) {
    // Only dimensions is specific to the label; contentSize and every other size go to the generic
    // node loader.
    if (named(propertyName, "dimensions")) {
        static_cast<GxLabelTTF*>(node)->setDimensions(size);
    } else {
        GxNodeLoader::onHandlePropTypeSize(node, parent, propertyName, size, reader);
    }
}

GxNode* GxScale9SpriteLoader::createGxNode(GxNode*, GuiReader*) { return GxScale9Sprite::create(); }

void GxScale9SpriteLoader::onHandlePropTypeSpriteFrame(GxNode* node, GxNode*, const char* propertyName,
                                                       GxSpriteFrame* spriteFrame, GuiReader*) {
    // As with plain sprites, a null frame under the right name is accepted and changes nothing.
    if (!named(propertyName, "spriteFrame")) {
        unexpectedProperty(propertyName);
    } else if (spriteFrame != nullptr) {
        static_cast<GxScale9Sprite*>(node)->setSpriteFrame(spriteFrame);
    }
}

// Nine-slice sprites also use the shared helpers, so colour and opacity apply only if the dynamic
// cast finds the colour interface; otherwise the property is reported.
void GxScale9SpriteLoader::onHandlePropTypeColor3(GxNode* node, GxNode*, const char* propertyName,
                                                  const gxColor3B& color, GuiReader*) {
    if (!handleColour(node, propertyName, color)) {
        unexpectedProperty(propertyName);
    }
}

void GxScale9SpriteLoader::onHandlePropTypeByte(GxNode* node, GxNode*, const char* propertyName,
                                                unsigned char value, GuiReader*) {
    if (!handleOpacity(node, propertyName, value)) {
        unexpectedProperty(propertyName);
    }
}

void GxScale9SpriteLoader::onHandlePropTypeBlendFunc(GxNode*, GxNode*, const char* propertyName, const gxBlendFunc&,
                                                     GuiReader*) {
    // A nine-slice sprite draws with its pieces' own blending.
    if (!named(propertyName, "blendFunc")) {
        // The name is still checked, so a misnamed blend property is reported even though a
        // correct one is dropped.
        unexpectedProperty(propertyName);
    }
}

void GxScale9SpriteLoader::onHandlePropTypeSize(GxNode* node, GxNode* parent, const char* propertyName,
                                                const GxSize& size, GuiReader* reader) {
    // contentSize is accepted and dropped instead of reaching the generic node loader, so only
    // preferedSize, spelled as the document writes it, sizes the sprite.
    if (named(propertyName, "contentSize")) {
        // The preferred size sets the nine-slice sprite's size.
    } else if (named(propertyName, "preferedSize")) {
        static_cast<GxScale9Sprite*>(node)->setPreferredSize(size);
    } else {
        GxNodeLoader::onHandlePropTypeSize(node, parent, propertyName, size, reader);
    }
}

void GxScale9SpriteLoader::onHandlePropTypeFloat(GxNode* node, GxNode* parent, const char* propertyName, float value,
                                                 GuiReader* reader) {
    auto* sprite = static_cast<GxScale9Sprite*>(node);
    // The four insets are separate floats; any other float goes to the generic node loader.
    if (named(propertyName, "insetLeft")) {
        sprite->setInsetLeft(value);
    } else if (named(propertyName, "insetTop")) {
        sprite->setInsetTop(value);
    } else if (named(propertyName, "insetRight")) {
        sprite->setInsetRight(value);
    } else if (named(propertyName, "insetBottom")) {
        sprite->setInsetBottom(value);
    } else {
        GxNodeLoader::onHandlePropTypeFloat(node, parent, propertyName, value, reader);
    }
}

GxNode* GxScrollViewLoader::createGxNode(GxNode*, GuiReader*) { return GxScrollView::create(); }

void GxScrollViewLoader::onHandlePropTypeSize(GxNode* node, GxNode* parent, const char* propertyName,
                                              const GxSize& size, GuiReader* reader) {
    if (named(propertyName, "contentSize")) {
        // A scroll view's contentSize is its visible viewport, so it sets the view size and not
        // the size of the scrolled content.
        static_cast<GxScrollView*>(node)->setViewSize(size);
    } else {
        GxNodeLoader::onHandlePropTypeSize(node, parent, propertyName, size, reader);
    }
}

void GxScrollViewLoader::onHandlePropTypeCheck(GxNode* node, GxNode* parent, const char* propertyName, bool check,
                                               GuiReader* reader) {
    auto* view = static_cast<GxScrollView*>(node);
    if (named(propertyName, "clipsToBounds")) {
        // The two scroll switches map to clipping and bouncing; other booleans go to the generic
        // node loader.
        view->setClippingToBounds(check);
    } else if (named(propertyName, "bounces")) {
        view->setBounceable(check);
    } else {
        GxNodeLoader::onHandlePropTypeCheck(node, parent, propertyName, check, reader);
    }
}

void GxScrollViewLoader::onHandlePropTypeGuiFile(GxNode* node, GxNode*, const char* propertyName,
                                                 GxNode* guiFileNode, GuiReader*) {
    if (!named(propertyName, "container")) {
        unexpectedProperty(propertyName);
    } else if (guiFileNode != nullptr) {
        auto* view = static_cast<GxScrollView*>(node);
        // A non-null nested document becomes the scrolled container. updateInset runs right after,
        // so the inset follows the new container. A null node leaves the container as it was.
        view->setContainer(guiFileNode);
        view->updateInset();
    }
}

void GxScrollViewLoader::onHandlePropTypeFloat(GxNode* node, GxNode* parent, const char* propertyName, float value,
                                               GuiReader* reader) {
    if (named(propertyName, "scale")) {
        // A scroll view takes "scale" as one float for both axes, ahead of the generic node
        // loader.
        node->setScale(value);
    } else {
        GxNodeLoader::onHandlePropTypeFloat(node, parent, propertyName, value, reader);
    }
}

void GxScrollViewLoader::onHandlePropTypeIntegerLabeled(GxNode* node, GxNode*, const char* propertyName, int value,
                                                        GuiReader*) {
    if (named(propertyName, "direction")) {
        // The direction number is passed on unchecked, and the scroll view gives it its meaning.
        static_cast<GxScrollView*>(node)->setDirection(value);
    } else {
        unexpectedProperty(propertyName);
    }
}

// Creates the placeholder that holds an embedded document's root once the reader hands it over
// through the guiFile property.
GxNode* GuiFileLoader::createGxNode(GxNode*, GuiReader*) { return GuiFile::create(); }

void GuiFileLoader::onHandlePropTypeGuiFile(GxNode* node, GxNode*, const char* propertyName, GxNode* guiFileNode,
                                            GuiReader*) {
    // An embedding document's extra properties may reach an embedded root of any class here.
    auto* placeholder = dynamic_cast<GuiFile*>(node);
    // A matching name on a node that is not a placeholder is reported like an unknown name, not
    // applied.
    if (placeholder != nullptr && named(propertyName, "guiFile")) {
        placeholder->setGuiFileNode(guiFileNode);
    } else {
        unexpectedProperty(propertyName);
    }
}

void GxMenuItemLoader::onHandlePropTypeBlock(GxNode* node, GxNode*, const char* propertyName, BlockData* block,
                                             GuiReader*) {
    if (!named(propertyName, "block")) {
        unexpectedProperty(propertyName);
    } else if (block != nullptr) {
        // The block carries the target and the handler together. A null block under the right name
        // leaves the item's handler as it was and reports nothing.
        static_cast<GxMenuItem*>(node)->setTarget(block->target, block->menuItemHandler);
    }
}

void GxMenuItemLoader::onHandlePropTypeCheck(GxNode* node, GxNode* parent, const char* propertyName, bool check,
                                             GuiReader* reader) {
    // isEnabled is the only menu item switch; the rest go to the generic node loader.
    if (named(propertyName, "isEnabled")) {
        static_cast<GxMenuItem*>(node)->setEnabled(check);
    } else {
        GxNodeLoader::onHandlePropTypeCheck(node, parent, propertyName, check, reader);
    }
}

GxNode* GxMenuItemImageLoader::createGxNode(GxNode*, GuiReader*) { return GxMenuItemImage::create(); }

void GxMenuItemImageLoader::onHandlePropTypeSpriteFrame(GxNode* node, GxNode*, const char* propertyName,
                                                        GxSpriteFrame* spriteFrame, GuiReader*) {
    auto* item = static_cast<GxMenuItemImage*>(node);
    // Each of the three frames is applied only when the document gives one. A missing disabled
    // frame keeps the item's current one, while the name is still accepted.
    if (named(propertyName, "normalSpriteFrame")) {
        if (spriteFrame != nullptr) {
            item->setNormalSpriteFrame(spriteFrame);
        }
    } else if (named(propertyName, "selectedSpriteFrame")) {
        if (spriteFrame != nullptr) {
            item->setSelectedSpriteFrame(spriteFrame);
        }
    } else if (named(propertyName, "disabledSpriteFrame")) {
        if (spriteFrame != nullptr) {
            item->setDisabledSpriteFrame(spriteFrame);
        }
    } else {
        unexpectedProperty(propertyName);
    }
}

GxNode* GxParticleSystemQuadLoader::createGxNode(GxNode*, GuiReader*) { return GxParticleSystemQuad::create(); }

void GxParticleSystemQuadLoader::onHandlePropTypeIntegerLabeled(GxNode* node, GxNode*, const char* propertyName,
                                                                int value, GuiReader*) {
    if (named(propertyName, "emitterMode")) {
        // The emitter mode number is passed on unchecked to the particle system.
        static_cast<GxParticleSystemQuad*>(node)->setEmitterMode(value);
    } else {
        unexpectedProperty(propertyName);
    }
}

void GxParticleSystemQuadLoader::onHandlePropTypePoint(GxNode* node, GxNode* parent, const char* propertyName,
                                                       const GxPoint& point, GuiReader* reader) {
    auto* particles = static_cast<GxParticleSystemQuad*>(node);
    // posVar and gravity are particle points; other points go to the generic node loader.
    if (named(propertyName, "posVar")) {
        particles->setPosVar(point);
    } else if (named(propertyName, "gravity")) {
        particles->setGravity(point);
    } else {
        GxNodeLoader::onHandlePropTypePoint(node, parent, propertyName, point, reader);
    }
}

void GxParticleSystemQuadLoader::onHandlePropTypeFloat(GxNode* node, GxNode* parent, const char* propertyName,
                                                       float value, GuiReader* reader) {
    auto* particles = static_cast<GxParticleSystemQuad*>(node);
    if (named(propertyName, "emissionRate")) {
        particles->setEmissionRate(value);
    } else if (named(propertyName, "duration")) {
        particles->setDuration(value);
    } else {
        GxNodeLoader::onHandlePropTypeFloat(node, parent, propertyName, value, reader);
    }
}

void GxParticleSystemQuadLoader::onHandlePropTypeInteger(GxNode* node, GxNode* parent, const char* propertyName,
                                                         int value, GuiReader* reader) {
    if (named(propertyName, "totalParticles")) {
        // The document's signed integer is converted to the unsigned count the setter takes.
        static_cast<GxParticleSystemQuad*>(node)->setTotalParticles(static_cast<uint32_t>(value));
    } else {
        GxNodeLoader::onHandlePropTypeInteger(node, parent, propertyName, value, reader);
    }
}

void GxParticleSystemQuadLoader::onHandlePropTypeFloatVar(GxNode* node, GxNode*, const char* propertyName,
                                                          const float* valueAndVariance, GuiReader*) {
    using Setter = void (GxParticleSystem::*)(float);
    // Each entry pairs a property name with its value setter and its variance setter on the
    // particle system.
    struct VariedProperty {
        const char* name;
        Setter value;
        Setter variance;
    };
    // The table is static, built once on first use and shared by every later call.
    static const VariedProperty kVaried[] = {
        {"life", &GxParticleSystem::setLife, &GxParticleSystem::setLifeVar},
        {"startSize", &GxParticleSystem::setStartSize, &GxParticleSystem::setStartSizeVar},
        {"endSize", &GxParticleSystem::setEndSize, &GxParticleSystem::setEndSizeVar},
        {"startSpin", &GxParticleSystem::setStartSpin, &GxParticleSystem::setStartSpinVar},
        {"endSpin", &GxParticleSystem::setEndSpin, &GxParticleSystem::setEndSpinVar},
        {"angle", &GxParticleSystem::setAngle, &GxParticleSystem::setAngleVar},
        {"speed", &GxParticleSystem::setSpeed, &GxParticleSystem::setSpeedVar},
        {"tangentialAccel", &GxParticleSystem::setTangentialAccel, &GxParticleSystem::setTangentialAccelVar},
        {"radialAccel", &GxParticleSystem::setRadialAccel, &GxParticleSystem::setRadialAccelVar},
        {"startRadius", &GxParticleSystem::setStartRadius, &GxParticleSystem::setStartRadiusVar},
        {"endRadius", &GxParticleSystem::setEndRadius, &GxParticleSystem::setEndRadiusVar},
        {"rotatePerSecond", &GxParticleSystem::setRotatePerSecond, &GxParticleSystem::setRotatePerSecondVar},
    };
    auto* particles = static_cast<GxParticleSystem*>(static_cast<GxParticleSystemQuad*>(node));
    // Names are tried in table order, and the first match returns. Example: "speed" with the pair
    // 100 and 20 calls setSpeed(100) and then setSpeedVar(20).
    for (const VariedProperty& property : kVaried) {
        if (named(propertyName, property.name)) {
            (particles->*property.value)(valueAndVariance[0]);
            (particles->*property.variance)(valueAndVariance[1]);
            return;
        }
    }
    // Only names missing from the table reach here; unlike the other particle float handler, there
    // is no base loader fallback.
    unexpectedProperty(propertyName);
}

void GxParticleSystemQuadLoader::onHandlePropTypeColor4FVar(GxNode* node, GxNode*, const char* propertyName,
                                                            const gxColor4F* colorAndVariance, GuiReader*) {
    auto* particles = static_cast<GxParticleSystemQuad*>(node);
    // The pair holds the colour first and its variance second, as the float pairs above do.
    if (named(propertyName, "startColor")) {
        particles->setStartColor(colorAndVariance[0]);
        particles->setStartColorVar(colorAndVariance[1]);
    } else if (named(propertyName, "endColor")) {
        particles->setEndColor(colorAndVariance[0]);
        particles->setEndColorVar(colorAndVariance[1]);
    } else {
        unexpectedProperty(propertyName);
    }
}

void GxParticleSystemQuadLoader::onHandlePropTypeBlendFunc(GxNode* node, GxNode*, const char* propertyName,
                                                           const gxBlendFunc& blendFunc, GuiReader*) {
    if (named(propertyName, "blendFunc")) {
        static_cast<GxParticleSystemQuad*>(node)->setBlendFunc(blendFunc);
    } else {
        unexpectedProperty(propertyName);
    }
}

void GxParticleSystemQuadLoader::onHandlePropTypeTexture(GxNode* node, GxNode*, const char* propertyName,
                                                         GxTexture2D* texture, GuiReader*) {
    if (named(propertyName, "texture")) {
        // The texture is passed to the particle system even when null, unlike the null sprite
        // frames that the other loaders skip.
        static_cast<GxParticleSystemQuad*>(node)->setTexture(texture);
    } else {
        unexpectedProperty(propertyName);
    }
}

}  // namespace gx::extension
