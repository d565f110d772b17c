/*
 * Hands a non-null web address to the platform's opener and reports whether it started.
 */
#include "game/NXUrlOpening.h"

#include "platform/linux/UrlOpener.h"

namespace noxvale {

bool openURL(const char* url) {
    return url != nullptr && gx::platform::openUrl(url);
}

}  // namespace noxvale
