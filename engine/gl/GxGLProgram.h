#pragma once

#include "engine/core/GxObject.h"
#include "engine/gl/GxGLStateCache.h"

#include <GLES2/gl2.h>

#include <cstddef>

namespace gx {

// Built-in uniforms, in the order of a program's location table.
enum GxBuiltinUniform : int {
    kGxUniformPMatrix = 0,
    kGxUniformMVMatrix,
    kGxUniformMVPMatrix,
    kGxUniformTime,
    kGxUniformSinTime,
    kGxUniformCosTime,
    kGxUniformRandom01,
    kGxUniformSampler,
    kGxUniformCount,
};

constexpr const char* kGxUniformNames[kGxUniformCount] = {
    "GX_PMatrix", "GX_MVMatrix", "GX_MVPMatrix", "GX_Time", "GX_SinTime", "GX_CosTime", "GX_Random01", "GX_Texture0",
};

constexpr const char* kGxAttributeNamePosition = "a_position";
constexpr const char* kGxAttributeNameColor = "a_color";
constexpr const char* kGxAttributeNameTexCoord = "a_texCoord";

// Seconds of animation time for the time uniforms (the director's total frame count × its
// animation interval). The director installs it; asked only by programs that use time.
using GxShaderTimeSource = float (*)();
void gxSetShaderTimeSource(GxShaderTimeSource source);

struct GxUniformValue;

// One GL program: a vertex and a fragment shader with the built-in uniform header, fixed
// attribute indices, and a cache that skips uniform uploads whose value has not changed.
// Usable after initWithVertexShaderByteArray, addAttribute for each binding, link and
// updateUniforms, in that order. Main thread only, with the GL context current.
class GxGLProgram : public GxObject {
public:
    GxGLProgram();
    ~GxGLProgram() override;

    // Either source may be null. A shader that fails to compile ends the process.
    bool initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource);
    // Must come before link.
    void addAttribute(const char* attributeName, GLuint index);
    // False when GL could not link the shaders; such a program must not be used.
    bool link();
    // Looks up the built-in uniforms and sets the sampler to texture unit 0.
    void updateUniforms();
    void use();
    // Uploads the projection, model-view and their product, and the time and random uniforms
    // the program has.
    void setUniformsForBuiltins();

    void setUniformLocationWith1i(GLint location, GLint value);
    void setUniformLocationWith4f(GLint location, GLfloat x, GLfloat y, GLfloat z, GLfloat w);
    void setUniformLocationWith4fv(GLint location, const GLfloat* values, GLsizei count);
    void setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrices, GLsizei count);
    // True when the bytes differ from the last ones uploaded at the location (or none were); the
    // cache then holds the new bytes. A negative location is never uploaded.
    bool updateUniformLocation(GLint location, const void* bytes, std::size_t byteCount);

    GLuint getProgram() const { return program_; }
    GLint getUniformLocation(GxBuiltinUniform uniform) const { return uniforms_[uniform]; }
    bool usesTime() const { return usesTime_; }

private:
    bool compileShader(GLuint* shader, GLenum type, const char* source);

    GLuint program_ = 0;
    GLuint vertexShader_ = 0;
    GLuint fragmentShader_ = 0;
    GLint uniforms_[kGxUniformCount] = {};
    GxUniformValue* uniformValues_ = nullptr;
    bool usesTime_ = false;
};

}  // namespace gx
