#pragma once

// Private to the image decoder: one reader per picture kind over its library.

#include "platform/linux/ImageDecoder.h"

namespace gx::platform::detail {

bool isPng(const std::uint8_t* bytes, std::size_t length);
bool isJpeg(const std::uint8_t* bytes, std::size_t length);
bool isTiff(const std::uint8_t* bytes, std::size_t length);

// Each fills the image with straight (not premultiplied) RGBA, alpha 255 where the picture has
// none, and answers false for damaged data or a size isPlausibleImageSize refuses.
bool readPng(const std::uint8_t* bytes, std::size_t length, DecodedImage& image);
bool readJpeg(const std::uint8_t* bytes, std::size_t length, DecodedImage& image);
// Colours of pictures with alpha come out already premultiplied (the library's RGBA reader does it).
bool readTiff(const std::uint8_t* bytes, std::size_t length, DecodedImage& image);

}  // namespace gx::platform::detail
