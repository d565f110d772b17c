#pragma once

// Private to the text renderer: finding font files through fontconfig.

#include <string>

namespace gx::platform::detail {

struct FontFile {
    std::string path;
    int faceIndex = 0;
};

// The font file for a family, full or PostScript name, searched in the bundled fonts first and
// then in the machine's; false when neither has it.
bool findFontFile(const std::string& name, FontFile& file);
// The bundled sans-serif font, else the machine's default sans-serif font.
bool findSystemFontFile(FontFile& file);

}  // namespace gx::platform::detail
