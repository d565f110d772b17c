// synth: renders one sound description into a WAV file.
#include "tools/common/Excerpt.h"
#include "tools/common/ToolProgram.h"
#include "tools/synth/Renderer.h"
#include "tools/synth/SoundDescription.h"
#include "tools/synth/Wav.h"

#include <stdexcept>

namespace {

const tools::ToolDescription kSynth{
    "synth",
    "usage: synth DESCRIPTION.json OUTPUT.wav",
    "  renders the sound a description gives into a 16-bit mono WAV file (nothing is written for a refused\n"
    "  description)\n",
    {},
};

// Expects the description path then the output path. Any failure throws before `writeWav`, so
// nothing is written for a refused description or a failed render.
void run(const std::vector<std::string>& arguments) {
    if (arguments.size() != 2) {
        throw tools::CommandLineRefused();
    }
    synth::SoundDescription sound;
    std::vector<std::int16_t> samples;
    std::string error;
    if (!synth::readSoundDescriptionFile(arguments[0], &sound, &error)) {
        throw std::runtime_error(error);
    }
    if (!synth::renderSound(sound, &samples, &error)) {
        // Render errors carry no path, so the description's path excerpt is prefixed. Read and
        // write errors already name their file.
        throw std::runtime_error(tools::pathExcerpt(arguments[0]) + ": " + error);
    }
    if (!synth::writeWav(arguments[1], sound.rate, samples, &error)) {
        throw std::runtime_error(error);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return tools::runTool(kSynth, argc, argv, run);
}
