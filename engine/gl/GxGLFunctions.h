#pragma once

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace gx {

// Every GL entry point the engine calls. Drawing code calls GL only through the active table,
// so a test can install wrappers around any of these (to count calls, for instance).
#define GX_GL_CORE_FUNCTIONS(X) \
    X(ActiveTexture)            \
    X(AttachShader)             \
    X(BindAttribLocation)       \
    X(BindBuffer)               \
    X(BindFramebuffer)          \
    X(BindRenderbuffer)         \
    X(BindTexture)              \
    X(BlendFunc)                \
    X(BufferData)               \
    X(BufferSubData)            \
    X(CheckFramebufferStatus)   \
    X(Clear)                    \
    X(ClearColor)               \
    X(ClearDepthf)              \
    X(ColorMask)                \
    X(CompileShader)            \
    X(CompressedTexImage2D)     \
    X(CreateProgram)            \
    X(CreateShader)             \
    X(DeleteBuffers)            \
    X(DeleteFramebuffers)       \
    X(DeleteProgram)            \
    X(DeleteRenderbuffers)      \
    X(DeleteShader)             \
    X(DeleteTextures)           \
    X(DepthFunc)                \
    X(DepthMask)                \
    X(Disable)                  \
    X(DisableVertexAttribArray) \
    X(DrawArrays)               \
    X(DrawElements)             \
    X(Enable)                   \
    X(EnableVertexAttribArray)  \
    X(FramebufferRenderbuffer)  \
    X(FramebufferTexture2D)     \
    X(GenBuffers)               \
    X(GenerateMipmap)           \
    X(GenFramebuffers)          \
    X(GenRenderbuffers)         \
    X(GenTextures)              \
    X(GetAttribLocation)        \
    X(GetError)                 \
    X(GetFloatv)                \
    X(GetIntegerv)              \
    X(GetProgramInfoLog)        \
    X(GetProgramiv)             \
    X(GetShaderInfoLog)         \
    X(GetShaderiv)              \
    X(GetString)                \
    X(GetUniformLocation)       \
    X(IsEnabled)                \
    X(LineWidth)                \
    X(LinkProgram)              \
    X(PixelStorei)              \
    X(ReadPixels)               \
    X(RenderbufferStorage)      \
    X(Scissor)                  \
    X(ShaderSource)             \
    X(TexImage2D)               \
    X(TexParameteri)            \
    X(TexSubImage2D)            \
    X(Uniform1f)                \
    X(Uniform1i)                \
    X(Uniform2f)                \
    X(Uniform4f)                \
    X(Uniform4fv)               \
    X(UniformMatrix4fv)         \
    X(UseProgram)               \
    X(VertexAttribPointer)      \
    X(Viewport)

// Extension entry points the GL library does not export; looked up by name, null when the
// implementation lacks them.
#define GX_GL_EXTENSION_FUNCTIONS(X)                        \
    X(BindVertexArrayOES, PFNGLBINDVERTEXARRAYOESPROC)       \
    X(DeleteVertexArraysOES, PFNGLDELETEVERTEXARRAYSOESPROC) \
    X(GenVertexArraysOES, PFNGLGENVERTEXARRAYSOESPROC)       \
    X(MapBufferOES, PFNGLMAPBUFFEROESPROC)                   \
    X(UnmapBufferOES, PFNGLUNMAPBUFFEROESPROC)               \
    X(DiscardFramebufferEXT, PFNGLDISCARDFRAMEBUFFEREXTPROC)

struct GxGLFunctions {
#define GX_GL_CORE_SLOT(name) decltype(&::gl##name) name = &::gl##name;
    GX_GL_CORE_FUNCTIONS(GX_GL_CORE_SLOT)
#undef GX_GL_CORE_SLOT
#define GX_GL_EXTENSION_SLOT(name, type) type name = nullptr;
    GX_GL_EXTENSION_FUNCTIONS(GX_GL_EXTENSION_SLOT)
#undef GX_GL_EXTENSION_SLOT
};

// The table drawing code calls through; on first use it holds the GL library's own functions.
GxGLFunctions& gxGL();
// The GL library's own functions, extensions included.
const GxGLFunctions& gxGLDefaultFunctions();
// Replaces the active table: tests install wrappers this way and put gxGLDefaultFunctions() back.
void gxGLSetFunctions(const GxGLFunctions& functions);

}  // namespace gx
