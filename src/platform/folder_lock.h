#pragma once
#include <string>

namespace sy {

// An exclusive lock on a folder, held from acquire until the object dies (or the process
// ends, however it ends), so only one game at a time writes a data folder.
class FolderLock {
public:
    static constexpr const char* LOCK_FILE = ".lock";

    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    // True when this object now holds the folder; false when another holder has it or
    // the lock file cannot be opened (error() then says why).
    bool acquire(const std::string& folder);
    bool held() const { return _fd >= 0; }
    // The system's error number of the last failed acquire.
    int error() const { return _error; }

private:
    int _fd = -1;
    int _error = 0;
};

} // namespace sy
