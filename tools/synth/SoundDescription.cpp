/*
 * Reads a JSON sound description into a SoundDescription, checking each field and refusing any it
 * does not know. Fields wraps one JSON object, reads typed values with ranges and fallbacks,
 * remembers every name asked for so that finish can reject the rest, and throws DescriptionError
 * with a dotted path such as "tracks[1].voices[0].filter: ...". readDescription reads the top
 * level in an order where later readers find the rate, tempo and length already set; checkTiming
 * then checks that one-shots end in time and that rendering stays bounded. The public functions
 * turn the exception into false and a message.
 */
#include "tools/synth/SoundDescription.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "tools/common/BoundedJson.h"
#include "tools/common/Excerpt.h"
#include "tools/common/InputFile.h"
#include "tools/synth/NoteSequence.h"

namespace synth {

namespace {

using nlohmann::json;

// Caps on list sizes, text lengths, times and rates, so that a description cannot ask for
// unbounded work or memory.
constexpr std::size_t kMostVoices = 32;
constexpr std::size_t kMostTracks = 16;
constexpr std::size_t kMostTrackVoices = 8;
constexpr std::size_t kMostParameters = 8;
constexpr std::size_t kLongestText = 256;
constexpr std::size_t kLongestNotes = 32 * 1024;
// kLongestSound bounds the sound and voice starts; kLongestTime bounds sweeps and explicit voice
// lengths.
constexpr double kLongestSound = 30.0;
constexpr double kLongestTime = 60.0;
constexpr int kMostRepeats = 64;
constexpr double kLargestGain = 16.0;
constexpr std::uint32_t kLowestRate = 8000;
constexpr std::uint32_t kHighestRate = 48000;
// Samples of all voices together: bounds the time a description can make the renderer take.
constexpr double kMostRenderedSamples = 40e6;
// Slack for sums of beats and times written in decimals.
constexpr double kTolerance = 1e-9;

// The one exception readSoundDescription catches, so each refusal of the description is thrown as
// one.
class DescriptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Default stream formatting: 0.25 prints as "0.25" and 30 as "30".
std::string formatNumber(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// The fields of one JSON object, read by name; `finish` refuses the fields nobody asked for.
class Fields {
public:
    // Holds a reference, so a Fields must not outlive the json it reads; a non-object is refused
    // at once under the parent's path.
    Fields(const json& object, std::string where) : object_(object), where_(std::move(where)) {
        if (!object_.is_object()) {
            fail("", "expected an object, found " + tools::excerpt(object_));
        }
    }

    // Marks the key as asked even when it is absent, so probing an optional field never trips
    // finish.
    bool has(const char* key) {
        asked_.insert(key);
        return object_.contains(key);
    }

    // A required field: absence is an error at this object's path.
    const json& value(const char* key) {
        if (!has(key)) {
            fail("", "missing field \"" + std::string(key) + "\"");
        }
        return object_.at(key);
    }

    // Integer and floating JSON numbers are both accepted; e.g. 12 for an attack of 0 to 10 gives
    // "voices[0].envelope.attack: 12 is outside 0 to 10".
    double number(const char* key, double low, double high) {
        const json& found = value(key);
        if (!found.is_number() || !std::isfinite(found.get<double>())) {
            fail(key, "expected a number, found " + tools::excerpt(found));
        }
        const double number = found.get<double>();
        if (number < low || number > high) {
            fail(key, formatNumber(number) + " is outside " + formatNumber(low) + " to " + formatNumber(high));
        }
        return number;
    }

    // The range is checked only when the field is present; the fallback is returned as it is.
    double number(const char* key, double low, double high, double fallback) {
        return has(key) ? number(key, low, high) : fallback;
    }

    // Only JSON integers pass: 2.0 is refused although it is whole.
    std::int64_t whole(const char* key, std::int64_t low, std::int64_t high, std::int64_t fallback) {
        if (!has(key)) {
            return fallback;
        }
        const json& found = object_.at(key);
        if (!found.is_number_integer()) {
            fail(key, "expected a whole number, found " + tools::excerpt(found));
        }
        // A large unsigned value would wrap to a negative number in get<std::int64_t>, so it is
        // compared as unsigned first.
        const bool tooLarge =
            found.is_number_unsigned() && found.get<std::uint64_t>() > static_cast<std::uint64_t>(high);
        if (tooLarge || found.get<std::int64_t>() < low || found.get<std::int64_t>() > high) {
            fail(key, tools::excerpt(found) + " is outside " + std::to_string(low) + " to " + std::to_string(high));
        }
        return found.get<std::int64_t>();
    }

    bool boolean(const char* key) {
        const json& found = value(key);
        if (!found.is_boolean()) {
            fail(key, "expected true or false, found " + tools::excerpt(found));
        }
        return found.get<bool>();
    }

    bool boolean(const char* key, bool fallback) { return has(key) ? boolean(key) : fallback; }

    // Refuses empty text as well as text longer than longest.
    std::string text(const char* key, std::size_t longest) {
        const json& found = value(key);
        if (!found.is_string()) {
            fail(key, "expected a text, found " + tools::excerpt(found));
        }
        std::string text = found.get<std::string>();
        if (text.empty() || text.size() > longest) {
            fail(key, "expected a text of 1 to " + std::to_string(longest) + " characters");
        }
        return text;
    }

    // The elements of an array field (none when the field is absent), at most `most`.
    std::vector<const json*> array(const char* key, std::size_t most) {
        // Pointers into the JSON, valid as long as the document lives.
        std::vector<const json*> elements;
        if (!has(key)) {
            return elements;
        }
        const json& found = object_.at(key);
        if (!found.is_array()) {
            fail(key, "expected a list, found " + tools::excerpt(found));
        }
        if (found.size() > most) {
            fail(key, "more than " + std::to_string(most) + " elements");
        }
        for (const json& element : found) {
            elements.push_back(&element);
        }
        return elements;
    }

    // Joins with dots: where_ "tracks[0]" and key "gain" give "tracks[0].gain"; at the top level
    // the key stands alone.
    std::string where(const std::string& key) const {
        if (key.empty()) {
            return where_;
        }
        return where_.empty() ? key : where_ + "." + key;
    }

    [[noreturn]] void fail(const std::string& key, const std::string& problem) const {
        const std::string place = where(key);
        throw DescriptionError(place.empty() ? problem : place + ": " + problem);
    }

    // Run after all reads of an object: any key never passed to has, value or the typed readers is
    // refused.
    void finish() const {
        for (const auto& entry : object_.items()) {
            if (asked_.count(entry.key()) == 0) {
                fail("", "unknown field " + tools::quoted(entry.key()));
            }
        }
    }

private:
    const json& object_;
    std::string where_;
    std::set<std::string> asked_;
};

// indexed("tracks[0]", "voices", 2) gives "tracks[0].voices[2]".
std::string indexed(const std::string& where, const char* key, std::size_t index) {
    return (where.empty() ? std::string(key) : where + "." + key) + "[" + std::to_string(index) + "]";
}

// Absent gives the default Modulation; present needs both rate and depth, with depth capped by the
// caller in the renderer's units: 12 semitones for vibrato, 8 octaves for a filter, 1 for tremolo.
Modulation readModulation(Fields& parent, const char* key, double deepest) {
    Modulation modulation;
    if (!parent.has(key)) {
        return modulation;
    }
    Fields fields(parent.value(key), parent.where(key));
    modulation.rate = fields.number("rate", 0.0, 50.0);
    modulation.depth = fields.number("depth", 0.0, deepest);
    fields.finish();
    return modulation;
}

// The factor is required; seconds defaults to 0, which makes the renderer sweep over the held
// time.
Sweep readSweep(Fields& parent) {
    Sweep sweep;
    if (!parent.has("sweep")) {
        return sweep;
    }
    Fields fields(parent.value("sweep"), parent.where("sweep"));
    sweep.factor = fields.number("factor", 0.01, 100.0);
    sweep.seconds = fields.number("seconds", 0.0, kLongestTime, 0.0);
    fields.finish();
    return sweep;
}

// Every field is optional and falls back to the Envelope's own default.
Envelope readEnvelope(Fields& parent) {
    Envelope envelope;
    if (!parent.has("envelope")) {
        return envelope;
    }
    Fields fields(parent.value("envelope"), parent.where("envelope"));
    envelope.attack = fields.number("attack", 0.0, 10.0, envelope.attack);
    envelope.decay = fields.number("decay", 0.0, 10.0, envelope.decay);
    envelope.sustain = fields.number("sustain", 0.0, 1.0, envelope.sustain);
    envelope.release = fields.number("release", 0.0, 10.0, envelope.release);
    if (fields.has("shape")) {
        const std::string shape = fields.text("shape", kLongestText);
        if (shape != "linear" && shape != "exponential") {
            fields.fail("shape", "unknown shape " + tools::quoted(shape) + " (linear, exponential)");
        }
        envelope.shape = shape == "linear" ? EnvelopeShape::Linear : EnvelopeShape::Exponential;
    }
    fields.finish();
    return envelope;
}

// The cutoff may be given up to half the rate; FilterState clamps it further to 0.49 of the rate
// when rendering.
Filter readFilter(Fields& parent, double nyquist) {
    Filter filter;
    if (!parent.has("filter")) {
        return filter;
    }
    Fields fields(parent.value("filter"), parent.where("filter"));
    const std::string type = fields.text("type", kLongestText);
    if (type == "lowpass") {
        filter.type = FilterType::Lowpass;
    } else if (type == "highpass") {
        filter.type = FilterType::Highpass;
    } else if (type == "bandpass") {
        filter.type = FilterType::Bandpass;
    } else {
        fields.fail("type", "unknown filter " + tools::quoted(type) + " (lowpass, highpass, bandpass)");
    }
    filter.cutoff = fields.number("cutoff", 10.0, nyquist);
    filter.q = fields.number("q", 0.1, 30.0, filter.q);
    // Two poles unless asked otherwise.
    filter.poles = static_cast<int>(fields.whole("poles", 1, 2, 2));
    // The one-pole form has only low and high pass outputs.
    if (filter.poles == 1 && filter.type == FilterType::Bandpass) {
        fields.fail("poles", "a band pass needs 2 poles");
    }
    filter.sweep = readSweep(fields);
    filter.modulation = readModulation(fields, "modulation", 8.0);
    fields.finish();
    return filter;
}

Wave readWave(Fields& fields) {
    const std::string wave = fields.text("wave", kLongestText);
    const std::pair<const char*, Wave> waves[] = {
        {"sine", Wave::Sine}, {"square", Wave::Square}, {"saw", Wave::Saw},
        {"triangle", Wave::Triangle}, {"noise", Wave::Noise},
    };
    for (const auto& [name, kind] : waves) {
        if (wave == name) {
            return kind;
        }
    }
    // fail does not return, so nothing needs returning after the loop.
    fields.fail("wave", "unknown oscillator " + tools::quoted(wave) + " (sine, square, saw, triangle, noise)");
}

// A voice on its own (`inTrack` false) has a start, a length and a pitch of its own; a voice of a
// track takes them from its notes, or its pitch times a ratio.
Voice readVoice(const json& value, const std::string& where, std::uint32_t rate, bool inTrack) {
    Fields fields(value, where);
    const double nyquist = rate / 2.0;
    Voice voice;
    voice.wave = readWave(fields);
    const bool tonal = voice.wave != Wave::Noise;
    // A standalone tonal voice must have a pitch; noise and track voices may leave it out, storing
    // 0, and in a track a non-zero pitch overrides the note's frequency.
    if (tonal && !inTrack) {
        voice.pitch = fields.number("pitch", 1.0, nyquist);
    } else {
        voice.pitch = fields.number("pitch", 1.0, nyquist, 0.0);
    }
    if (inTrack && tonal) {
        // Multiplies the note's frequency: 2 plays an octave up.
        voice.ratio = fields.number("ratio", 0.0625, 16.0, 1.0);
    }
    if (!inTrack) {
        voice.start = fields.number("start", 0.0, kLongestSound, 0.0);
        // -1 marks a missing length, which heldSeconds reads as holding until the end of the
        // sound.
        voice.length = fields.number("length", 0.0, kLongestTime, -1.0);
    }
    if (voice.wave == Wave::Square) {
        voice.duty = fields.number("duty", 0.01, 0.99, voice.duty);
    }
    if (voice.wave == Wave::Noise) {
        // Any 32-bit seed; 1 when absent.
        voice.seed = static_cast<std::uint32_t>(fields.whole("seed", 0, std::numeric_limits<std::uint32_t>::max(), 1));
    }
    voice.gain = fields.number("gain", 0.0, kLargestGain, voice.gain);
    voice.sweep = readSweep(fields);
    voice.envelope = readEnvelope(fields);
    voice.filter = readFilter(fields, nyquist);
    voice.vibrato = readModulation(fields, "vibrato", 12.0);
    voice.tremolo = readModulation(fields, "tremolo", 1.0);
    fields.finish();
    return voice;
}

std::vector<SoundParameter> readParameters(Fields& root) {
    std::vector<SoundParameter> parameters;
    std::set<std::string> names;
    for (const json* element : root.array("parameters", kMostParameters)) {
        // parameters.size() is the index of the element being read, since each is pushed only
        // after it is read.
        Fields fields(*element, indexed("", "parameters", parameters.size()));
        SoundParameter parameter;
        parameter.name = fields.text("name", kLongestText);
        parameter.minimum = fields.number("minimum", -1e6, 1e6, parameter.minimum);
        parameter.maximum = fields.number("maximum", -1e6, 1e6, parameter.maximum);
        // Equal bounds are refused too, leaving the range non-empty.
        if (parameter.maximum <= parameter.minimum) {
            fields.fail("maximum", "must be above the minimum");
        }
        // Range-checked against the bounds just read; the minimum when absent.
        parameter.defaultValue =
            fields.number("default", parameter.minimum, parameter.maximum, parameter.minimum);
        // Checked after the fields are read, so a bad field in the same element is reported first.
        if (!names.insert(parameter.name).second) {
            fields.fail("name", tools::quoted(parameter.name) + " is named twice");
        }
        fields.finish();
        parameters.push_back(parameter);
    }
    return parameters;
}

// The sound's length: in seconds, or in beats at its tempo.
void readLength(Fields& root, SoundDescription* sound, bool hasTracks) {
    const bool inSeconds = root.has("seconds");
    const bool inBeats = root.has("beats");
    // Exactly one of the two: both or neither is refused.
    if (inSeconds == inBeats) {
        root.fail("", inSeconds ? "give \"seconds\" or \"beats\", not both" : "missing field \"seconds\" (or \"beats\")");
    }
    // A tempo is needed whenever beats are counted, for the length or for track notes; given
    // without them it is refused, since nothing would read it.
    if (inBeats || hasTracks) {
        sound->tempo = root.number("tempo", 20.0, 1200.0);
    } else if (root.has("tempo")) {
        root.fail("tempo", "a tempo needs \"beats\" or \"tracks\"");
    }
    if (inSeconds) {
        sound->seconds = root.number("seconds", 0.01, kLongestSound);
        return;
    }
    // Converted with the tempo just read, so the 30-second cap can only be checked after the
    // conversion.
    sound->seconds = root.number("beats", 0.25, 256.0) * sound->beatSeconds();
    if (sound->seconds > kLongestSound) {
        root.fail("beats", "the sound lasts " + formatNumber(sound->seconds) + " s, more than " +
                               formatNumber(kLongestSound));
    }
}

// Needs the sound's rate, length and tempo already read, for the voices' limits and the beat
// count.
Track readTrack(const json& value, const std::string& where, const SoundDescription& sound) {
    Fields fields(value, where);
    Track track;
    for (const json* element : fields.array("voices", kMostTrackVoices)) {
        track.voices.push_back(readVoice(*element, indexed(where, "voices", track.voices.size()), sound.rate, true));
    }
    // An absent "voices" reads as an empty list, so it is refused here as well.
    if (track.voices.empty()) {
        fields.fail("voices", "a track needs at least one voice");
    }
    const std::string notes = fields.text("notes", kLongestNotes);
    std::string problem;
    if (!readNotes(notes, &track.notes, &problem)) {
        fields.fail("notes", problem);
    }
    track.repeat = static_cast<int>(fields.whole("repeat", 1, kMostRepeats, 1));
    track.gate = fields.number("gate", 0.01, 1.0, track.gate);
    track.gain = fields.number("gain", 0.0, kLargestGain, track.gain);
    fields.finish();

    double beats = 0.0;
    for (const Note& note : track.notes) {
        beats += note.beats;
    }
    // The tolerance lets note lengths written in decimals, like ten notes of 0.1, fill the sound
    // exactly despite rounding.
    const double soundBeats = sound.seconds / sound.beatSeconds();
    if (beats * track.repeat > soundBeats + kTolerance) {
        fields.fail("notes", formatNumber(beats * track.repeat) + " beats, longer than the sound's " +
                                 formatNumber(soundBeats));
    }
    const bool hits = std::any_of(track.notes.begin(), track.notes.end(),
                                  [](const Note& note) { return note.kind == Note::Kind::Hit; });
    for (std::size_t index = 0; index < track.voices.size(); ++index) {
        const Voice& voice = track.voices[index];
        // A hit has no note frequency, so each tonal voice of a track with hits needs its own
        // pitch; noise voices play without one.
        if (hits && voice.wave != Wave::Noise && voice.pitch == 0.0) {
            throw DescriptionError(indexed(where, "voices", index) + ": a hit (\"x\") needs the voice's \"pitch\"");
        }
    }
    return track;
}

// One-shots must be silent by their end, so that they stop without a click; every sound's rendering
// is bounded.
void checkTiming(const SoundDescription& sound) {
    // Sums the seconds each voice sounds (held plus release) across all strikes, to bound the
    // render.
    double renderedSeconds = 0.0;
    for (std::size_t index = 0; index < sound.voices.size(); ++index) {
        const Voice& voice = sound.voices[index];
        const std::string where = indexed("", "voices", index);
        // Even a loop's voice must start before its end.
        if (voice.start >= sound.seconds) {
            throw DescriptionError(where + ": starts at " + formatNumber(voice.start) + " s, not before the end at " +
                                   formatNumber(sound.seconds) + " s");
        }
        const double held = sound.heldSeconds(voice);
        // Without an explicit length the release must fit: seconds 1, start 0.8, release 0.3 give
        // -0.1 and are refused.
        if (held <= 0.0) {
            throw DescriptionError(where + ": its release does not fit before the end of the sound");
        }
        // The end of the release; the tolerance absorbs decimal rounding.
        const double end = voice.start + held + voice.envelope.release;
        if (!sound.loop && end > sound.seconds + kTolerance) {
            throw DescriptionError(where + ": sounds until " + formatNumber(end) + " s, past the end at " +
                                   formatNumber(sound.seconds) + " s");
        }
        renderedSeconds += held + voice.envelope.release;
    }
    for (std::size_t trackIndex = 0; trackIndex < sound.tracks.size(); ++trackIndex) {
        const Track& track = sound.tracks[trackIndex];
        // The longest release of the track's voices bounds the end of every voice.
        double release = 0.0;
        for (const Voice& voice : track.voices) {
            release = std::max(release, voice.envelope.release);
        }
        double beats = 0.0;
        for (const Note& note : track.notes) {
            beats += note.beats;
        }
        // The last repetition ends last.
        double noteStart = beats * (track.repeat - 1) * sound.beatSeconds();
        for (const Note& note : track.notes) {
            const double held = note.beats * track.gate * sound.beatSeconds();
            // Computed before the start moves on; rests move it too but are not checked.
            const double end = noteStart + held + release;
            noteStart += note.beats * sound.beatSeconds();
            if (note.kind == Note::Kind::Rest) {
                continue;
            }
            if (!sound.loop && end > sound.seconds + kTolerance) {
                throw DescriptionError(indexed("", "tracks", trackIndex) + ": a note sounds until " + formatNumber(end) +
                                       " s, past the end at " + formatNumber(sound.seconds) + " s");
            }
            // Each note plays once per repetition on every voice, each counted with the longest
            // release.
            renderedSeconds += track.repeat * static_cast<double>(track.voices.size()) * (held + release);
        }
    }
    // At rate 48000 the limit allows about 833 seconds of voices in all.
    if (renderedSeconds * sound.rate > kMostRenderedSamples) {
        throw DescriptionError("the sound would take too long to render (" +
                               formatNumber(renderedSeconds * sound.rate) + " samples of voices, at most " +
                               formatNumber(kMostRenderedSamples) + ")");
    }
}

SoundDescription readDescription(const std::string& text) {
    json document;
    try {
        // Parse refusals become DescriptionError so that readSoundDescription reports them like
        // any other problem.
        document = tools::parseBoundedJson(text);
    } catch (const tools::JsonRefused& refused) {
        throw DescriptionError(refused.what());
    }
    Fields root(document, "");
    SoundDescription sound;
    sound.bus = root.text("bus", kLongestText);
    // An rfind at position 0 tests only the prefix.
    if (sound.bus.rfind("bus:/", 0) != 0) {
        root.fail("bus", tools::quoted(sound.bus) + " is not a bus path (\"bus:/...\")");
    }
    // Required: every sound says whether it loops.
    sound.loop = root.boolean("loop");
    sound.positional = root.boolean("positional", false);
    sound.parameters = readParameters(root);
    // Read before the voices, whose pitch and cutoff limits are half of it.
    sound.rate = static_cast<std::uint32_t>(root.whole("rate", kLowestRate, kHighestRate, sound.rate));
    sound.peak = root.number("peak", -40.0, 0.0, sound.peak);
    const bool hasTracks = root.has("tracks");
    // Before the voices and tracks, since readTrack and checkTiming use the length and tempo.
    readLength(root, &sound, hasTracks);
    for (const json* element : root.array("voices", kMostVoices)) {
        sound.voices.push_back(readVoice(*element, indexed("", "voices", sound.voices.size()), sound.rate, false));
    }
    for (const json* element : root.array("tracks", kMostTracks)) {
        sound.tracks.push_back(readTrack(*element, indexed("", "tracks", sound.tracks.size()), sound));
    }
    if (sound.voices.empty() && sound.tracks.empty()) {
        root.fail("", "the sound has no \"voices\" and no \"tracks\"");
    }
    // After the voices and tracks, whose keys have by then been asked for.
    root.finish();
    // Runs only on a fully read description, because it needs every voice and track.
    checkTiming(sound);
    return sound;
}

}  // namespace

// 0.5 s at 8000 Hz gives 4000 frames.
std::size_t SoundDescription::frameCount() const {
    return static_cast<std::size_t>(std::llround(seconds * rate));
}

// With seconds 1, start 0.2 and release 0.3, a one-shot holds 0.5 s so that its release ends with
// the sound, while a loop holds 0.8 s and its release wraps into the start.
double SoundDescription::heldSeconds(const Voice& voice) const {
    if (voice.length >= 0.0) {
        return voice.length;
    }
    const double untilTheEnd = seconds - voice.start;
    return loop ? untilTheEnd : untilTheEnd - voice.envelope.release;
}

// Only description errors get the path prefix; readInputFile's error is passed on as it is.
bool readSoundDescriptionFile(const std::string& path, SoundDescription* description, std::string* error) {
    std::string text;
    if (!tools::readInputFile(path, &text, error)) {
        return false;
    }
    if (!readSoundDescription(text, description, error)) {
        *error = tools::pathExcerpt(path) + ": " + *error;
        return false;
    }
    return true;
}

// The description is assigned only when reading succeeds.
bool readSoundDescription(const std::string& text, SoundDescription* description, std::string* error) {
    try {
        *description = readDescription(text);
        return true;
    } catch (const DescriptionError& problem) {
        *error = problem.what();
        return false;
    }
}

}  // namespace synth
