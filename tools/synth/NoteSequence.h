#pragma once

#include <string>
#include <vector>

#include "tools/synth/SoundDescription.h"

namespace synth {

// Reads a line of notes such as "C4:1 E4:0.5 G4:0.5 r:2 x:0.25": each word is a note and its
// length in beats after a colon (1 when left out). A note is a letter A to G, an optional sharp '#'
// or flat 'b' and an octave 0 to 8 (A4 is 440 Hz, equal temperament); 'r' is a rest and 'x' a hit
// at the voices' own pitch. False with the word and the problem in `error`.
bool readNotes(const std::string& text, std::vector<Note>* notes, std::string* error);

// The frequency of a note in equal temperament, A4 being 440 Hz (semitone 9 of octave 4).
double noteFrequency(int octave, int semitone);

}  // namespace synth
