/*
 * Looks up GL entry points by name through EGL.
 */
#include "platform/linux/GLProcAddress.h"

#include <EGL/egl.h>

namespace gx::platform {

void* glProcAddress(const char* name)
{
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

}  // namespace gx::platform
