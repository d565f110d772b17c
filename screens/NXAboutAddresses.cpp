/*
 * Maps each about-panel link to its address, which comes from one build-time macro per enumerator.
 */
#include "screens/NXAboutAddresses.h"

namespace noxvale {

const char* aboutAddress(NXAboutLink link) {
    switch (link) {
        case NXAboutLink::rate:
            return ORUK_ADDRESS_RATE;
        case NXAboutLink::appsOvelin:
            return ORUK_ADDRESS_APPS_OVELIN;
        case NXAboutLink::appsQT5:
            return ORUK_ADDRESS_APPS_QT5;
        case NXAboutLink::appsSarrowix:
            return ORUK_ADDRESS_APPS_SARROWIX;
        case NXAboutLink::appsTembla:
            return ORUK_ADDRESS_APPS_TEMBLA;
        case NXAboutLink::appsGlimvor:
            return ORUK_ADDRESS_APPS_GLIMVOR;
        case NXAboutLink::followFacebook:
            return ORUK_ADDRESS_FOLLOW_FACEBOOK;
        case NXAboutLink::followTwitter:
            return ORUK_ADDRESS_FOLLOW_TWITTER;
        case NXAboutLink::followWeb:
            return ORUK_ADDRESS_FOLLOW_WEB;
    }
    // Reached only for a value outside the enumerators. An empty string rather than null lets
    // callers always build a `std::string` from the result.
    return "";
}

}  // namespace noxvale
