/*
 * Reads a node's property records from a binary GUI document and applies them to the node.
 * parseProperties walks the records and decides, for each record, whether it applies and to which
 * node, sending overrides on to an embedded document's root. parseAndHandle reads the value with
 * the parse method for the record's type and passes it to that type's virtual handler. Subclasses
 * override handlers to claim names and call the base handler for the rest. Base handlers set
 * common node fields, keep unclaimed float, integer, boolean and string values in
 * customProperties_, and log everything else. Parse methods also give animated properties' written
 * values to the animation manager and resolve textures, frames and callbacks.
 */
#include "engine/ui/GxNodeLoader.h"

#include "engine/content/GxAnimationCache.h"
#include "engine/content/GxSpriteFrame.h"
#include "engine/content/GxSpriteFrameCache.h"
#include "engine/content/GxTexture2D.h"
#include "engine/content/GxTextureCache.h"
#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxLog.h"
#include "engine/core/GxString.h"
#include "engine/scene/GxNode.h"
#include "engine/ui/GuiAnimationManager.h"
#include "engine/ui/GuiCallbacks.h"
#include "engine/ui/GuiFile.h"
#include "engine/ui/GuiReader.h"
#include "engine/ui/GuiValue.h"

#include <memory>

namespace gx::extension {

namespace {

// Platform bytes of property records: every platform, or this one.
constexpr unsigned char kPlatformAll = 0;
// Any other platform byte still has its value read, but the value is not applied.
constexpr unsigned char kPlatformThis = 1;
// Negative type numbers, or numbers above this one, stop the whole read in parseProperties.
constexpr int kLastPropertyType = kGuiPropTypeFloatXY;

// How a document writes a size relative to its container.
enum SizeType {
    kSizeAbsolute = 0,
    kSizePercent = 1,
    kSizeContainerMinus = 2,
    kSizeHorizontalPercent = 3,
    kSizeVerticalPercent = 4,
    kSizeMultipliedByResolution = 5,
};

// A null set means no property of the current node is animated.
bool isAnimated(GuiReader* reader, const char* propertyName) {
    std::set<std::string>* animated = reader->getAnimatedProperties();
    return animated != nullptr && animated->count(propertyName) > 0;
}

// Passes the value to the animation manager, keyed by node and property name.
void setBaseValue(GuiReader* reader, GxNode* node, const char* propertyName, GxObject* value) {
    reader->getAnimationManager()->setBaseValue(value, node, propertyName);
}

// Packs the written x, y and type as three values, so the unresolved form of a position or scale
// is what gets kept.
GxArray* writtenPair(float x, float y, int type) {
    return GxArray::create(GuiValue::create(x), GuiValue::create(y), GuiValue::create(type));
}

// True when the name is listed in the node's user-object array of overridable property names.
bool isListedOverride(GxNode* node, const char* propertyName) {
    // A user object of any other class, or none at all, means no names are listed.
    auto* names = dynamic_cast<GxArray*>(node->getUserObject());
    if (names == nullptr) {
        return false;
    }
    for (GxObject* object : *names) {
        auto* name = dynamic_cast<GxString*>(object);
        if (name != nullptr && name->getString() == propertyName) {
            return true;
        }
    }
    return false;
}

// Creates the list on first use. Names are appended without a duplicate check, so a name written
// twice is listed twice.
void listOverride(GxNode* node, const char* propertyName) {
    auto* names = dynamic_cast<GxArray*>(node->getUserObject());
    if (names == nullptr) {
        names = GxArray::create();
        node->setUserObject(names);
    }
    names->addObject(GxString::create(propertyName));
}

}  // namespace

// The loader holds one reference to the dictionary, and the destructor releases it.
GxNodeLoader::GxNodeLoader() : customProperties_(new GxDictionary()) {}

GxNodeLoader::~GxNodeLoader() { gxReleaseIfHeld(customProperties_); }

GxNodeLoader* GxNodeLoader::loader() { return autoreleasedLoader<GxNodeLoader>(); }

// customProperties_ is emptied after each creation, so it holds only what handlers stored since
// the latest loadGxNode call.
GxNode* GxNodeLoader::loadGxNode(GxNode* parent, GuiReader* reader) {
    GxNode* node = createGxNode(parent, reader);
    customProperties_->removeAllObjects();
    return node;
}

GxDictionary* GxNodeLoader::getCustomProperties() { return customProperties_; }

GxNode* GxNodeLoader::createGxNode(GxNode*, GuiReader*) { return GxNode::create(); }

// Only logs. The value has already been read in full, so parsing continues with the next record.
void GxNodeLoader::unexpectedProperty(const char* propertyName) {
    GxLog("Unexpected property: '%s'!\n", propertyName);
}

void GxNodeLoader::parseProperties(GxNode* node, GxNode* parent, GuiReader* reader) {
    // Two counts are read first: the regular records, then the extra records that follow them in
    // the same list.
    const int regularCount = reader->readCount();
    const int extraCount = reader->readCount();
    // The loop stops as soon as the reader reports a failure, even partway through the list.
    for (int index = 0; index < regularCount + extraCount && !reader->hasFailed(); ++index) {
        const int type = reader->readInt(false);
        const std::string name = reader->readCachedString();
        const unsigned char platform = reader->readByte();
        if (reader->hasFailed()) {
            return;
        }
        // A record for another platform is still read in full below, so the stream stays aligned;
        // only its handler call is skipped.
        bool applies = platform == kPlatformAll || platform == kPlatformThis;
        const bool extra = index >= regularCount;
        GxNode* target = node;
        auto* placeholder = dynamic_cast<GuiFile*>(node);
        // Extra records on a placeholder whose embedded node loaded go to that embedded root. A
        // placeholder with no embedded node keeps them on itself.
        if (placeholder != nullptr && placeholder->getGuiFileNode() != nullptr && extra) {
            // An embedding document overrides only what the embedded root lists as overridable.
            target = placeholder->getGuiFileNode();
            applies = applies && isListedOverride(target, name.c_str());
        } else if (extra && node == reader->getAnimationManager()->getRootNode()) {
            listOverride(node, name.c_str());
        }
        if (type < 0 || type > kLastPropertyType) {
            GxLog("Unexpected property type: '%d'!\n", type);
            // The value's length is unknown: the rest of the document cannot be followed.
            reader->failRead();
            return;
        }
        // target differs from node only for a placeholder's extra records.
        parseAndHandle(type, target, parent, name.c_str(), applies, reader);
    }
}

// Reads exactly one value of the given type and hands it to that type's handler.
void GxNodeLoader::parseAndHandle(int type, GxNode* node, GxNode* parent, const char* name, bool applies,
                                  GuiReader* reader) {
    // Every value is read in full; it reaches the handler only when it applies and was read whole.
    auto handle = [&](auto&& handler) {
        // Values are read even when they do not apply, and some parse methods already change the
        // node or record base values, so those effects happen either way.
        if (applies && !reader->hasFailed()) {
            handler();
        }
    };
    switch (type) {
        case kGuiPropTypePosition: {
            // parsePropTypePosition has already moved the node, and the handler sets the same
            // point again when the name is "position".
            const GxPoint value = parsePropTypePosition(node, parent, reader, name);
            handle([&] { onHandlePropTypePosition(node, parent, name, value, reader); });
            break;
        }
        case kGuiPropTypeSize: {
            const GxSize value = parsePropTypeSize(node, parent, reader);
            handle([&] { onHandlePropTypeSize(node, parent, name, value, reader); });
            break;
        }
        case kGuiPropTypePoint: {
            const GxPoint value = parsePropTypePoint(node, parent, reader);
            handle([&] { onHandlePropTypePoint(node, parent, name, value, reader); });
            break;
        }
        case kGuiPropTypePointLock: {
            const GxPoint value = parsePropTypePointLock(node, parent, reader);
            handle([&] { onHandlePropTypePointLock(node, parent, name, value, reader); });
            break;
        }
        case kGuiPropTypeScaleLock: {
            float value[2] = {0, 0};
            // Two-element arrays are filled in place: here x and y, already multiplied by the
            // resolution scale when the record asks for that.
            parsePropTypeScaleLock(node, parent, reader, name, value);
            handle([&] { onHandlePropTypeScaleLock(node, parent, name, value, reader); });
            break;
        }
        case kGuiPropTypeDegrees: {
            const float value = parsePropTypeDegrees(node, parent, reader, name);
            handle([&] { onHandlePropTypeDegrees(node, parent, name, value, reader); });
            break;
        }
        case kGuiPropTypeInteger: {
            const int value = parsePropTypeInteger(node, parent, reader);
            handle([&] { onHandlePropTypeInteger(node, parent, name, value, reader); });
            break;
        }
        case kGuiPropTypeFloat: {
            const float value = parsePropTypeFloat(node, parent, reader);
            handle([&] { onHandlePropTypeFloat(node, parent, name, value, reader); });
            break;
        }
        case kGuiPropTypeFloatVar: {
            float value[2] = {0, 0};
            parsePropTypeFloatVar(node, parent, reader, value);
            handle([&] { onHandlePropTypeFloatVar(node, parent, name, value, reader); });
            break;
        }
        case kGuiPropTypeCheck: {
            const bool value = parsePropTypeCheck(node, parent, reader, name);
            handle([&] { onHandlePropTypeCheck(node, parent, name, value, reader); });
            break;
        }
        case kGuiPropTypeSpriteFrame: {
            GxSpriteFrame* value = parsePropTypeSpriteFrame(node, parent, reader, name);
            handle([&] { onHandlePropTypeSpriteFrame(node, parent, name, value, reader); });
            break;
        }
        case kGuiPropTypeTexture: {
            GxTexture2D* value = parsePropTypeTexture(node, parent, reader);
            handle([&] { onHandlePropTypeTexture(node, parent, name, value, reader); });
            break;
        }
        case kGuiPropTypeByte: {
            const unsigned char value = parsePropTypeByte(node, parent, reader, name);
            handle([&] { onHandlePropTypeByte(node, parent, name, value, reader); });
            break;
        }
        case kGuiPropTypeColor3: {
            const gxColor3B value = parsePropTypeColor3(node, parent, reader, name);
            handle([&] { onHandlePropTypeColor3(node, parent, name, value, reader); });
            break;
        }
        case kGuiPropTypeColor4FVar: {
            gxColor4F value[2] = {};
            parsePropTypeColor4FVar(node, parent, reader, value);
            handle([&] { onHandlePropTypeColor4FVar(node, parent, name, value, reader); });
            break;
        }
        case kGuiPropTypeFlip: {
            bool value[2] = {false, false};
            parsePropTypeFlip(node, parent, reader, value);
            handle([&] { onHandlePropTypeFlip(node, parent, name, value, reader); });
            break;
        }
        case kGuiPropTypeBlendFunc: {
            const gxBlendFunc value = parsePropTypeBlendFunc(node, parent, reader);
            handle([&] { onHandlePropTypeBlendFunc(node, parent, name, value, reader); });
            break;
        }
        case kGuiPropTypeFntFile: {
            // Fnt file paths are made relative to the document root here. Text, TTF font and plain
            // string values reach their handlers as written.
            const std::string value = reader->getGuiRootPath() + parsePropTypeFntFile(node, parent, reader);
            handle([&] { onHandlePropTypeFntFile(node, parent, name, value.c_str(), reader); });
            break;
        }
        case kGuiPropTypeText: {
            const std::string value = parsePropTypeText(node, parent, reader);
            handle([&] { onHandlePropTypeText(node, parent, name, value.c_str(), reader); });
            break;
        }
        case kGuiPropTypeFontTTF: {
            const std::string value = parsePropTypeFontTTF(node, parent, reader);
            handle([&] { onHandlePropTypeFontTTF(node, parent, name, value.c_str(), reader); });
            break;
        }
        case kGuiPropTypeIntegerLabeled: {
            const int value = parsePropTypeIntegerLabeled(node, parent, reader);
            handle([&] { onHandlePropTypeIntegerLabeled(node, parent, name, value, reader); });
            break;
        }
        case kGuiPropTypeBlock: {
            // The block is owned here and deleted when this case ends, so handlers must copy what
            // they keep. It may be null, and it is still passed on.
            const std::unique_ptr<BlockData> value(parsePropTypeBlock(node, parent, reader));
            handle([&] { onHandlePropTypeBlock(node, parent, name, value.get(), reader); });
            break;
        }
        case kGuiPropTypeAnimation: {
            GxAnimation* value = parsePropTypeAnimation(node, parent, reader);
            handle([&] { onHandlePropTypeAnimation(node, parent, name, value, reader); });
            break;
        }
        case kGuiPropTypeGuiFile: {
            GxNode* value = parsePropTypeGuiFile(node, parent, reader);
            handle([&] { onHandlePropTypeGuiFile(node, parent, name, value, reader); });
            break;
        }
        case kGuiPropTypeString: {
            const std::string value = parsePropTypeString(node, parent, reader);
            handle([&] { onHandlePropTypeString(node, parent, name, value.c_str(), reader); });
            break;
        }
        case kGuiPropTypeBlockGxControl: {
            const std::unique_ptr<BlockGxControlData> value(parsePropTypeBlockGxControl(node, parent, reader));
            // Unlike plain blocks, an unresolved control block skips its handler entirely.
            if (value != nullptr) {
                handle([&] { onHandlePropTypeBlockGxControl(node, parent, name, value.get(), reader); });
            }
            break;
        }
        case kGuiPropTypeFloatScale: {
            const float value = parsePropTypeFloatScale(node, parent, reader);
            handle([&] { onHandlePropTypeFloatScale(node, parent, name, value, reader); });
            break;
        }
        case kGuiPropTypeFloatXY: {
            float value[2] = {0, 0};
            parsePropTypeFloatXY(node, parent, reader, value);
            handle([&] { onHandlePropTypeFloatXY(node, parent, name, value, reader); });
            break;
        }
        default:
            break;
    }
}

GxPoint GxNodeLoader::parsePropTypePosition(GxNode* node, GxNode* parent, GuiReader* reader,
                                            const char* propertyName) {
    // A position record is x, y and an int type; getAbsolutePosition resolves them against the
    // parent's container size.
    const float x = reader->readFloat();
    const float y = reader->readFloat();
    const int type = reader->readInt(false);
    const GxSize container = reader->getAnimationManager()->getContainerSize(parent);
    const GxPoint position = getAbsolutePosition(GxPoint(x, y), type, container);
    node->setPosition(position);
    // The animation manager receives the written pair and type, not the resolved point.
    if (isAnimated(reader, propertyName)) {
        setBaseValue(reader, node, propertyName, writtenPair(x, y, type));
    }
    return position;
}

GxPoint GxNodeLoader::parsePropTypePoint(GxNode*, GxNode*, GuiReader* reader) {
    const float x = reader->readFloat();
    const float y = reader->readFloat();
    return GxPoint(x, y);
}

// Uses the same layout as a plain point, two floats.
GxPoint GxNodeLoader::parsePropTypePointLock(GxNode* node, GxNode* parent, GuiReader* reader) {
    return parsePropTypePoint(node, parent, reader);
}

// The record holds width, height, then an int saying how they relate to the parent's container.
GxSize GxNodeLoader::parsePropTypeSize(GxNode*, GxNode* parent, GuiReader* reader) {
    const float width = reader->readFloat();
    const float height = reader->readFloat();
    const int type = reader->readInt(false);
    const GxSize container = reader->getAnimationManager()->getContainerSize(parent);
    switch (type) {
        case kSizeAbsolute:
            return GxSize(width, height);
        case kSizePercent:
            return GxSize(percentOfLength(container.width, width), percentOfLength(container.height, height));
        // For example, a 480x320 container with 20 and 10 written gives 460x310.
        case kSizeContainerMinus:
            return GxSize(container.width - width, container.height - height);
        case kSizeHorizontalPercent:
            return GxSize(percentOfLength(container.width, width), height);
        case kSizeVerticalPercent:
            return GxSize(width, percentOfLength(container.height, height));
        case kSizeMultipliedByResolution:
            // For example, 100x50 with a resolution scale of 2 gives 200x100.
            return GxSize(width * GuiReader::getResolutionScale(), height * GuiReader::getResolutionScale());
        default:
            // An unknown type is logged, and the written size is used unchanged.
            GxLog("Unknown Gui type.");
            return GxSize(width, height);
    }
}

void GxNodeLoader::parsePropTypeScaleLock(GxNode* node, GxNode*, GuiReader* reader, const char* propertyName,
                                          float* scale) {
    const float x = reader->readFloat();
    const float y = reader->readFloat();
    const int type = reader->readInt(false);
    // setRelativeScale applies the scale to the node during parsing, before any handler runs.
    setRelativeScale(node, x, y, type, propertyName);
    if (isAnimated(reader, propertyName)) {
        setBaseValue(reader, node, propertyName, writtenPair(x, y, type));
    }
    // The returned pair uses the same resolution factor, so 0.5 with a scale of 2 gives 1.0. Every
    // other type returns the written values.
    const float factor = type == kGuiScaleMultipliedByResolution ? GuiReader::getResolutionScale() : 1.0f;
    scale[0] = x * factor;
    scale[1] = y * factor;
}

float GxNodeLoader::parsePropTypeFloat(GxNode*, GxNode*, GuiReader* reader) { return reader->readFloat(); }

float GxNodeLoader::parsePropTypeDegrees(GxNode* node, GxNode*, GuiReader* reader, const char* propertyName) {
    const float degrees = reader->readFloat();
    if (isAnimated(reader, propertyName)) {
        setBaseValue(reader, node, propertyName, GuiValue::create(degrees));
    }
    return degrees;
}

// Only kGuiScaleMultipliedByResolution changes the value; for example, 12 with a resolution scale
// of 2 returns 24.
float GxNodeLoader::parsePropTypeFloatScale(GxNode*, GxNode*, GuiReader* reader) {
    const float value = reader->readFloat();
    const int type = reader->readInt(false);
    return type == kGuiScaleMultipliedByResolution ? value * GuiReader::getResolutionScale() : value;
}

int GxNodeLoader::parsePropTypeInteger(GxNode*, GxNode*, GuiReader* reader) { return reader->readInt(true); }

int GxNodeLoader::parsePropTypeIntegerLabeled(GxNode*, GxNode*, GuiReader* reader) { return reader->readInt(true); }

// Index 0 holds the value and index 1 its variance.
void GxNodeLoader::parsePropTypeFloatVar(GxNode*, GxNode*, GuiReader* reader, float* valueAndVariance) {
    valueAndVariance[0] = reader->readFloat();
    valueAndVariance[1] = reader->readFloat();
}

void GxNodeLoader::parsePropTypeFloatXY(GxNode*, GxNode*, GuiReader* reader, float* xy) {
    xy[0] = reader->readFloat();
    xy[1] = reader->readFloat();
}

bool GxNodeLoader::parsePropTypeCheck(GxNode* node, GxNode*, GuiReader* reader, const char* propertyName) {
    const bool check = reader->readBool();
    if (isAnimated(reader, propertyName)) {
        setBaseValue(reader, node, propertyName, GuiValue::create(check));
    }
    return check;
}

GxSpriteFrame* GxNodeLoader::parsePropTypeSpriteFrame(GxNode* node, GxNode*, GuiReader* reader,
                                                      const char* propertyName) {
    // Both strings are read before any check, so an empty or failed frame still uses up its whole
    // record.
    const std::string sheet = reader->readCachedString();
    const std::string frameName = reader->readCachedString();
    // An empty frame name means no frame, and the handler then receives null.
    if (frameName.empty() || reader->hasFailed()) {
        return nullptr;
    }
    GxSpriteFrame* frame = nullptr;
    // With no sheet, the frame name is an image path under the root, and the frame covers the
    // whole texture from (0, 0) to its content size.
    if (sheet.empty()) {
        const std::string file = reader->getGuiRootPath() + frameName;
        if (GxTexture2D* texture = GxTextureCache::sharedTextureCache()->addImage(file.c_str())) {
            const GxSize size = texture->getContentSize();
            frame = GxSpriteFrame::createWithTexture(texture, GxRect(0, 0, size.width, size.height));
        }
    } else {
        const std::string sheetPath = reader->getGuiRootPath() + sheet;
        std::set<std::string>& loaded = reader->getLoadedSpriteSheet();
        // Each sheet is added to the shared frame cache only once per reader, tracked by its full
        // path in the reader's loaded set.
        if (loaded.count(sheetPath) == 0) {
            GxSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(sheetPath.c_str());
            loaded.insert(sheetPath);
        }
        // Gives whatever the shared cache holds under that name, which may be null.
        frame = GxSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName.c_str());
    }
    // Only a frame that was found becomes an animation base value.
    if (frame != nullptr && isAnimated(reader, propertyName)) {
        setBaseValue(reader, node, propertyName, frame);
    }
    return frame;
}

GxAnimation* GxNodeLoader::parsePropTypeAnimation(GxNode*, GxNode*, GuiReader* reader) {
    // Both strings are read before any check, and both go through lastPathComponent before use;
    // for the file this happens after the root path is joined on.
    const std::string file = GuiReader::lastPathComponent(reader->getGuiRootPath() + reader->readCachedString());
    const std::string name = GuiReader::lastPathComponent(reader->readCachedString());
    if (name.empty() || reader->hasFailed()) {
        return nullptr;
    }
    GxAnimationCache* cache = GxAnimationCache::sharedAnimationCache();
    // The file is added to the shared cache on every call, and the animation is then looked up by
    // name, which may give null.
    cache->addAnimationsWithFile(file.c_str());
    return cache->animationByName(name.c_str());
}

GxTexture2D* GxNodeLoader::parsePropTypeTexture(GxNode*, GxNode*, GuiReader* reader) {
    // The file name is joined to the document root path; a failed read gives null.
    const std::string file = reader->getGuiRootPath() + reader->readCachedString();
    if (file.empty() || reader->hasFailed()) {
        return nullptr;
    }
    return GxTextureCache::sharedTextureCache()->addImage(file.c_str());
}

unsigned char GxNodeLoader::parsePropTypeByte(GxNode* node, GxNode*, GuiReader* reader, const char* propertyName) {
    const unsigned char value = reader->readByte();
    if (isAnimated(reader, propertyName)) {
        setBaseValue(reader, node, propertyName, GuiValue::create(value));
    }
    return value;
}

gxColor3B GxNodeLoader::parsePropTypeColor3(GxNode* node, GxNode*, GuiReader* reader, const char* propertyName) {
    // The three bytes come in red, green, blue order.
    const unsigned char red = reader->readByte();
    const unsigned char green = reader->readByte();
    const unsigned char blue = reader->readByte();
    const gxColor3B color{red, green, blue};
    if (isAnimated(reader, propertyName)) {
        setBaseValue(reader, node, propertyName, gxColor3BWapper::create(color));
    }
    return color;
}

void GxNodeLoader::parsePropTypeColor4FVar(GxNode*, GxNode*, GuiReader* reader, gxColor4F* colorAndVariance) {
    // Reads two colours of four floats each, value then variance, each in r, g, b, a order.
    for (int index = 0; index < 2; ++index) {
        colorAndVariance[index].r = reader->readFloat();
        colorAndVariance[index].g = reader->readFloat();
        colorAndVariance[index].b = reader->readFloat();
        colorAndVariance[index].a = reader->readFloat();
    }
}

void GxNodeLoader::parsePropTypeFlip(GxNode*, GxNode*, GuiReader* reader, bool* flip) {
    flip[0] = reader->readBool();
    flip[1] = reader->readBool();
}

gxBlendFunc GxNodeLoader::parsePropTypeBlendFunc(GxNode*, GxNode*, GuiReader* reader) {
    // The source factor comes first, then the destination, both read as ints and converted to
    // unsigned.
    const uint32_t source = static_cast<uint32_t>(reader->readInt(false));
    const uint32_t destination = static_cast<uint32_t>(reader->readInt(false));
    return gxBlendFunc{source, destination};
}

std::string GxNodeLoader::parsePropTypeFntFile(GxNode*, GxNode*, GuiReader* reader) {
    return reader->readCachedString();
}

std::string GxNodeLoader::parsePropTypeString(GxNode*, GxNode*, GuiReader* reader) {
    return reader->readCachedString();
}

std::string GxNodeLoader::parsePropTypeText(GxNode*, GxNode*, GuiReader* reader) {
    return reader->readCachedString();
}

std::string GxNodeLoader::parsePropTypeFontTTF(GxNode*, GxNode*, GuiReader* reader) {
    return reader->readCachedString();
}

namespace {

// The object a block names: the document root or the owner.
GxObject* blockTarget(GuiReader* reader, int targetType) {
    // Every other target type, kTargetNone included, gives a null target.
    if (targetType == GuiReader::kTargetDocumentRoot) {
        return reader->getAnimationManager()->getRootNode();
    }
    return targetType == GuiReader::kTargetOwner ? reader->getOwner() : nullptr;
}

// Script-controlled documents list their callbacks by name instead of resolving them.
void recordScriptCallback(GuiReader* reader, GxNode* node, int targetType, const std::string& selectorName,
                          int controlEvents) {
    // Each of the three lists gets one entry per call, so entries at the same index describe one
    // callback. Any target type other than the document root goes to the owner's lists.
    if (targetType == GuiReader::kTargetDocumentRoot) {
        reader->addDocumentCallbackNode(node);
        reader->addDocumentCallbackName(selectorName);
        reader->addDocumentCallbackControlEvents(controlEvents);
    } else {
        reader->addOwnerCallbackNode(node);
        reader->addOwnerCallbackName(selectorName);
        reader->addOwnerCallbackControlEvents(controlEvents);
    }
}

// Asks the target first, then the reader's resolver.
template <typename Handler>
Handler resolveSelector(GuiReader* reader, GxObject* target, const std::string& selectorName,
                        Handler (GuiSelectorResolver::*resolve)(GxObject*, const char*)) {
    // The target is asked only when it implements GuiSelectorResolver; the reader's resolver is
    // tried when that gives null.
    Handler handler = nullptr;
    if (auto* resolver = dynamic_cast<GuiSelectorResolver*>(target)) {
        handler = (resolver->*resolve)(target, selectorName.c_str());
    }
    if (handler == nullptr && reader->getGuiSelectorResolver() != nullptr) {
        handler = (reader->getGuiSelectorResolver()->*resolve)(target, selectorName.c_str());
    }
    return handler;
}

}  // namespace

BlockData* GxNodeLoader::parsePropTypeBlock(GxNode* node, GxNode*, GuiReader* reader) {
    // The record is a selector name and a target type, both read before any check so the stream
    // stays aligned.
    const std::string selectorName = reader->readCachedString();
    const int targetType = reader->readInt(false);
    if (targetType == GuiReader::kTargetNone || reader->hasFailed()) {
        return nullptr;
    }
    if (reader->isJSControlled()) {
        // Script-controlled documents record TouchDown as a plain block's event and build no
        // block.
        recordScriptCallback(reader, node, targetType, selectorName, GxControlEventTouchDown);
        return nullptr;
    }
    GxObject* target = blockTarget(reader, targetType);
    // A missing target or an empty selector gives null, and so does a name neither resolver knows.
    if (target == nullptr || selectorName.empty()) {
        return nullptr;
    }
    const SEL_MenuHandler handler =
        resolveSelector(reader, target, selectorName, &GuiSelectorResolver::onResolveGuiGxMenuItemSelector);
    if (handler == nullptr) {
        return nullptr;
    }
    // Allocated with new; parseAndHandle takes ownership and deletes it.
    auto* block = new BlockData();
    block->menuItemHandler = handler;
    block->target = target;
    return block;
}

BlockGxControlData* GxNodeLoader::parsePropTypeBlockGxControl(GxNode* node, GxNode*, GuiReader* reader) {
    const std::string selectorName = reader->readCachedString();
    const int targetType = reader->readInt(false);
    // Unlike plain blocks, control blocks carry an event mask as a third int, read before any
    // check.
    const int controlEvents = reader->readInt(false);
    if (targetType == GuiReader::kTargetNone || reader->hasFailed()) {
        return nullptr;
    }
    if (reader->isJSControlled()) {
        recordScriptCallback(reader, node, targetType, selectorName, controlEvents);
        return nullptr;
    }
    GxObject* target = blockTarget(reader, targetType);
    if (target == nullptr || selectorName.empty()) {
        return nullptr;
    }
    const SEL_GxControlHandler handler =
        resolveSelector(reader, target, selectorName, &GuiSelectorResolver::onResolveGuiGxControlSelector);
    if (handler == nullptr) {
        return nullptr;
    }
    // Allocated with new and deleted by parseAndHandle once the handler returns.
    auto* block = new BlockGxControlData();
    block->controlHandler = handler;
    block->target = target;
    block->controlEvents = controlEvents;
    return block;
}

GxNode* GxNodeLoader::parsePropTypeGuiFile(GxNode*, GxNode* parent, GuiReader* reader) {
    // The file name goes to readNestedDocument as written, without the root path joined on.
    const std::string file = reader->readCachedString();
    if (reader->hasFailed()) {
        return nullptr;
    }
    // The embedded root's container is the record's parent: the placeholder itself has no parent
    // while its properties are read.
    return reader->readNestedDocument(file, reader->getAnimationManager()->getContainerSize(parent));
}

void GxNodeLoader::onHandlePropTypePosition(GxNode* node, GxNode*, const char* propertyName,
                                            const GxPoint& position, GuiReader*) {
    // The point was already applied during parsing; this sets it again for "position" and logs any
    // other name.
    if (std::string(propertyName) == "position") {
        node->setPosition(position);
    } else {
        unexpectedProperty(propertyName);
    }
}

void GxNodeLoader::onHandlePropTypePoint(GxNode* node, GxNode*, const char* propertyName, const GxPoint& point,
                                         GuiReader*) {
    if (std::string(propertyName) == "anchorPoint") {
        node->setAnchorPoint(point);
    } else {
        unexpectedProperty(propertyName);
    }
}

void GxNodeLoader::onHandlePropTypePointLock(GxNode*, GxNode*, const char* propertyName, const GxPoint&,
                                             GuiReader*) {
    unexpectedProperty(propertyName);
}

void GxNodeLoader::onHandlePropTypeSize(GxNode* node, GxNode*, const char* propertyName, const GxSize& size,
                                        GuiReader*) {
    // The size arrives already resolved against the container by parsePropTypeSize.
    if (std::string(propertyName) == "contentSize") {
        node->setContentSize(size);
    } else {
        unexpectedProperty(propertyName);
    }
}

void GxNodeLoader::onHandlePropTypeScaleLock(GxNode* node, GxNode*, const char* propertyName, const float* scale,
                                             GuiReader*) {
    // The pair from parsePropTypeScaleLock, already resolution-scaled, is set last, after what
    // setRelativeScale applied.
    if (std::string(propertyName) == "scale") {
        node->setScaleX(scale[0]);
        node->setScaleY(scale[1]);
    } else {
        unexpectedProperty(propertyName);
    }
}

void GxNodeLoader::onHandlePropTypeFloat(GxNode*, GxNode*, const char* propertyName, float value, GuiReader*) {
    // Every float handled here is stored under its name, since the base loader claims no float
    // property.
    customProperties_->setObject(GuiValue::create(value), propertyName);
}

void GxNodeLoader::onHandlePropTypeDegrees(GxNode* node, GxNode*, const char* propertyName, float degrees,
                                           GuiReader*) {
    const std::string name = propertyName;
    // Only these three names turn degrees into node rotation; other names are logged.
    if (name == "rotation") {
        node->setRotation(degrees);
    } else if (name == "rotationX") {
        node->setRotationX(degrees);
    } else if (name == "rotationY") {
        node->setRotationY(degrees);
    } else {
        unexpectedProperty(propertyName);
    }
}

void GxNodeLoader::onHandlePropTypeFloatScale(GxNode*, GxNode*, const char* propertyName, float, GuiReader*) {
    unexpectedProperty(propertyName);
}

void GxNodeLoader::onHandlePropTypeInteger(GxNode* node, GxNode*, const char* propertyName, int value,
                                           GuiReader*) {
    // Only "tag" is a node field; any other integer is kept as a custom property.
    if (std::string(propertyName) == "tag") {
        node->setTag(value);
    } else {
        customProperties_->setObject(GuiValue::create(value), propertyName);
    }
}

void GxNodeLoader::onHandlePropTypeIntegerLabeled(GxNode*, GxNode*, const char* propertyName, int, GuiReader*) {
    unexpectedProperty(propertyName);
}

void GxNodeLoader::onHandlePropTypeFloatVar(GxNode*, GxNode*, const char* propertyName, const float*, GuiReader*) {
    unexpectedProperty(propertyName);
}

void GxNodeLoader::onHandlePropTypeFloatXY(GxNode* node, GxNode*, const char* propertyName, const float* xy,
                                           GuiReader*) {
    // Index 0 is the x skew and index 1 the y skew.
    if (std::string(propertyName) == "skew") {
        node->setSkewX(xy[0]);
        node->setSkewY(xy[1]);
    } else {
        unexpectedProperty(propertyName);
    }
}

void GxNodeLoader::onHandlePropTypeCheck(GxNode* node, GxNode*, const char* propertyName, bool check,
                                         GuiReader*) {
    const std::string name = propertyName;
    if (name == "visible") {
        node->setVisible(check);
    } else if (name == "ignoreAnchorPointForPosition") {
        node->ignoreAnchorPointForPosition(check);
    } else {
        // Unclaimed booleans become custom properties rather than being logged.
        customProperties_->setObject(GuiValue::create(check), propertyName);
    }
}

void GxNodeLoader::onHandlePropTypeSpriteFrame(GxNode*, GxNode*, const char* propertyName, GxSpriteFrame*,
                                               GuiReader*) {
    unexpectedProperty(propertyName);
}

void GxNodeLoader::onHandlePropTypeAnimation(GxNode*, GxNode*, const char* propertyName, GxAnimation*,
                                             GuiReader*) {
    unexpectedProperty(propertyName);
}

void GxNodeLoader::onHandlePropTypeTexture(GxNode*, GxNode*, const char* propertyName, GxTexture2D*, GuiReader*) {
    unexpectedProperty(propertyName);
}

void GxNodeLoader::onHandlePropTypeByte(GxNode*, GxNode*, const char* propertyName, unsigned char, GuiReader*) {
    unexpectedProperty(propertyName);
}

void GxNodeLoader::onHandlePropTypeColor3(GxNode*, GxNode*, const char* propertyName, const gxColor3B&,
                                          GuiReader*) {
    unexpectedProperty(propertyName);
}

void GxNodeLoader::onHandlePropTypeColor4FVar(GxNode*, GxNode*, const char* propertyName, const gxColor4F*,
                                              GuiReader*) {
    unexpectedProperty(propertyName);
}

void GxNodeLoader::onHandlePropTypeFlip(GxNode*, GxNode*, const char* propertyName, const bool*, GuiReader*) {
    unexpectedProperty(propertyName);
}

void GxNodeLoader::onHandlePropTypeBlendFunc(GxNode*, GxNode*, const char* propertyName, const gxBlendFunc&,
                                             GuiReader*) {
    unexpectedProperty(propertyName);
}

void GxNodeLoader::onHandlePropTypeFntFile(GxNode*, GxNode*, const char* propertyName, const char*, GuiReader*) {
    unexpectedProperty(propertyName);
}

void GxNodeLoader::onHandlePropTypeString(GxNode*, GxNode*, const char* propertyName, const char* text,
                                          GuiReader*) {
    // String names that no subclass claims end up here, including GxControlButtonLoader's names
    // that are not per-state titles.
    customProperties_->setObject(GuiValue::create(text), propertyName);
}

void GxNodeLoader::onHandlePropTypeText(GxNode*, GxNode*, const char* propertyName, const char*, GuiReader*) {
    unexpectedProperty(propertyName);
}

void GxNodeLoader::onHandlePropTypeFontTTF(GxNode*, GxNode*, const char* propertyName, const char*, GuiReader*) {
    unexpectedProperty(propertyName);
}

void GxNodeLoader::onHandlePropTypeBlock(GxNode*, GxNode*, const char* propertyName, BlockData*, GuiReader*) {
    unexpectedProperty(propertyName);
}

void GxNodeLoader::onHandlePropTypeBlockGxControl(GxNode*, GxNode*, const char* propertyName, BlockGxControlData*,
                                                  GuiReader*) {
    // Reached for control blocks on loaders that do not override this handler, such as plain
    // nodes.
    unexpectedProperty(propertyName);
}

void GxNodeLoader::onHandlePropTypeGuiFile(GxNode*, GxNode*, const char* propertyName, GxNode*, GuiReader*) {
    // The nested node reaches handlers only through subclasses that override this handler.
    unexpectedProperty(propertyName);
}

}  // namespace gx::extension
