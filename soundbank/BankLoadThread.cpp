/*
 * Runs one worker that takes load requests in order from requests_, reads each Load request with
 * readBank, and pushes every non-stop request onto results_ for the update thread. pending_ counts
 * a request from postRequest until the update thread calls finishRequest.
 */
#include "soundbank/BankLoadThread.h"

#include <utility>

#include "soundbank/BankFileReader.h"

namespace soundkit {
namespace studio {

BankLoadThread::~BankLoadThread() { stop(); }

Result BankLoadThread::start() {
    if (thread_.joinable()) {
        return kResultInternal;
    }
    thread_ = std::thread(&BankLoadThread::threadMain, this);
    return kResultOk;
}

void BankLoadThread::stop() {
    if (!thread_.joinable()) {
        return;
    }
    requests_.push(LoadRequest{LoadRequestKind::Stop, kResultOk, nullptr});
    thread_.join();
}

void BankLoadThread::postRequest(LoadRequest request) {
    // Counting before the push keeps pendingCount from ever dropping below the number of requests
    // in flight.
    pending_.fetch_add(1);
    requests_.push(std::move(request));
}

Result BankLoadThread::popResult(LoadRequest* request) { return results_.tryPop(request); }

void BankLoadThread::finishRequest() { pending_.fetch_sub(1); }

void BankLoadThread::threadMain() {
    while (true) {
        LoadRequest request = requests_.waitPop();
        if (request.kind == LoadRequestKind::Stop) {
            return;
        }
        // Requests of any other kind pass through unread, with their result unchanged.
        if (request.kind == LoadRequestKind::Load) {
            request.result = readBank(*request.model);
        }
        results_.push(std::move(request));
    }
}

}  // namespace studio
}  // namespace soundkit
