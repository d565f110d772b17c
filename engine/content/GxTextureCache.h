#pragma once

#include "engine/core/GxObject.h"

namespace gx {

class GxDictionary;
class GxImage;
class GxTexture2D;

// The process-wide registry of loaded textures, keyed by the full path of their file (or of the key
// given for an image in memory): every request for the same file gets the same texture. Loads run on
// the calling thread; main thread only.
class GxTextureCache : public GxObject {
public:
    static GxTextureCache* sharedTextureCache();
    // Releases the cache and with it every texture no node retains.
    static void purgeSharedTextureCache();

    GxTextureCache();
    ~GxTextureCache() override;

    // The texture of the file, loaded on first request; null when it cannot be loaded.
    GxTexture2D* addImage(const char* path);
    // Cached under the path exactly as given.
    GxTexture2D* addPVRImage(const char* path);
    // Always null: ETC files do not load here.
    GxTexture2D* addETCImage(const char* path);
    // A texture of an image in memory. With a key it is cached under the key's full path; without one
    // nothing is cached and the caller owns the texture (count 1). Null when no texture can be made.
    GxTexture2D* addUIImage(GxImage* image, const char* key);
    // The texture cached for the key's full path, or null.
    GxTexture2D* textureForKey(const char* key);
    void removeTextureForKey(const char* key);
    // Removes every texture that only the cache holds.
    void removeUnusedTextures();

private:
    GxDictionary* textures_;
};

}  // namespace gx
