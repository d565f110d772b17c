#include "platform/ios/AccelerometerSimulation.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// Any bytes as the text of an accelerometer datagram: what is delivered must be finite.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto sample = parseAccelerationDatagram(text.substr(0, text.find('\0')));
    if (sample && !(std::isfinite(sample->timestamp()) && std::isfinite(sample->x()) && std::isfinite(sample->y()) &&
                    std::isfinite(sample->z()))) {
        std::abort();
    }
    return 0;
}
