/*
 * Takes an exclusive, non-blocking flock on a file in the data folder and hands the descriptor to
 * the returned object, whose destructor closes it.
 */
#include "engine/Storage/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

std::unique_ptr<InstanceLock> InstanceLock::Take(const std::filesystem::path& folder, Result& result,
                                                 const std::string& fileName) {
    std::error_code error;
    // The error is not examined: if the folder is still absent, both opens below fail and the
    // result is Unavailable.
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = folder / fileName;
    int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // flock needs no write access, so an existing read-only file can still be locked.
    if (descriptor < 0) descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        result = Result::Unavailable;
        return nullptr;
    }
    // flock belongs to the open file: a second open, in this process or another, is refused.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // close may overwrite errno, so the cause is saved first.
        const int cause = errno;
        ::close(descriptor);
        result = cause == EWOULDBLOCK ? Result::HeldElsewhere : Result::Unavailable;
        return nullptr;
    }
    result = Result::Taken;
    return std::unique_ptr<InstanceLock>(new InstanceLock(descriptor));
}

InstanceLock::~InstanceLock() {
    if (_descriptor >= 0) ::close(_descriptor);  // closing drops the lock
}

}  // namespace engine
