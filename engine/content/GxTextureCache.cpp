/*
 * Resolves texture requests to one shared texture per file. addImage turns a name into a full path
 * and returns the cached texture if there is one; otherwise it picks a loader from the extensions
 * in the path, sending PVR and PKM files to their own add methods and decoding every other file
 * through GxImage. A texture that loads is stored in the dictionary under its key, and the
 * creation reference is then given up so the entry holds it. Failures go to reportResourceFailure,
 * naming the file's own problem when it has one. The shared instance is made lazily and destroyed
 * by purgeSharedTextureCache.
 */
#include "engine/content/GxTextureCache.h"

#include "engine/content/GxTexture2D.h"
#include "engine/core/GxConfiguration.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxImage.h"
#include "engine/core/GxResourceFailure.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace gx {

namespace {

// Made by the first sharedTextureCache call and cleared by purgeSharedTextureCache; while it is
// null, the next request makes a new cache.
GxTextureCache* sharedCache = nullptr;

// PVR and ETC files go to their own readers; every other name is decoded through GxImage using the
// format hint in LoaderChoice.
enum class Loader { PVR, ETC, ImageDecoder };

struct LoaderChoice {
    Loader loader;
    // Used only with ImageDecoder; the PVR and ETC choices carry Other.
    GxImageFormat format;
};

// The loader for a file, chosen by the first extension found anywhere in the lower-cased path, not
// only at its end: stored names rely on this (a "maps.pvr.d/level.png" goes to the PVR reader).
LoaderChoice chooseLoader(const std::string& fullPath)
{
    // Lower-cased copy, so "Hero.PNG" matches ".png".
    std::string lower = fullPath;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char character) { return static_cast<char>(std::tolower(character)); });
    // The checks run in order, so a path containing both, such as "a.png.pvr", goes to the PVR
    // reader.
    const auto contains = [&lower](const char* text) { return lower.find(text) != std::string::npos; };
    if (contains(".pvr")) {
        return {Loader::PVR, GxImageFormat::Other};
    }
    if (contains(".pkm")) {
        return {Loader::ETC, GxImageFormat::Other};
    }
    if (contains(".png")) {
        return {Loader::ImageDecoder, GxImageFormat::Png};
    }
    if (contains(".jpg") || contains(".jpeg")) {
        return {Loader::ImageDecoder, GxImageFormat::Jpeg};
    }
    if (contains(".tif") || contains(".tiff")) {
        return {Loader::ImageDecoder, GxImageFormat::Tiff};
    }
    if (contains(".webp")) {
        return {Loader::ImageDecoder, GxImageFormat::Webp};
    }
    // An unrecognised extension still goes to the decoder, with Other as its format hint.
    return {Loader::ImageDecoder, GxImageFormat::Other};
}

std::string fullPathOf(const char* name)
{
    // An empty result means the name did not resolve, and addImage then returns null.
    return GxFileUtils::sharedFileUtils()->fullPathForFilename(name);
}

// Why a decoded picture gave no texture.
std::string textureProblem(GxImage& image)
{
    // With a limit of 4096, a 5000x300 picture fails on its width and produces "is 5000x300
    // pixels, more than the GL's largest texture (4096 a side)".
    const long largest = GxConfiguration::sharedConfiguration()->getMaxTextureSize();
    if (image.getWidth() > largest || image.getHeight() > largest) {
        return "is " + std::to_string(image.getWidth()) + "x" + std::to_string(image.getHeight()) +
               " pixels, more than the GL's largest texture (" + std::to_string(largest) + " a side)";
    }
    return "could not be made into a texture";
}

// A picture asked for that gave no texture: what is wrong with the file, or else with its contents.
void reportUnreadPicture(const std::string& fullPath, const char* contentsProblem)
{
    // An empty answer from fileDataProblem means the file itself reads, so the contents are
    // blamed; otherwise the file's own problem is reported instead.
    std::string problem = GxFileUtils::sharedFileUtils()->fileDataProblem(fullPath.c_str());
    reportResourceFailure({fullPath, problem.empty() ? contentsProblem : problem});
}

}  // namespace

GxTextureCache* GxTextureCache::sharedTextureCache()
{
    if (sharedCache == nullptr) {
        sharedCache = new GxTextureCache();
    }
    return sharedCache;
}

void GxTextureCache::purgeSharedTextureCache()
{
    // The cache's destructor releases the dictionary; clearing the pointer lets a later
    // sharedTextureCache start a fresh cache.
    gxReleaseIfHeld(sharedCache);
    sharedCache = nullptr;
}

GxTextureCache::GxTextureCache() : textures_(new GxDictionary()) {}

GxTextureCache::~GxTextureCache()
{
    // The dictionary made in the constructor is dropped here, and with it the cache's hold on its
    // textures.
    textures_->release();
}

GxTexture2D* GxTextureCache::addImage(const char* path)
{
    if (path == nullptr) {
        return nullptr;
    }
    // Keys are full paths, so every spelling that resolves to the same file shares one entry.
    const std::string fullPath = fullPathOf(path);
    if (fullPath.empty()) {
        return nullptr;
    }
    // A cache hit is returned as is, with no new reference for the caller.
    if (auto* cached = static_cast<GxTexture2D*>(textures_->objectForKey(fullPath))) {
        return cached;
    }
    // PVR and ETC files are handed on with the full path, which those methods then use unchanged
    // as their key.
    const LoaderChoice choice = chooseLoader(fullPath);
    if (choice.loader == Loader::PVR) {
        return addPVRImage(fullPath.c_str());
    }
    if (choice.loader == Loader::ETC) {
        return addETCImage(fullPath.c_str());
    }

    auto* image = new GxImage();
    GxTexture2D* texture = nullptr;
    if (image->initWithImageFile(fullPath.c_str(), choice.format)) {
        texture = new GxTexture2D();
        if (texture->initWithImage(image)) {
            // Storing the texture before releasing it leaves the cache entry as its holder; the
            // returned pointer carries no reference for the caller.
            textures_->setObject(texture, fullPath);
            texture->release();
        } else {
            texture->release();
            texture = nullptr;
            // The image is still alive here, so its size can be used to explain the failure.
            reportUnreadPicture(fullPath, textureProblem(*image).c_str());
        }
    } else {
        reportUnreadPicture(fullPath, "is not a picture that can be decoded (truncated or damaged)");
    }
    // The image is released on every path, whether or not a texture was made.
    image->release();
    return texture;
}

GxTexture2D* GxTextureCache::addPVRImage(const char* path)
{
    if (path == nullptr) {
        return nullptr;
    }
    // Keyed by the path exactly as given; when called from addImage, that path is already the full
    // one.
    if (auto* cached = static_cast<GxTexture2D*>(textures_->objectForKey(path))) {
        return cached;
    }
    auto* texture = new GxTexture2D();
    if (!texture->initWithPVRFile(fullPathOf(path).c_str())) {
        texture->release();
        // The path is resolved again for the report, as it was for the load.
        reportUnreadPicture(fullPathOf(path), "is not a PVR texture that can be read (truncated or damaged)");
        return nullptr;
    }
    textures_->setObject(texture, path);
    // The creation reference goes out through autorelease rather than an immediate release,
    // leaving the cache entry as the texture's holder.
    texture->autorelease();
    return texture;
}

GxTexture2D* GxTextureCache::addETCImage(const char* path)
{
    if (path == nullptr) {
        return nullptr;
    }
    if (auto* cached = static_cast<GxTexture2D*>(textures_->objectForKey(path))) {
        return cached;
    }
    auto* texture = new GxTexture2D();
    if (!texture->initWithETCFile(fullPathOf(path).c_str())) {
        texture->release();
        // Unlike the PVR path, this failure is not reported.
        return nullptr;
    }
    textures_->setObject(texture, path);
    texture->autorelease();
    return texture;
}

GxTexture2D* GxTextureCache::addUIImage(GxImage* image, const char* key)
{
    // Stays empty without a key, and is then never used.
    std::string fullKey;
    if (key != nullptr) {
        fullKey = fullPathOf(key);
        if (auto* cached = static_cast<GxTexture2D*>(textures_->objectForKey(fullKey))) {
            return cached;
        }
    }
    auto* texture = new GxTexture2D();
    // A texture whose creation failed is neither cached nor handed out.
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    if (key != nullptr) {
        textures_->setObject(texture, fullKey);
        // Only a cached texture gives up its creation reference; without a key, the caller keeps
        // that reference.
        texture->autorelease();
    }
    return texture;
}

GxTexture2D* GxTextureCache::textureForKey(const char* key)
{
    if (key == nullptr) {
        return nullptr;
    }
    // Resolved the same way addImage resolves names, so a file name finds the texture addImage
    // stored for it.
    return static_cast<GxTexture2D*>(textures_->objectForKey(fullPathOf(key)));
}

void GxTextureCache::removeTextureForKey(const char* key)
{
    if (key == nullptr) {
        return;
    }
    textures_->removeObjectForKey(fullPathOf(key));
}

void GxTextureCache::removeUnusedTextures()
{
    // Elements are gathered first and removed after the walk, so the walk never follows the next
    // link of an element already removed.
    std::vector<GxDictElement*> unused;
    for (GxDictElement* element = textures_->getFirstElement(); element != nullptr; element = element->getNext()) {
        // A count of one means the cache's entry is the texture's only holder.
        if (element->getObject()->retainCount() == 1) {
            unused.push_back(element);
        }
    }
    for (GxDictElement* element : unused) {
        textures_->removeObjectForElement(element);
    }
}

}  // namespace gx
