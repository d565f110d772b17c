/*
 * Formats a message into a zeroed, fixed-size stack buffer, cutting off anything longer, and
 * prints it to standard output after "Gx: " and before a newline.
 */
#include "engine/core/GxLog.h"

#include <cstdarg>
#include <cstdio>

namespace gx {

namespace {
constexpr int kMaxLogLength = 16384;  // vsnprintf limit: 16383 characters and the terminator
}

void GxLog(const char* format, ...) {
    char message[kMaxLogLength + 1] = {};
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(message, kMaxLogLength, format, arguments);
    va_end(arguments);
    printf("Gx: ");
    // Passing the message through "%s" stops any '%' in the formatted text from being read as a
    // format directive.
    printf("%s", message);
    putchar('\n');
}

}  // namespace gx
