// bmfontwriter: draws the glyphs of an outline font into a bitmap-font description and its page image.
#include "tools/bmfontwriter/BitmapFontWriter.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

constexpr const char* kUsage =
    "usage: bmfontwriter FONT.ttf PIXEL_SIZE OUT.fnt [--chars TEXT] [--crlf] [--page-width N]\n";
constexpr const char* kHelp =
    "  writes OUT.fnt and its page image OUT.png beside it\n"
    "  --chars TEXT    the characters to draw, as UTF-8 (the printable ASCII characters when not given)\n"
    "  --crlf          end the description's lines with CR LF\n"
    "  --page-width N  the page's width in pixels (256 when not given)\n"
    "exit status: 0 both files written; 1 a font that cannot be read or drawn at that size on that page, or a\n"
    "  file that cannot be written; 2 a refused command line\n";

constexpr int kExitFailed = 1;
constexpr int kExitRefused = 2;

// A whole decimal number from 1 to `largest`.
bool readCount(const std::string& text, int largest, int* value) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    *value = std::stoi(text);
    return *value >= 1 && *value <= largest;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::cout << kUsage << kHelp;
        return EXIT_SUCCESS;
    }
    if (argc < 4) {
        std::cerr << kUsage;
        return kExitRefused;
    }
    bmfontwriter::FontRequest request;
    request.fontPath = argv[1];
    if (!readCount(argv[2], bmfontwriter::kLargestPixelSize, &request.pixelSize)) {
        std::cerr << "bmfontwriter: PIXEL_SIZE takes a whole number from 1 to " << bmfontwriter::kLargestPixelSize
                  << ", not \"" << argv[2] << "\"\n";
        return kExitRefused;
    }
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
            if (!readCount(argv[++index], bmfontwriter::kLargestPageSide, &request.pageWidth)) {
                std::cerr << "bmfontwriter: --page-width takes a whole number from 1 to "
                          << bmfontwriter::kLargestPageSide << ", not \"" << argv[index] << "\"\n";
                return kExitRefused;
            }
        } else {
            std::cerr << "bmfontwriter: unknown option " << option << "\n" << kUsage;
            return kExitRefused;
        }
    }
    std::string error;
    if (!bmfontwriter::writeBitmapFont(request, descriptionPath, error)) {
        std::cerr << "bmfontwriter: " << error << "\n";
        return kExitFailed;
    }
    return EXIT_SUCCESS;
}
