#include "platform/ios/GameApplication.h"

#include "screens/NXApplicationScene.h"

GameApplication::GameApplication() {
    NXApplicationScene::registerAsFirstScene(*this);
}
