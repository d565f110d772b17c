/*
 * Opens OpenAL devices and pairs each with its context in a shared OpenALContext: either the
 * default playback device, or a loopback device reached through the ALC_SOFT_loopback extension.
 * Both open paths end in createContext, which closes the device when no context can be made, so a
 * constructed object holds an open device and a live context. The destructor releases both, and
 * render pulls the loopback mix into memory.
 */
#include "platform/linux/OpenALContext.h"

#include <AL/alext.h>

#include "platform/linux/PlatformLog.h"

namespace gx::platform {

namespace {

constexpr int kLoopbackChannels = 2;

LPALCLOOPBACKOPENDEVICESOFT loopbackOpenDevice() {
    // The extension is asked about without a device; when it is absent, its entry point is not
    // looked up at all and the caller gets null.
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE) {
        return nullptr;
    }
    return reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
}

}  // namespace

std::shared_ptr<OpenALContext> OpenALContext::createContext(ALCdevice* device, const ALCint* attributes) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context == nullptr) {
        platformLog("audio: cannot create an OpenAL context (error 0x%x)", alcGetError(device));
        alcCloseDevice(device);
        return nullptr;
    }
    return std::shared_ptr<OpenALContext>(new OpenALContext(device, context));
}

std::shared_ptr<OpenALContext> OpenALContext::openDefaultDevice(int refreshRate) {
    // Without one the output says in its own line that it plays silently.
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        return nullptr;
    }
    // ALC_REFRESH asks for that many mixer updates per second; the attribute list ends with 0.
    const ALCint attributes[] = {ALC_REFRESH, refreshRate, 0};
    return createContext(device, attributes);
}

std::shared_ptr<OpenALContext> OpenALContext::openLoopback(int sampleRate) {
    const LPALCLOOPBACKOPENDEVICESOFT open = loopbackOpenDevice();
    ALCdevice* device = open != nullptr ? open(nullptr) : nullptr;
    if (device == nullptr) {
        platformLog("audio: OpenAL has no loopback device");
        return nullptr;
    }
    // Fixes the loopback format at stereo 16-bit samples at the given rate, which matches
    // kLoopbackChannels and the int16 buffer that render fills.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,            sampleRate,      0};
    return createContext(device, attributes);
}

OpenALContext::~OpenALContext() {
    // The context is detached first so that it is not current while it is destroyed; the device is
    // closed only after its context is gone.
    if (alcGetCurrentContext() == context_) {
        alcMakeContextCurrent(nullptr);
    }
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void OpenALContext::makeCurrent() const {
    if (alcGetCurrentContext() != context_) {
        alcMakeContextCurrent(context_);
    }
}

void OpenALContext::render(std::int16_t* interleaved, std::size_t frames) const {
    // Looked up once per process by the function-local static. When the entry point is missing,
    // render writes nothing and leaves the buffer as it was; otherwise `interleaved` must hold
    // frames × 2 samples.
    static const auto renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    static_assert(kLoopbackChannels == 2, "the loopback device renders stereo");
    if (renderSamples != nullptr) {
        renderSamples(device_, interleaved, static_cast<ALCsizei>(frames));
    }
}

}  // namespace gx::platform
