// bmfontwriter: draws the glyphs of an outline font into a bitmap-font description and its page image.
#include "tools/bmfontwriter/BitmapFontWriter.h"
#include "tools/common/Excerpt.h"
#include "tools/common/ToolProgram.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

const tools::ToolDescription kBitmapFontWriter{
    "bmfontwriter",
    "usage: bmfontwriter FONT.ttf PIXEL_SIZE OUT.fnt [--chars TEXT] [--crlf] [--page-width N]",
    "  writes OUT.fnt and its page image OUT.png beside it\n"
    "  --chars TEXT    the characters to draw, as UTF-8 (the printable ASCII characters when not given)\n"
    "  --crlf          end the description's lines with CR LF\n"
    "  --page-width N  the page's width in pixels (256 when not given)\n",
    {{"--chars", true}, {"--crlf", false}, {"--page-width", true}},
};

// A whole decimal number from 1 to `largest`.
bool readCount(const std::string& text, int largest, int* value) {
    // At most nine digits keeps std::stoi within int range; "0" passes the digit check but fails
    // the bounds, while leading zeros as in "007" are accepted.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    *value = std::stoi(text);
    return *value >= 1 && *value <= largest;
}

int countArgument(const std::string& name, const std::string& text, int largest) {
    int value = 0;
    if (!readCount(text, largest, &value)) {
        throw tools::CommandLineRefused(name + " takes a whole number from 1 to " + std::to_string(largest) +
                                        ", not " + tools::quoted(text));
    }
    return value;
}

void run(const std::vector<std::string>& arguments) {
    // The three positional arguments come first, in order; options may only follow them.
    if (arguments.size() < 3) {
        throw tools::CommandLineRefused();
    }
    bmfontwriter::FontRequest request;
    request.fontPath = arguments[0];
    request.pixelSize = countArgument("PIXEL_SIZE", arguments[1], bmfontwriter::kLargestPixelSize);
    const std::string& descriptionPath = arguments[2];
    // The image is named after the description's stem, so fonts/ui.fnt names ui.png, which
    // writeBitmapFont places beside it.
    request.pageFileName = std::filesystem::path(descriptionPath).stem().string() + ".png";
    // Printable ASCII is the default, replaced whole by --chars; of several --chars the last one
    // wins.
    request.characters = bmfontwriter::printableAscii();
    for (std::size_t index = 3; index < arguments.size(); ++index) {
        const std::string& option = arguments[index];
        if (option == "--crlf") {
            request.crlf = true;
        } else if (option == "--chars" && index + 1 < arguments.size()) {
            request.characters = arguments[++index];
        } else if (option == "--page-width" && index + 1 < arguments.size()) {
            // The page width goes through the same checks as PIXEL_SIZE, bounded by
            // kLargestPageSide instead.
            request.pageWidth = countArgument("--page-width", arguments[++index], bmfontwriter::kLargestPageSide);
        } else {
            throw tools::CommandLineRefused("unknown option " + tools::excerpt(option) +
                                            " (bmfontwriter --help lists them)");
        }
    }
    std::string error;
    if (!bmfontwriter::writeBitmapFont(request, descriptionPath, error)) {
        throw std::runtime_error(error);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return tools::runTool(kBitmapFontWriter, argc, argv, run);
}
