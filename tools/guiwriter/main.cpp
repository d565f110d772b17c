// guiwriter: compiles a JSON description into a UI document.
#include "tools/common/Excerpt.h"
#include "tools/common/InputFile.h"
#include "tools/common/OutputFile.h"
#include "tools/common/ToolProgram.h"
#include "tools/guiwriter/GuiDocumentWriter.h"

#include <stdexcept>
#include <string>

namespace {

// Name, usage line and help text handed to tools::runTool; the final member is left empty.
const tools::ToolDescription kGuiWriter{
    "guiwriter",
    "usage: guiwriter DESCRIPTION.json OUTPUT.gui",
    "  compiles the JSON description of a UI document into the document (nothing is written for a refused\n"
    "  description)\n",
    {},
};

// Takes exactly the input and output paths. Each step throws on failure, and the output is written
// only after compilation succeeds, so a refused description leaves no file. Compile errors get an
// excerpt of the input path in front, while read and write errors are passed on as given.
void run(const std::vector<std::string>& arguments) {
    if (arguments.size() != 2) {
        throw tools::CommandLineRefused();
    }
    std::string text;
    std::string error;
    if (!tools::readInputFile(arguments[0], &text, &error)) {
        throw std::runtime_error(error);
    }
    std::vector<uint8_t> bytes;
    if (!guiwriter::compileGuiDocumentText(text, &bytes, &error)) {
        throw std::runtime_error(tools::pathExcerpt(arguments[0]) + ": " + error);
    }
    if (!tools::writeOutputFile(arguments[1], bytes, &error)) {
        throw std::runtime_error(error);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return tools::runTool(kGuiWriter, argc, argv, run);
}
