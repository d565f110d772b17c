#pragma once

#include "soundbank/RuntimeManager.h"
#include "soundkit/System.h"

namespace soundkit {
namespace studio {

// Checks a bank's effects against the low-level system when the bank registers: a built-in effect
// needs a DSP of its type (made and released again), a plug-in effect a registered plug-in of its
// name. No plug-ins are registered with this kit, so a bank with plug-in effects loads only when
// the Studio system allows missing plug-ins.
class DSPEffectPreparer : public EffectPreparer {
public:
    explicit DSPEffectPreparer(soundkit::System& lowLevel) : lowLevel_(lowLevel) {}

    Result prepareBuiltinEffect(BuiltinEffect& effect) override;
    Result preparePluginEffect(PluginEffect& effect) override;

private:
    soundkit::System& lowLevel_;
};

}  // namespace studio
}  // namespace soundkit
