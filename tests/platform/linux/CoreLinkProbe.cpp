#include "engine/core/GxFileUtils.h"
#include "engine/core/GxUserDefault.h"

// A program of the engine core alone: files and settings. What it links is what the core drags in.
int main() {
    gx::GxUserDefault::sharedUserDefault();
    return gx::GxFileUtils::sharedFileUtils() != nullptr ? 0 : 1;
}
