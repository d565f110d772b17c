/*
 * Connects the content caches and the statistics labels to the director through a table of
 * function pointers. installContentDirectorHooks fills the table and registers it. The director
 * then calls these functions to set texture defaults, purge caches, and build and update
 * statistics labels drawn from one texture of digit tiles.
 */
#include "engine/content/GxContentDirectorHooks.h"

#include "engine/content/GxAnimationCache.h"
#include "engine/content/GxBMFontConfiguration.h"
#include "engine/content/GxLabelAtlas.h"
#include "engine/content/GxSpriteFrameCache.h"
#include "engine/content/GxStatsImage.h"
#include "engine/content/GxTexture2D.h"
#include "engine/content/GxTextureCache.h"
#include "engine/core/GxImage.h"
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
    GxAnimationCache::purgeSharedAnimationCache();
    GxSpriteFrameCache::purgeSharedSpriteFrameCache();
    // Animations are purged before sprite frames, since their frames hold sprite frames.
    GxTextureCache::purgeSharedTextureCache();
}

constexpr const char* kStatsTextureKey = "gx_fps_images";
constexpr std::uint32_t kStatsItemWidth = 12;
constexpr std::uint32_t kStatsItemHeight = 32;
// Passed as the first character of the tile map, with tiles 12 by 32 pixels.
constexpr std::uint32_t kStatsFirstCharacter = '.';
// The texts the labels start with, in the order of GxStatsLabel.
constexpr const char* kStatsInitialTexts[kGxStatsLabelCount] = {"00.0", "0.000", "000"};

GxTexture2D* statsTexture()
{
    // The digits are kept small: 16 bits a pixel, whatever the default.
    const GxTexture2DPixelFormat previous = GxTexture2D::defaultAlphaPixelFormat();
    // The previous format is restored below so other textures keep the caller's default.
    GxTexture2D::setDefaultAlphaPixelFormat(GxTexture2DPixelFormat::RGBA4444);
    GxTexture2D* texture = nullptr;
    if (GxImage* image = gxCreateStatsImage()) {
        texture = GxTextureCache::sharedTextureCache()->addUIImage(image, kStatsTextureKey);
        // The image is released once the cache has made the texture from it.
        image->release();
    }
    GxTexture2D::setDefaultAlphaPixelFormat(previous);
    return texture;
}

bool createStatsLabels(float scale, GxNode* labels[kGxStatsLabelCount])
{
    GxTexture2D* texture = statsTexture();
    if (texture == nullptr) {
        return false;
    }
    for (int index = 0; index < kGxStatsLabelCount; ++index) {
        auto* label = new GxLabelAtlas();
        // Set before initWithString so the tiles are measured in pixels.
        label->setIgnoreContentScaleFactor(true);
        if (!label->initWithString(kStatsInitialTexts[index], texture, kStatsItemWidth, kStatsItemHeight,
                                   kStatsFirstCharacter)) {
            label->release();
            // On failure the labels already made are released and their slots cleared, so the
            // caller gets none.
            for (int made = 0; made < index; ++made) {
                labels[made]->release();
                labels[made] = nullptr;
            }
            return false;
        }
        label->setScale(scale);
        labels[index] = label;
    }
    return true;
}

void removeStatsTexture()
{
    GxTextureCache::sharedTextureCache()->removeTextureForKey(kStatsTextureKey);
}

void setStatsLabelText(GxNode* label, const char* text)
{
    // Nodes that are not label atlases are left unchanged.
    if (auto* labelAtlas = dynamic_cast<GxLabelAtlas*>(label)) {
        labelAtlas->setString(text);
    }
}

}  // namespace

bool installContentDirectorHooks()
{
    GxDirectorContentHooks hooks;
    hooks.applyTextureDefaults = &applyTextureDefaults;
    hooks.purgeBitmapFontCache = &FNTConfigRemoveCache;
    hooks.removeUnusedTextures = &removeUnusedTextures;
    hooks.purgeCaches = &purgeCaches;
    hooks.createStatsLabels = &createStatsLabels;
    hooks.removeStatsTexture = &removeStatsTexture;
    hooks.setStatsLabelText = &setStatsLabelText;
    gxSetDirectorContentHooks(hooks);
    // Reports success whenever it returns.
    return true;
}

}  // namespace gx
