/*
 * Drives one audio property per subclass. modify() feeds the curve's value to setTargetProperty
 * until progress reaches 1, then sets the exact end value and optionally stops the target. Start
 * and end are kept both here and in the interpolator, and the setters update both. Each subclass
 * maps the property and the stop onto its target: gain, pan or pitch of a sound source, the
 * engine's master gain, or a long source's volume.
 */
#include "engine/sound/SNPropertyModifier.h"

#include "engine/sound/SNLongAudioSource.h"
#include "engine/sound/SNSoundEngine.h"
#include "engine/sound/SNSoundSource.h"

SNPropertyModifier::SNPropertyModifier(int interpolationType, float startVal, float endVal)
    : interpolator_(interpolationType, startVal, endVal), startValue_(startVal), endValue_(endVal) {}

void SNPropertyModifier::modify(float t) {
    if (t < 1.0f) {
        setTargetProperty(interpolator_.interpolate(t));
        return;
    }
    // Any t of 1 or more lands on the end value, and the stop runs on every such call, not only
    // the first.
    setTargetProperty(endValue_);
    if (stopTargetWhenComplete_) {
        stopTarget();
    }
}

void SNPropertyModifier::setStartValue(float value) {
    startValue_ = value;
    interpolator_.setStart(value);
}

void SNPropertyModifier::setEndValue(float value) {
    endValue_ = value;
    interpolator_.setEnd(value);
}

void SNSoundSourceFader::setTargetProperty(float value) { target().setGain(value); }
float SNSoundSourceFader::getTargetProperty() { return target().gain(); }
void SNSoundSourceFader::stopTarget() { target().stop(); }

void SNSoundSourcePanner::setTargetProperty(float value) { target().setPan(value); }
float SNSoundSourcePanner::getTargetProperty() { return target().pan(); }
void SNSoundSourcePanner::stopTarget() { target().stop(); }

void SNSoundSourcePitchBender::setTargetProperty(float value) { target().setPitch(value); }
float SNSoundSourcePitchBender::getTargetProperty() { return target().pitch(); }
void SNSoundSourcePitchBender::stopTarget() { target().stop(); }

void SNSoundEngineFader::setTargetProperty(float value) { target().setMasterGain(value); }
float SNSoundEngineFader::getTargetProperty() { return target().masterGain(); }
void SNSoundEngineFader::stopTarget() { target().stopAllSounds(); }

void SNLongAudioSourceFader::setTargetProperty(float value) { target().setVolume(value); }
float SNLongAudioSourceFader::getTargetProperty() { return target().volume(); }
// A long source is paused rather than stopped.
void SNLongAudioSourceFader::stopTarget() { target().pause(); }
