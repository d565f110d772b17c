/*
 * Builds the GL function tables. A default table is loaded once, with its extension slots looked
 * up by name. An active table is copied from the default on first use, and callers may replace it.
 */
#include "engine/gl/GxGLFunctions.h"

#include "platform/linux/GLProcAddress.h"

namespace gx {

namespace {

GxGLFunctions loadDefaultFunctions()
{
    GxGLFunctions functions;
// Each lookup name is "gl" followed by the slot name, so the BindVertexArrayOES slot is filled
// from glBindVertexArrayOES.
#define GX_GL_LOAD_EXTENSION(name, type) \
    functions.name = reinterpret_cast<type>(platform::glProcAddress("gl" #name));
    GX_GL_EXTENSION_FUNCTIONS(GX_GL_LOAD_EXTENSION)
#undef GX_GL_LOAD_EXTENSION
    return functions;
}

}  // namespace

const GxGLFunctions& gxGLDefaultFunctions()
{
    static const GxGLFunctions defaults = loadDefaultFunctions();
    return defaults;
}

GxGLFunctions& gxGL()
{
    // Copied from the defaults only on the first call; gxGLSetFunctions later writes over this
    // same copy.
    static GxGLFunctions active = gxGLDefaultFunctions();
    return active;
}

void gxGLSetFunctions(const GxGLFunctions& functions)
{
    gxGL() = functions;
}

}  // namespace gx
