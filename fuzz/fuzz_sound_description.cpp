// Sound descriptions: any bytes read as a description and, when it is accepted, rendered. A sound
// that is accepted renders to exactly its frame count, or is refused as silent.

#include "tools/synth/Renderer.h"
#include "tools/synth/SoundDescription.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    synth::SoundDescription sound;
    std::string error;
    if (!synth::readSoundDescription(std::string(reinterpret_cast<const char*>(data), size), &sound, &error)) {
        return 0;
    }
    std::vector<std::int16_t> samples;
    if (synth::renderSound(sound, &samples, &error) && samples.size() != sound.frameCount()) {
        std::abort();
    }
    return 0;
}
