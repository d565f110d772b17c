#include "engine/content/GxTextureETC.h"

namespace gx {

bool GxTextureETC::initWithFile(const char* /*path*/)
{
    return false;
}

}  // namespace gx
