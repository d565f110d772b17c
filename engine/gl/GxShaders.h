#pragma once

// GLSL sources of the default programs. The program class prepends a precision line and the
// built-in uniform header to each.

namespace gx {

extern const char* const kGxPositionTextureColorVert;
extern const char* const kGxPositionTextureColorFrag;
extern const char* const kGxPositionTextureColorAlphaTestFrag;
extern const char* const kGxPositionColorVert;
extern const char* const kGxPositionColorFrag;
extern const char* const kGxPositionTextureVert;
extern const char* const kGxPositionTextureFrag;
extern const char* const kGxPositionTextureUColorVert;
extern const char* const kGxPositionTextureUColorFrag;
extern const char* const kGxPositionTextureA8ColorFrag;
extern const char* const kGxPositionUColorVert;
extern const char* const kGxPositionUColorFrag;
extern const char* const kGxPositionLengthTextureColorVert;
extern const char* const kGxPositionLengthTextureColorFrag;
extern const char* const kGxControlSwitchFrag;

}  // namespace gx
