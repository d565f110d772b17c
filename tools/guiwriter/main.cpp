// guiwriter: compiles a JSON description into a UI document.
#include "tools/common/InputFile.h"
#include "tools/common/OutputFile.h"
#include "tools/guiwriter/GuiDocumentWriter.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

constexpr const char* kUsage = "usage: guiwriter DESCRIPTION.json OUTPUT.gui\n";
constexpr const char* kHelp =
    "  compiles the JSON description of a UI document into the document\n"
    "exit status: 0 written; 1 a file that cannot be read or written; 2 a refused command line or\n"
    "  description (nothing is written)\n";

constexpr int kExitFileProblem = 1;
constexpr int kExitRefused = 2;

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::cout << kUsage << kHelp;
        return EXIT_SUCCESS;
    }
    if (argc != 3) {
        std::cerr << kUsage;
        return kExitRefused;
    }
    std::string text;
    std::string error;
    if (!tools::readInputFile(argv[1], &text, &error)) {
        std::cerr << "guiwriter: " << error << "\n";
        return kExitFileProblem;
    }
    std::vector<uint8_t> bytes;
    if (!guiwriter::compileGuiDocumentText(text, &bytes, &error)) {
        std::cerr << "guiwriter: " << argv[1] << ": " << error << "\n";
        return kExitRefused;
    }
    if (!tools::writeOutputFile(argv[2], bytes, &error)) {
        std::cerr << "guiwriter: " << error << "\n";
        return kExitFileProblem;
    }
    return EXIT_SUCCESS;
}
