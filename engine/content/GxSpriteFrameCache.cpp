/*
 * Loads frame lists (property-list dictionaries) into one dictionary from name to frame and one
 * from alias to frame name, in a single shared cache made on first use. addSpriteFramesWithFile
 * reads a list, works out its texture from the metadata or from the list's own name, and passes
 * both to addSpriteFramesWithDictionary. That method reads each frame in the layout the metadata
 * format names (0 to 3). Names already held are never replaced. A file is recorded as loaded only
 * once its texture loads, so a list whose texture fails may be read again later. Lookup tries the
 * name first, then one alias step.
 */
#include "engine/content/GxSpriteFrameCache.h"

#include "engine/content/GxSpriteFrame.h"
#include "engine/content/GxTextureCache.h"
#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxGeometryText.h"
#include "engine/core/GxResourceFailure.h"
#include "engine/core/GxString.h"

#include <cmath>
#include <cstdlib>

namespace gx {

namespace {

GxSpriteFrameCache* sharedCache = nullptr;

// Formats 0 to 3 are read; any other number leaves the list unread.
constexpr int kHighestFormat = 3;

struct FrameValues {
    GxRect rect;
    bool rotated = false;
    GxPoint offset;
    GxSize originalSize;
};

const char* text(GxDictionary* dictionary, const char* key)
{
    return dictionary->valueForKey(key)->getCString();
}

float number(GxDictionary* dictionary, const char* key)
{
    return dictionary->valueForKey(key)->floatValue();
}

// Format 0 has separate numbers and takes the absolute value of the original size; formats 1 and 2
// use geometry strings, and only 2 reads rotation; format 3 takes the origin from textureRect and
// the size from spriteSize.
FrameValues readFrame(GxDictionary* frame, int format)
{
    FrameValues values;
    switch (format) {
    case 0:
        values.rect = GxRect(number(frame, "x"), number(frame, "y"), number(frame, "width"), number(frame, "height"));
        values.offset = GxPoint(number(frame, "offsetX"), number(frame, "offsetY"));
        values.originalSize =
            GxSize(static_cast<float>(std::abs(frame->valueForKey("originalWidth")->intValue())),
                   static_cast<float>(std::abs(frame->valueForKey("originalHeight")->intValue())));
        break;
    case 1:
    case 2:
        values.rect = GxRectFromString(text(frame, "frame"));
        values.rotated = format == 2 && frame->valueForKey("rotated")->boolValue();
        values.offset = GxPointFromString(text(frame, "offset"));
        values.originalSize = GxSizeFromString(text(frame, "sourceSize"));
        break;
    default: {
        const GxRect textureRect = GxRectFromString(text(frame, "textureRect"));
        const GxSize spriteSize = GxSizeFromString(text(frame, "spriteSize"));
        values.rect = GxRect(textureRect.origin.x, textureRect.origin.y, spriteSize.width, spriteSize.height);
        values.rotated = frame->valueForKey("textureRotated")->boolValue();
        values.offset = GxPointFromString(text(frame, "spriteOffset"));
        values.originalSize = GxSizeFromString(text(frame, "spriteSourceSize"));
        break;
    }
    }
    return values;
}

// The texture beside a list without a named one: the list's name up to its last "." plus ".png"
// (a name without "." just gets ".png").
std::string defaultTexturePath(const std::string& listName)
{
    // "ui/hud.plist" gives "ui/hud.png"; in "data.v2/sheet" the last dot comes before the last
    // slash, so it gives "data.v2/sheet.png".
    const std::size_t dot = listName.rfind('.');
    const std::size_t slash = listName.rfind('/');
    const bool dotInFileName = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (dotInFileName ? listName.substr(0, dot) : listName) + ".png";
}

}  // namespace

GxSpriteFrameCache* GxSpriteFrameCache::sharedSpriteFrameCache()
{
    if (sharedCache == nullptr) {
        sharedCache = new GxSpriteFrameCache();
    }
    return sharedCache;
}

void GxSpriteFrameCache::purgeSharedSpriteFrameCache()
{
    // After a purge, the next sharedSpriteFrameCache call makes a new, empty cache.
    gxReleaseIfHeld(sharedCache);
    sharedCache = nullptr;
}

GxSpriteFrameCache::GxSpriteFrameCache() : spriteFrames_(new GxDictionary()), spriteFramesAliases_(new GxDictionary())
{
}

GxSpriteFrameCache::~GxSpriteFrameCache()
{
    spriteFrames_->release();
    spriteFramesAliases_->release();
}

void GxSpriteFrameCache::addSpriteFramesWithFile(const char* listName)
{
    // Lists are tracked by the name as passed, so one file named two ways is read twice.
    if (listName == nullptr || loadedFileNames_.count(listName) != 0) {
        return;
    }
    GxFileUtils* files = GxFileUtils::sharedFileUtils();
    const std::string fullPath = files->fullPathForFilename(listName);
    GxDictionary* dictionary = GxDictionary::createWithContentsOfFileThreadSafe(fullPath.c_str());
    if (dictionary == nullptr) {
        const std::string problem = files->fileDataProblem(fullPath.c_str());
        // An empty problem text gets the generic message.
        reportResourceFailure({fullPath, problem.empty() ? "is not a property list (truncated or damaged)" : problem});
        return;
    }
    // A missing "frames" is reported, but the loading goes on; addSpriteFramesWithDictionary then
    // returns without adding a frame.
    if (dynamic_cast<GxDictionary*>(dictionary->objectForKey("frames")) == nullptr) {
        reportResourceFailure({fullPath, "is not a frame list: it has no \"frames\""});
    }
    std::string texturePath;
    if (auto* metadata = dynamic_cast<GxDictionary*>(dictionary->objectForKey("metadata"))) {
        const char* textureFileName = text(metadata, "textureFileName");
        // An empty textureFileName falls through to the default path built from the list name.
        if (textureFileName[0] != '\0') {
            texturePath = files->fullPathFromRelativeFile(textureFileName, listName);
        }
    }
    if (texturePath.empty()) {
        // The default path comes from the list name as passed, not from the resolved full path.
        texturePath = defaultTexturePath(listName);
    }
    // Without a texture no frame is added and the name is not recorded, so a later call tries
    // again.
    if (GxTexture2D* texture = GxTextureCache::sharedTextureCache()->addImage(texturePath.c_str())) {
        addSpriteFramesWithDictionary(dictionary, texture);
        loadedFileNames_.insert(listName);
    }
    // This release balances the dictionary read from the file above, whether or not frames were
    // added.
    dictionary->release();
}

void GxSpriteFrameCache::addSpriteFramesWithDictionary(GxDictionary* dictionary, GxTexture2D* texture)
{
    if (dictionary == nullptr) {
        return;
    }
    // A list without metadata is read as format 0.
    int format = 0;
    if (auto* metadata = dynamic_cast<GxDictionary*>(dictionary->objectForKey("metadata"))) {
        format = metadata->valueForKey("format")->intValue();
    }
    auto* frames = dynamic_cast<GxDictionary*>(dictionary->objectForKey("frames"));
    // No frame can be built from a format outside those known.
    if (frames == nullptr || format < 0 || format > kHighestFormat) {
        return;
    }
    for (GxDictElement* element = frames->getFirstElement(); element != nullptr; element = element->getNext()) {
        auto* frameDictionary = dynamic_cast<GxDictionary*>(element->getObject());
        const std::string name = element->getStrKeyString();
        // The first frame of a name wins; a duplicate is skipped along with its aliases.
        if (frameDictionary == nullptr || spriteFrames_->objectForKey(name) != nullptr) {
            continue;
        }
        const FrameValues values = readFrame(frameDictionary, format);
        if (format == kHighestFormat) {
            // Only format 3 lists carry aliases; each maps to the frame's name, not to the frame
            // itself.
            if (auto* aliases = dynamic_cast<GxArray*>(frameDictionary->objectForKey("aliases"))) {
                GxString* frameName = GxString::create(name);
                for (std::uint32_t index = 0; index < aliases->count(); ++index) {
                    if (auto* alias = dynamic_cast<GxString*>(aliases->objectAtIndex(index))) {
                        spriteFramesAliases_->setObject(frameName, alias->getCString());
                    }
                }
            }
        }
        // The cache's dictionary keeps the frame; the local reference from new is released after
        // it is stored.
        auto* frame = new GxSpriteFrame();
        frame->initWithTexture(texture, values.rect, values.rotated, values.offset, values.originalSize);
        spriteFrames_->setObject(frame, name);
        frame->release();
    }
}

GxSpriteFrame* GxSpriteFrameCache::spriteFrameByName(const char* name)
{
    if (name == nullptr) {
        return nullptr;
    }
    if (auto* frame = static_cast<GxSpriteFrame*>(spriteFrames_->objectForKey(name))) {
        return frame;
    }
    // An alias resolves one step only, to a name looked up directly among the frames.
    if (auto* alias = dynamic_cast<GxString*>(spriteFramesAliases_->objectForKey(name))) {
        return static_cast<GxSpriteFrame*>(spriteFrames_->objectForKey(alias->getCString()));
    }
    return nullptr;
}

}  // namespace gx
