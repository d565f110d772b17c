/*
 * Checks built-in effects by creating a DSP of the effect's type and releasing it at once, and
 * refuses every plug-in effect with kResultPluginMissing.
 */
#include "soundkit/DSPEffectPreparer.h"

namespace soundkit {
namespace studio {

Result DSPEffectPreparer::prepareBuiltinEffect(BuiltinEffect& effect) {
    DSP* dsp = nullptr;
    // The effect's stored type number is cast straight to DSPType, and a creation failure is
    // returned unchanged.
    const Result result = lowLevel_.createDSPByType(static_cast<DSPType>(effect.effectType), &dsp);
    if (result != kResultOk) {
        return result;
    }
    return dsp->release();
}

Result DSPEffectPreparer::preparePluginEffect(PluginEffect&) { return kResultPluginMissing; }

}  // namespace studio
}  // namespace soundkit
