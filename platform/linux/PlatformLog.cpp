/*
 * Writes platform-layer messages printf-style to standard error, each followed by its own newline.
 */
#include "platform/linux/PlatformLog.h"

#include <cstdarg>
#include <cstdio>

namespace gx::platform {

void platformLog(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fputc('\n', stderr);
}

}  // namespace gx::platform
