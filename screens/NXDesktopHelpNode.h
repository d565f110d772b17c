#pragma once

#include "screens/NXDesktopHelpNodeBase.h"

namespace noxvale {

// How to play with the keyboard or a game controller; it only shows its text.
class NXDesktopHelpNode : public NXDesktopHelpNodeBase {
public:
    void onEnterBefore() override {}
};

}  // namespace noxvale
