// bmfontwriter FONT.ttf PIXEL_SIZE OUT.fnt [--chars TEXT] [--crlf] [--page-width N]
// Writes OUT.fnt and its page image OUT.png beside it.
#include "tools/bmfontwriter/BitmapFontWriter.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s FONT.ttf PIXEL_SIZE OUT.fnt [--chars TEXT] [--crlf] [--page-width N]\n",
                     argv[0]);
        return 2;
    }
    bmfontwriter::FontRequest request;
    request.fontPath = argv[1];
    request.pixelSize = std::atoi(argv[2]);
    const std::string descriptionPath = argv[3];
    request.pageFileName = std::filesystem::path(descriptionPath).stem().string() + ".png";
    request.characters = bmfontwriter::printableAscii();
    for (int index = 4; index < argc; ++index) {
        const std::string option = argv[index];
        if (option == "--crlf") {
            request.crlf = true;
        } else if (option == "--chars" && index + 1 < argc) {
            request.characters = argv[++index];
        } else if (option == "--page-width" && index + 1 < argc) {
            request.pageWidth = std::atoi(argv[++index]);
        } else {
            std::fprintf(stderr, "unknown option %s\n", option.c_str());
            return 2;
        }
    }
    std::string error;
    if (!bmfontwriter::writeBitmapFont(request, descriptionPath, error)) {
        std::fprintf(stderr, "bmfontwriter: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
