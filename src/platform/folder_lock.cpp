#include "platform/folder_lock.h"

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace sy {

FolderLock::~FolderLock() {
    if (_fd >= 0) ::close(_fd);
}

bool FolderLock::acquire(const std::string& folder) {
    if (_fd >= 0) return true;
    const std::string path = (std::filesystem::path(folder) / LOCK_FILE).string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        _error = errno;
        return false;
    }
    // The kernel lets go of the lock when the process dies, so a crash never leaves the
    // folder locked.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        _error = errno;
        ::close(fd);
        return false;
    }
    _fd = fd;
    _error = 0;
    return true;
}

} // namespace sy
