// Bitmap-font descriptions: any bytes parsed as a description, then every table the labels read is
// walked. Seeds: descriptions written by the bitmap-font writer with LF and with CR LF line endings.

#include "engine/content/GxBMFontConfiguration.h"
#include "engine/core/GxPoolManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto* configuration = new gx::GxBMFontConfiguration();
    configuration->parseConfigText(std::string(reinterpret_cast<const char*>(data), size), "fonts/fuzz.fnt");
    std::uint16_t previous = 0xFFFF;
    for (std::uint32_t character : *configuration->characterSet()) {
        // Every character of the set has its definition.
        if (configuration->definitionFor(character) == nullptr) {
            std::abort();
        }
        configuration->kerningAmountFor(gx::gxBMFontKerningKey(previous, static_cast<std::int32_t>(character)));
        previous = static_cast<std::uint16_t>(character);
    }
    configuration->release();
    gx::GxPoolManager::sharedPoolManager()->pop();
    return 0;
}
