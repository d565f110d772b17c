#pragma once

#include "screens/NXSceneChange.h"
#include "screens/NXSceneManager.h"

namespace noxvale {

// What the change to the loading screen hands that screen's layer: whether it shows the help, and
// the builder of the scene it leads to. The loading screen's layer takes both.
class NXLoadingSetup {
public:
    virtual void setHelpShown(bool shown) = 0;
    virtual void setSceneBuilder(NXSceneBuilder builder) = 0;

protected:
    ~NXLoadingSetup() = default;
};

// The loading screen is built as the "loading" scene and prepared through what it takes.
template <>
struct NXSceneName<NXLoadingSetup> {
    static constexpr const char* kName = "loading";
};

}  // namespace noxvale
