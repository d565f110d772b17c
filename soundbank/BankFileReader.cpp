/*
 * Turns a bank's source into a read model. openFile wraps the source as a disk or memory file.
 * readBankForm checks the form and its format version, then reads the project. readBank ties the
 * two together and folds content errors into a single code. The opened file lives only for the
 * length of readBank, and the stream reads through its raw pointer.
 */
#include "soundbank/BankFileReader.h"

#include <new>

#include "soundbank/BankChunkIds.h"
#include "soundbank/DiskFile.h"
#include "soundbank/MemoryFile.h"
#include "soundbank/ProjectReader.h"
#include "soundbank/ReaderSteps.h"

namespace soundkit {
namespace studio {

namespace {

// What a load reports: the open's and the reader's own failures as they are, any fault of the
// content as malformed data.
Result foldReadResult(Result result) {
    switch (result) {
        case kResultOk:
        case kResultWrongFormat:
        case kResultInternal:
        case kResultOutOfMemory:
        case kResultPluginMissing:
        case kResultUnsupportedVersion:
        case kResultAlreadyLoaded:
            return result;
        // Any other code, such as a stream or chunk error, becomes kResultMalformedData.
        default:
            return kResultMalformedData;
    }
}

}  // namespace

Result openFile(const BankModel& model, std::unique_ptr<File>* file) {
    const BankSource& source = model.source;
    switch (source.mode) {
        case BankSourceMode::FilePath: {
            std::unique_ptr<DiskFile> disk;
            const Result result = DiskFile::open(source.path, &disk);
            if (result == kResultOk) {
                *file = std::move(disk);
            }
            return result;
        }
        case BankSourceMode::MemoryCopy:
        case BankSourceMode::MemoryInPlace: {
            // MemoryCopy reads the model's own copiedBytes and MemoryInPlace reads the caller's
            // buffer; both take source.length as the size.
            const std::uint8_t* bytes =
                source.mode == BankSourceMode::MemoryCopy ? source.copiedBytes.data() : source.buffer;
            // A nothrow new yields null when allocation fails, which is reported as
            // kResultOutOfMemory.
            file->reset(new (std::nothrow) MemoryFile(bytes, source.length));
            return *file ? kResultOk : kResultOutOfMemory;
        }
    }
    // Reached only for a mode value outside the enum's three cases.
    return kResultInternal;
}

Result readBankForm(BankModel& model, RiffStream& stream) {
    SOUNDBANK_TRY(stream.openForm(chunks::kFormType));
    const FormatVersion& version = stream.formatVersion();
    // Both bounds are checked: an older file format is refused, and so is a newer compatible
    // version.
    if (version.format < kOldestFormatVersion || version.compatible > kNewestCompatibleVersion) {
        return kResultUnsupportedVersion;
    }
    SOUNDBANK_TRY(readProject(model, stream));
    stream.reset();
    return kResultOk;
}

Result readBank(BankModel& model) {
    std::unique_ptr<File> file;
    const Result result = openFile(model, &file);
    if (result != kResultOk) {
        return result;
    }
    RiffStream stream(file.get());
    return foldReadResult(readBankForm(model, stream));
}

}  // namespace studio
}  // namespace soundkit
