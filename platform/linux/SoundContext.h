#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace gx::platform {

class SoundDevice;

// Playback state of a source, as the engine's sound stack reads it.
enum class SoundSourceState { Initial = 0x1011, Playing = 0x1012, Paused = 0x1013, Stopped = 0x1014 };

// One OpenAL context of the engine's sound stack on the process's shared playback device. The
// context is bound to the calling thread only for the length of each call (thread-local current
// context), so other OpenAL users of the process, such as the sound kit with its own devices and
// contexts, never see it current and never make it lose its place.
//
// While detached (an interrupted audio session) no OpenAL call is made: every operation does
// nothing and the next error read reports an invalid operation, as OpenAL does with no current
// context.
class SoundContext {
public:
    static constexpr int kNoError = 0;
    static constexpr int kInvalidOperation = 0xA004;

    // Opens the playback device (shared by every context alive) and a context on it; `mixerRate` is
    // the mixing rate in hertz, 0 for the device's own. Null, logged once per process, when no device
    // opens; null when the context cannot be created (a rate outside 8000 to 192000 is refused).
    static std::unique_ptr<SoundContext> open(int mixerRate);
    ~SoundContext();
    SoundContext(const SoundContext&) = delete;
    SoundContext& operator=(const SoundContext&) = delete;

    bool attached() const { return attached_; }
    void detach() { attached_ = false; }
    void attach() { attached_ = true; }

    // alGetError: the error since the last read, then clears it.
    int takeError();

    bool generateBuffer(std::uint32_t& buffer);
    void deleteBuffer(std::uint32_t buffer);
    void bufferData(std::uint32_t buffer, int format, const void* data, int size, int frequency);

    bool generateSource(std::uint32_t& source);
    void deleteSource(std::uint32_t source);
    void setSourceBuffer(std::uint32_t source, std::uint32_t buffer);
    void setPitch(std::uint32_t source, float pitch);
    void setGain(std::uint32_t source, float gain);
    void setLooping(std::uint32_t source, bool looping);
    void setPosition(std::uint32_t source, float x, float y, float z);
    float pitch(std::uint32_t source);
    float gain(std::uint32_t source);
    float looping(std::uint32_t source);
    float positionX(std::uint32_t source);
    SoundSourceState state(std::uint32_t source);
    void play(std::uint32_t source);
    void stop(std::uint32_t source);
    void pause(std::uint32_t source);
    void rewind(std::uint32_t source);

    // Streaming: buffers queued on a source, and those it has finished with.
    void queueBuffer(std::uint32_t source, std::uint32_t buffer);
    int processedBuffers(std::uint32_t source);
    std::uint32_t unqueueBuffer(std::uint32_t source);
    double playedSeconds(std::uint32_t source);

    float listenerGain();
    void setListenerGain(float gain);

private:
    SoundContext(std::shared_ptr<SoundDevice> device, void* context);
    class Binding;

    std::shared_ptr<SoundDevice> device_;
    // The ALCcontext.
    void* context_;
    // The streaming thread of a music player and the main thread share a context.
    std::atomic<bool> attached_{true};
    std::atomic<bool> errorWhileDetached_{false};
};

}  // namespace gx::platform
