// synth: renders one sound description into a WAV file.
#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/synth/Renderer.h"
#include "tools/synth/SoundDescription.h"
#include "tools/synth/Wav.h"

namespace {

constexpr const char* kUsage =
    "usage: synth DESCRIPTION.json OUTPUT.wav\n"
    "  renders the sound a description gives into a 16-bit mono WAV file\n"
    "exit status: 0 written; 1 wrong arguments or an output that cannot be written;\n"
    "             2 a description that cannot be read or rendered (nothing is written)\n";

constexpr int kExitRefusedInput = 2;

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::cout << kUsage;
        return EXIT_SUCCESS;
    }
    if (argc != 3) {
        std::cerr << kUsage;
        return EXIT_FAILURE;
    }
    synth::SoundDescription sound;
    std::vector<std::int16_t> samples;
    std::string error;
    if (!synth::readSoundDescriptionFile(argv[1], &sound, &error) || !synth::renderSound(sound, &samples, &error)) {
        std::cerr << "synth: " << argv[1] << ": " << error << "\n";
        return kExitRefusedInput;
    }
    if (!synth::writeWav(argv[2], sound.rate, samples, &error)) {
        std::cerr << "synth: " << error << "\n";
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
