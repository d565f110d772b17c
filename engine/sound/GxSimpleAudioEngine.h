#pragma once

#include <cstdint>

namespace gxsound {

// Classes of the engine's sound bridge that identify themselves by a tag of their type name.
class TypeInfo {
public:
    virtual ~TypeInfo() = default;
    virtual std::uint32_t getClassTypeInfo() = 0;
};

// The engine's way to play a sound effect by file name through the sound stack's facade.
class SimpleAudioEngine : public TypeInfo {
public:
    static SimpleAudioEngine* sharedEngine();

    // The file name is looked up through the file utilities; the result is the facade's.
    std::uint32_t playEffect(const char* fileName, bool loop);
    std::uint32_t getClassTypeInfo() override;
};

}  // namespace gxsound
