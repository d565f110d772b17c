#pragma once

namespace noxvale {

// The pages the about panel's link buttons open.
enum class NXAboutLink {
    rate,
    appsOvelin,
    appsQT5,
    appsSarrowix,
    appsTembla,
    appsGlimvor,
    followFacebook,
    followTwitter,
    followWeb,
};

// The page's address: the game's own, fixed when the game is built.
const char* aboutAddress(NXAboutLink link);

}  // namespace noxvale
