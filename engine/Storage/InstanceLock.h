#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// A lock on one data folder, held for as long as it lives, so that a second copy of the game on
// the same folder can tell it would overwrite the first one's saves. The system drops it when the
// process ends, however it ends.
class InstanceLock {
public:
    enum class Result {
        Taken,          // this process holds the folder
        HeldElsewhere,  // another process (or another lock here) holds it
        Unavailable,    // the lock file cannot be made (a read-only folder): nothing to guard
    };

    // Tries to take `<folder>/<fileName>`, creating the folder when needed.
    static std::unique_ptr<InstanceLock> Take(const std::filesystem::path& folder, Result& result,
                                              const std::string& fileName = "instance.lock");
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    explicit InstanceLock(int descriptor) : _descriptor(descriptor) {}
    int _descriptor = -1;
};

}  // namespace engine
