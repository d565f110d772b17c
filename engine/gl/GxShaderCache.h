#pragma once

#include "engine/core/GxObject.h"

namespace gx {

class GxDictionary;
class GxGLProgram;

// Keys of the default programs.
constexpr const char* kGxShaderPositionTextureColor = "ShaderPositionTextureColor";
constexpr const char* kGxShaderPositionTextureColorAlphaTest = "ShaderPositionTextureColorAlphaTest";
constexpr const char* kGxShaderPositionColor = "ShaderPositionColor";
constexpr const char* kGxShaderPositionTexture = "ShaderPositionTexture";
constexpr const char* kGxShaderPositionTextureUColor = "ShaderPositionTexture_uColor";
constexpr const char* kGxShaderPositionTextureA8Color = "ShaderPositionTextureA8Color";
constexpr const char* kGxShaderPositionUColor = "ShaderPosition_uColor";
constexpr const char* kGxShaderPositionLengthTextureColor = "ShaderPositionLengthTextureColor";
constexpr const char* kGxShaderControlSwitch = "Shader_ControlSwitch";

// Type numbers of loadDefaultShader, in the order the defaults are built.
enum GxDefaultShaderType : int {
    kGxShaderTypePositionTextureColor = 0,
    kGxShaderTypePositionTextureColorAlphaTest,
    kGxShaderTypePositionColor,
    kGxShaderTypePositionTexture,
    kGxShaderTypePositionTextureUColor,
    kGxShaderTypePositionTextureA8Color,
    kGxShaderTypePositionUColor,
    kGxShaderTypePositionLengthTextureColor,
    kGxShaderTypeControlSwitch,
    kGxShaderTypeCount,
};

// The process-wide registry of the default programs, built on first use and looked up by key.
class GxShaderCache : public GxObject {
public:
    static GxShaderCache* sharedShaderCache();
    // Releases the registry; the next sharedShaderCache builds every program afresh.
    static void purgeSharedShaderCache();

    GxShaderCache();
    ~GxShaderCache() override;

    bool init();
    // Builds and registers the nine default programs; one that fails to link is not registered.
    void loadDefaultShaders();
    // Compiles, binds and links the program of the type; false when it cannot be used. A type
    // outside the defaults does nothing.
    bool loadDefaultShader(GxGLProgram* program, int type);
    // The program under the key (not retained), or null.
    GxGLProgram* programForKey(const char* key);

private:
    GxDictionary* programs_ = nullptr;
};

}  // namespace gx
