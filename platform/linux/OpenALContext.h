#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace gx::platform {

// One OpenAL device with its context: the default playback device, or a loopback device whose
// mix is rendered on demand into memory. Every AL call of the audio output runs with this context
// current, so several outputs can live side by side.
class OpenALContext {
public:
    // Null when there is no default device; null with a log line when its context cannot be made.
    static std::shared_ptr<OpenALContext> openDefaultDevice(int refreshRate);
    static std::shared_ptr<OpenALContext> openLoopback(int sampleRate);
    ~OpenALContext();
    OpenALContext(const OpenALContext&) = delete;
    OpenALContext& operator=(const OpenALContext&) = delete;

    void makeCurrent() const;
    // Loopback only: mixes `frames` stereo 16-bit frames into `interleaved`.
    void render(std::int16_t* interleaved, std::size_t frames) const;

    // Sources alive on this device; the output refuses more than its voice limit.
    int liveSources = 0;

private:
    OpenALContext(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
    // Creates the context on an open device; closes the device when that fails.
    static std::shared_ptr<OpenALContext> createContext(ALCdevice* device, const ALCint* attributes);

    ALCdevice* device_;
    ALCcontext* context_;
};

}  // namespace gx::platform
