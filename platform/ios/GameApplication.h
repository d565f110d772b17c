#pragma once

#include "game/Application.h"

// The program's application object: the game's, drawing through the program's GL view, with the
// screens' first scene registered, which opens the display-quality choice on a desktop and the story
// on a device whose model is known, and every font it draws with supplied from the bundle while it lives.
class GameApplication : public oruk::application {
public:
    GameApplication();
    ~GameApplication() override;
};
