/*
 * Parses a line of whitespace-separated words into Notes: the part before a colon picks a rest, a
 * hit or a pitch, the part after it the length in beats. Pitches become frequencies through
 * noteFrequency, counted in semitones from A4. The first bad word stops parsing with a message
 * quoting it.
 */
#include "tools/synth/NoteSequence.h"

#include <cctype>
#include <cmath>
#include <sstream>

#include "tools/common/Excerpt.h"

namespace synth {

namespace {

constexpr double kConcertPitch = 440.0;
constexpr int kConcertSemitone = 9;
constexpr int kConcertOctave = 4;
constexpr int kHighestOctave = 8;
constexpr double kLongestNoteBeats = 64.0;
constexpr std::size_t kMostNotes = 4096;
// Semitones of the letters C D E F G A B above C.
constexpr int kLetterSemitones[] = {9, 11, 0, 2, 4, 5, 7};

// Whole digits with an optional fraction ("2", "0.5"); nothing else, so no sign, exponent or "inf".
bool readBeats(const std::string& text, double* beats) {
    // Without a point the fraction is set to "1" only so that the digit check passes; "0.5" splits
    // into "0" and "5", while ".5", "2." and "1e3" fail.
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "1" : text.substr(point + 1);
    const auto allDigits = [](const std::string& digits) {
        // At most six digits on each side keeps the text given to stod short.
        if (digits.empty() || digits.size() > 6) {
            return false;
        }
        for (const char character : digits) {
            if (!std::isdigit(static_cast<unsigned char>(character))) {
                return false;
            }
        }
        return true;
    };
    if (!allDigits(whole) || !allDigits(fraction)) {
        return false;
    }
    *beats = std::stod(text);
    // Zero, such as "0.0", passes the digit check but is refused here.
    return *beats > 0.0 && *beats <= kLongestNoteBeats;
}

bool readPitch(const std::string& name, Note* note) {
    if (name == "r" || name == "x") {
        note->kind = name == "r" ? Note::Kind::Rest : Note::Kind::Hit;
        return true;
    }
    // Two characters (letter, octave) or three (letter, accidental, octave).
    if (name.size() < 2 || name.size() > 3 || name[0] < 'A' || name[0] > 'G') {
        return false;
    }
    // "F#3": F gives 5, the sharp makes 6, and octave 3 gives (3-4)*12+6-9 = -15 semitones from
    // A4, about 185 Hz; a flat on C gives -1, which noteFrequency treats as B of the octave below.
    int semitone = kLetterSemitones[name[0] - 'A'];
    std::size_t next = 1;
    if (name.size() == 3) {
        if (name[1] != '#' && name[1] != 'b') {
            return false;
        }
        semitone += name[1] == '#' ? 1 : -1;
        next = 2;
    }
    const char octave = name[next];
    // Only the digits 0 to 8 are octaves.
    if (octave < '0' || octave > '0' + kHighestOctave) {
        return false;
    }
    note->kind = Note::Kind::Pitch;
    note->frequency = noteFrequency(octave - '0', semitone);
    return true;
}

}  // namespace

double noteFrequency(int octave, int semitone) {
    // C4 is 9 semitones below A4: 440 * 2^(-9/12), about 261.6 Hz.
    const int fromConcert = (octave - kConcertOctave) * 12 + semitone - kConcertSemitone;
    return kConcertPitch * std::pow(2.0, fromConcert / 12.0);
}

bool readNotes(const std::string& text, std::vector<Note>* notes, std::string* error) {
    std::istringstream words(text);
    std::string word;
    notes->clear();
    while (words >> word) {
        // Checked before each word, so the 4097th word is refused.
        if (notes->size() == kMostNotes) {
            *error = "more than " + std::to_string(kMostNotes) + " notes";
            return false;
        }
        const std::size_t colon = word.find(':');
        Note note;
        // Without a colon substr takes the whole word, and the Note keeps its default length.
        if (!readPitch(word.substr(0, colon), &note)) {
            *error = tools::quoted(word) + " is not a note (C4, F#3, Bb2, r for a rest, x for a hit)";
            return false;
        }
        if (colon != std::string::npos && !readBeats(word.substr(colon + 1), &note.beats)) {
            *error = tools::quoted(word) + " has no length in beats after its colon (a number above 0, at most 64)";
            return false;
        }
        notes->push_back(note);
    }
    // Text holding only whitespace gives no words and is refused.
    if (notes->empty()) {
        *error = "no notes";
        return false;
    }
    return true;
}

}  // namespace synth
