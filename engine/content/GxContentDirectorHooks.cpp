#include "engine/content/GxContentDirectorHooks.h"

#include "engine/content/GxTexture2D.h"
#include "engine/content/GxTextureCache.h"
#include "engine/scene/GxDirectorContentHooks.h"

namespace gx {

namespace {

void applyTextureDefaults(const char* pixelFormatName, bool pvrHasPremultipliedAlpha)
{
    GxTexture2D::setDefaultAlphaPixelFormatByName(pixelFormatName);
    GxTexture2D::PVRImagesHavePremultipliedAlpha(pvrHasPremultipliedAlpha);
}

void removeUnusedTextures()
{
    GxTextureCache::sharedTextureCache()->removeUnusedTextures();
}

void purgeCaches()
{
    GxTextureCache::purgeSharedTextureCache();
}

}  // namespace

bool installContentDirectorHooks()
{
    GxDirectorContentHooks hooks;
    hooks.applyTextureDefaults = &applyTextureDefaults;
    hooks.removeUnusedTextures = &removeUnusedTextures;
    hooks.purgeCaches = &purgeCaches;
    gxSetDirectorContentHooks(hooks);
    return true;
}

}  // namespace gx
