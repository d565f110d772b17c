// guiwriter: compiles a JSON description into a UI document.
#include "tools/guiwriter/GuiDocumentWriter.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// A description that cannot be written: nothing is written.
constexpr int kExitRefusedInput = 2;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: guiwriter DESCRIPTION.json OUTPUT.gui\n";
        return EXIT_FAILURE;
    }
    std::ifstream input(argv[1], std::ios::binary);
    if (!input) {
        std::cerr << "guiwriter: cannot read " << argv[1] << "\n";
        return EXIT_FAILURE;
    }
    std::ostringstream text;
    text << input.rdbuf();
    std::vector<uint8_t> bytes;
    std::string error;
    if (!guiwriter::compileGuiDocumentText(text.str(), &bytes, &error)) {
        std::cerr << "guiwriter: " << argv[1] << ": " << error << "\n";
        return kExitRefusedInput;
    }
    std::ofstream output(argv[2], std::ios::binary);
    output.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!output) {
        std::cerr << "guiwriter: cannot write " << argv[2] << "\n";
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
