/*
 * Gives each view its own read position over a shared bank file. A seek only records the position,
 * and read moves the shared file there first when it stands elsewhere.
 */
#include "soundbank/SampleFileView.h"

namespace soundkit {
namespace studio {

Result SampleFileView::read(void* buffer, std::size_t size, std::size_t* bytesRead) {
    *bytesRead = 0;
    if (bankFile_->tell() != position_) {
        const Result result = bankFile_->seek(position_);
        if (result != kResultOk) {
            return result;
        }
    }
    const Result result = bankFile_->read(buffer, size, bytesRead);
    position_ += *bytesRead;
    return result;
}

Result SampleFileView::seek(std::uint64_t position) {
    // A position equal to the file size is accepted; only a position past the end fails.
    if (position > bankFile_->size()) {
        return kResultSeekFailed;
    }
    position_ = position;
    return kResultOk;
}

}  // namespace studio
}  // namespace soundkit
