// Sound files of the engine's simple sound engine: any bytes as a sound file loaded into a buffer of the
// sound engine on the silent output, through the engine's own reading path (WAV files and files without
// an extension read as stored samples, every other kind converted by the audio-file reader), then played
// for a moment and unloaded. The first byte picks the file's extension; the rest is the file.
#include "engine/sound/SNSoundEngine.h"
#include "fuzz/SoundFileExtensions.h"
#include "fuzz/TemporaryFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int kSoundId = 0;
constexpr int kSourceGroup = 0;

SNSoundEngine& engine() {
    static const std::shared_ptr<SNSoundEngine> made = SNSoundEngine::create();
    return *made;
}

std::string inputPath(const char* extension) {
    static const TemporaryFolder folder("fuzz-sound");
    return folder.file(std::string("input") + extension);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // OpenAL's silent output: nothing is heard and no sound device is needed.
    setenv("ALSOFT_DRIVERS", "null", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!engine().functioning()) {
        __builtin_trap();
    }
    if (size == 0) {
        return 0;
    }
    const std::string path = inputPath(soundFileExtension(data[0]));
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    if (engine().loadBuffer(kSoundId, path)) {
        const std::uint32_t source = engine().playSound(kSoundId, kSourceGroup, 1.0f, 0.0f, 1.0f, false);
        engine().stopSound(source);
        engine().unloadBuffer(kSoundId);
    }
    std::remove(path.c_str());
    return 0;
}
