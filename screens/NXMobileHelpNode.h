#pragma once

#include "screens/NXMobileHelpNodeBase.h"

namespace noxvale {

// How to play with the on-screen controls; it only shows its texts.
class NXMobileHelpNode : public NXMobileHelpNodeBase {
public:
    void onEnterBefore() override {}
};

}  // namespace noxvale
