/*
 * Wraps one OpenAL context on a playback device that the whole process shares through a weak
 * pointer, and binds that context to the calling thread only around each OpenAL call. open
 * acquires the device, checks the mixer rate and creates the context. Every operation goes through
 * GX_SOUND_CALL, which skips OpenAL while detached and records an error that takeError later
 * reports once. Binding uses the thread-local context extension when the library offers it, looked
 * up once per process, and otherwise makes the context current for the whole process. The device
 * closes when the last SoundContext holding it is destroyed.
 */
#include "platform/linux/SoundContext.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "platform/linux/PlatformLog.h"

namespace gx::platform {

namespace {

// Inclusive bounds, in hertz, of a nonzero mixer rate that open accepts.
constexpr int kLowestMixerRate = 8000;
constexpr int kHighestMixerRate = 192000;
// Names an OpenAL playback device other than the default one ("" or unset: the default).
constexpr const char* kDeviceSetting = "GX_SOUND_DEVICE";

// Entry points of the thread-local context extension; both stay null when the extension or either
// entry point is missing.
struct ThreadContextCalls {
    PFNALCSETTHREADCONTEXTPROC set = nullptr;
    PFNALCGETTHREADCONTEXTPROC get = nullptr;
};

// The lookup runs once, on first use, and is thread-safe by the rules of function-local statics,
// so the missing-extension message is logged at most once.
const ThreadContextCalls& threadContextCalls() {
    static const ThreadContextCalls calls = [] {
        ThreadContextCalls found;
        if (alcIsExtensionPresent(nullptr, "ALC_EXT_thread_local_context") == ALC_TRUE) {
            found.set = reinterpret_cast<PFNALCSETTHREADCONTEXTPROC>(alcGetProcAddress(nullptr, "alcSetThreadContext"));
            found.get = reinterpret_cast<PFNALCGETTHREADCONTEXTPROC>(alcGetProcAddress(nullptr, "alcGetThreadContext"));
        }
        // Both pointers are needed because Binding calls get and set as a pair.
        if (found.set == nullptr || found.get == nullptr) {
            platformLog("audio: OpenAL has no thread-local contexts; the sound engine makes its context current");
        }
        return found;
    }();
    return calls;
}

}  // namespace

// The playback device shared by every context of the sound stack; closed with the last of them.
class SoundDevice {
public:
    // Takes ownership of an opened device, which the destructor closes.
    explicit SoundDevice(ALCdevice* device) : device(device) {}
    ~SoundDevice() { alcCloseDevice(device); }
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // While any shared_ptr from an earlier call survives, the same device comes back. Once all of
    // them are gone the weak pointer expires and the next call opens a fresh device. The mutex
    // keeps two threads from opening two devices at once.
    static std::shared_ptr<SoundDevice> acquire() {
        static std::mutex mutex;
        static std::weak_ptr<SoundDevice> shared;
        static std::atomic<bool> missingDeviceLogged{false};
        std::lock_guard<std::mutex> lock(mutex);
        if (std::shared_ptr<SoundDevice> device = shared.lock()) {
            return device;
        }
        const char* name = std::getenv(kDeviceSetting);
        // An unset or empty setting passes null, which asks OpenAL for its default device.
        ALCdevice* opened = alcOpenDevice(name != nullptr && name[0] != '\0' ? name : nullptr);
        if (opened == nullptr) {
            // exchange lets the message appear only on the first failure in the process, but null
            // is returned on every failure.
            if (!missingDeviceLogged.exchange(true)) {
                platformLog("audio: no OpenAL playback device for the sound engine; its sounds are refused");
            }
            return nullptr;
        }
        auto device = std::make_shared<SoundDevice>(opened);
        // Only a weak reference is cached, so the cache itself never keeps the device open.
        shared = device;
        return device;
    }

    ALCdevice* const device;
};

// Makes the context current on this thread for one call and puts back whatever was current before.
class SoundContext::Binding {
public:
    // With the extension, the thread's previous context is saved and this one is set for this
    // thread only. Without it, the process-wide current context is switched only when it differs,
    // and it stays switched after the call.
    explicit Binding(const SoundContext& owner) {
        const ThreadContextCalls& calls = threadContextCalls();
        if (calls.set != nullptr) {
            previous_ = calls.get();
            calls.set(static_cast<ALCcontext*>(owner.context_));
        } else if (alcGetCurrentContext() != owner.context_) {
            alcMakeContextCurrent(static_cast<ALCcontext*>(owner.context_));
        }
    }
    // The saved context, which may be null, is put back only on the extension path.
    ~Binding() {
        const ThreadContextCalls& calls = threadContextCalls();
        if (calls.set != nullptr) {
            calls.set(previous_);
        }
    }
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

private:
    ALCcontext* previous_ = nullptr;
};

// The device is acquired first. On any later failure the local shared_ptr is dropped, and the
// device closes if no other context holds it.
std::unique_ptr<SoundContext> SoundContext::open(int mixerRate) {
    std::shared_ptr<SoundDevice> device = SoundDevice::acquire();
    if (!device) {
        return nullptr;
    }
    // OpenAL takes any rate and would mix at whatever a wild value makes of it.
    if (mixerRate != 0 && (mixerRate < kLowestMixerRate || mixerRate > kHighestMixerRate)) {
        platformLog("audio: mixer rate %d Hz refused", mixerRate);
        return nullptr;
    }
    // The attribute list ends with 0; for example, 44100 gives {ALC_FREQUENCY, 44100, 0}. A rate
    // of 0 passes no attributes, so the device chooses its own rate.
    const ALCint withRate[] = {ALC_FREQUENCY, mixerRate, 0};
    ALCcontext* context = alcCreateContext(device->device, mixerRate != 0 ? withRate : nullptr);
    if (context == nullptr) {
        platformLog("audio: cannot create an OpenAL context for the sound engine (error 0x%x)",
                    alcGetError(device->device));
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<SoundContext>(new SoundContext(std::move(device), context));
}

SoundContext::SoundContext(std::shared_ptr<SoundDevice> device, void* context)
    : device_(std::move(device)), context_(context) {}

// Clears the process-wide current context if it is this one before destroying it. device_ is
// released after this body, which may close the device.
SoundContext::~SoundContext() {
    auto* context = static_cast<ALCcontext*>(context_);
    if (alcGetCurrentContext() == context) {
        alcMakeContextCurrent(nullptr);
    }
    alcDestroyContext(context);
}

// While detached, this reports kInvalidOperation once, however many calls were skipped since the
// last read, and kNoError after that. While attached, it reads OpenAL's error under this context.
int SoundContext::takeError() {
    if (!attached_) {
        return errorWhileDetached_.exchange(false) ? kInvalidOperation : kNoError;
    }
    Binding binding(*this);
    return alGetError();
}

// Every call below: nothing (and an error on record) while detached, else the one OpenAL call.
#define GX_SOUND_CALL(statement)        \
    do {                                \
        if (!attached_) {               \
            errorWhileDetached_ = true; \
        } else {                        \
            Binding binding(*this);     \
            statement;                  \
        }                               \
    } while (false)

// name stays 0 when the context is detached or generation fails, so the result is false and buffer
// is set to 0.
bool SoundContext::generateBuffer(std::uint32_t& buffer) {
    ALuint name = 0;
    GX_SOUND_CALL(alGenBuffers(1, &name));
    buffer = name;
    return name != 0;
}

void SoundContext::deleteBuffer(std::uint32_t buffer) { GX_SOUND_CALL(alDeleteBuffers(1, &buffer)); }

void SoundContext::bufferData(std::uint32_t buffer, int format, const void* data, int size, int frequency) {
    GX_SOUND_CALL(alBufferData(buffer, format, data, size, frequency));
}

bool SoundContext::generateSource(std::uint32_t& source) {
    ALuint name = 0;
    GX_SOUND_CALL(alGenSources(1, &name));
    source = name;
    return name != 0;
}

void SoundContext::deleteSource(std::uint32_t source) { GX_SOUND_CALL(alDeleteSources(1, &source)); }

void SoundContext::setSourceBuffer(std::uint32_t source, std::uint32_t buffer) {
    GX_SOUND_CALL(alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer)));
}

void SoundContext::setPitch(std::uint32_t source, float pitch) { GX_SOUND_CALL(alSourcef(source, AL_PITCH, pitch)); }

void SoundContext::setGain(std::uint32_t source, float gain) { GX_SOUND_CALL(alSourcef(source, AL_GAIN, gain)); }

void SoundContext::setLooping(std::uint32_t source, bool looping) {
    GX_SOUND_CALL(alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE));
}

void SoundContext::setPosition(std::uint32_t source, float x, float y, float z) {
    GX_SOUND_CALL(alSource3f(source, AL_POSITION, x, y, z));
}

// Like every getter here, this returns its starting value (0, or AL_INITIAL for state) when
// detached, because the query is skipped.
float SoundContext::pitch(std::uint32_t source) {
    ALfloat value = 0.0f;
    GX_SOUND_CALL(alGetSourcef(source, AL_PITCH, &value));
    return value;
}

float SoundContext::gain(std::uint32_t source) {
    ALfloat value = 0.0f;
    GX_SOUND_CALL(alGetSourcef(source, AL_GAIN, &value));
    return value;
}

// AL_TRUE comes back as 1.0 and AL_FALSE as 0.0.
float SoundContext::looping(std::uint32_t source) {
    ALint value = 0;
    GX_SOUND_CALL(alGetSourcei(source, AL_LOOPING, &value));
    return static_cast<float>(value);
}

// All three coordinates are queried, but only x is returned.
float SoundContext::positionX(std::uint32_t source) {
    ALfloat x = 0.0f;
    ALfloat y = 0.0f;
    ALfloat z = 0.0f;
    GX_SOUND_CALL(alGetSource3f(source, AL_POSITION, &x, &y, &z));
    return x;
}

// The enum's values equal OpenAL's source-state constants, so the cast maps each one directly.
SoundSourceState SoundContext::state(std::uint32_t source) {
    ALint value = AL_INITIAL;
    GX_SOUND_CALL(alGetSourcei(source, AL_SOURCE_STATE, &value));
    return static_cast<SoundSourceState>(value);
}

void SoundContext::play(std::uint32_t source) { GX_SOUND_CALL(alSourcePlay(source)); }

void SoundContext::stop(std::uint32_t source) { GX_SOUND_CALL(alSourceStop(source)); }

void SoundContext::pause(std::uint32_t source) { GX_SOUND_CALL(alSourcePause(source)); }

void SoundContext::rewind(std::uint32_t source) { GX_SOUND_CALL(alSourceRewind(source)); }

void SoundContext::queueBuffer(std::uint32_t source, std::uint32_t buffer) {
    GX_SOUND_CALL(alSourceQueueBuffers(source, 1, &buffer));
}

// The number of queued buffers the source has finished playing; these are the ones unqueueBuffer
// can take back.
int SoundContext::processedBuffers(std::uint32_t source) {
    ALint value = 0;
    GX_SOUND_CALL(alGetSourcei(source, AL_BUFFERS_PROCESSED, &value));
    return value;
}

// Removes one finished buffer from the front of the queue and returns its name, or 0 when
// detached.
std::uint32_t SoundContext::unqueueBuffer(std::uint32_t source) {
    ALuint buffer = 0;
    GX_SOUND_CALL(alSourceUnqueueBuffers(source, 1, &buffer));
    return buffer;
}

// OpenAL's AL_SEC_OFFSET for the source, widened to double.
double SoundContext::playedSeconds(std::uint32_t source) {
    ALfloat value = 0.0f;
    GX_SOUND_CALL(alGetSourcef(source, AL_SEC_OFFSET, &value));
    return value;
}

float SoundContext::listenerGain() {
    ALfloat value = 0.0f;
    GX_SOUND_CALL(alGetListenerf(AL_GAIN, &value));
    return value;
}

void SoundContext::setListenerGain(float gain) { GX_SOUND_CALL(alListenerf(AL_GAIN, gain)); }

#undef GX_SOUND_CALL

}  // namespace gx::platform
