#include "platform/linux/QuietSoundLibraries.h"

#include <alsa/asoundlib.h>

#include <cstdlib>

namespace gx::platform {

namespace {

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quietSoundLibraries() {
    // OpenAL Soft reads its log level once, at its first call.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // OpenAL Soft loads ALSA into this process: the handler is that library's own.
    snd_lib_error_set_handler(&ignoreAlsaError);
}

}  // namespace gx::platform
