#pragma once

namespace gx {

// The content library (textures and the caches built on them) sits above the scene library, so the
// director cannot call it directly without the two libraries depending on each other. Instead the
// content library installs these hooks when it is linked into a program; a program without it has no
// textures to configure or purge and no statistics labels, and every hook stays null.
class GxNode;

// Order of the statistics labels handed back by createStatsLabels.
enum GxStatsLabel : int {
    kGxStatsLabelFrameRate = 0,
    kGxStatsLabelSecondsPerFrame,
    kGxStatsLabelDrawCount,
    kGxStatsLabelCount,
};

struct GxDirectorContentHooks {
    // The texture defaults read from the configuration: the pixel format named for images with alpha
    // and whether PVR images carry premultiplied alpha.
    void (*applyTextureDefaults)(const char* pixelFormatName, bool pvrHasPremultipliedAlpha) = nullptr;
    // Memory warning and teardown: forgets the cached bitmap-font configurations.
    void (*purgeBitmapFontCache)() = nullptr;
    // Memory warning: drops the textures that only the texture cache holds.
    void (*removeUnusedTextures)() = nullptr;
    // Teardown: purges the content caches (animations, sprite frames, textures, in that order).
    void (*purgeCaches)() = nullptr;
    // The three statistics labels over the statistics digits, scaled by the factor, each with one
    // reference for the director; false (and no labels) when the digits cannot be made.
    bool (*createStatsLabels)(float scale, GxNode* labels[kGxStatsLabelCount]) = nullptr;
    // Forgets the digits texture before the labels are made again.
    void (*removeStatsTexture)() = nullptr;
    void (*setStatsLabelText)(GxNode* label, const char* text) = nullptr;
};

void gxSetDirectorContentHooks(const GxDirectorContentHooks& hooks);

}  // namespace gx
