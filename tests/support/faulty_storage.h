#pragma once
#include <cerrno>
#include <condition_variable>
#include <cstddef>
#include <mutex>

#include "platform/storage.h"

namespace sy::test {

// File storage whose write can be made to fail at one step, as a refused open, a disk
// that fills half-way (a write cut off mid-file), a full disk, a failing flush or a
// refused rename would.
class FaultyStorage final : public FileStorage {
public:
    enum class Fault { None, Open, HalfWrite, FullDisk, Flush, Rename };
    using FileStorage::FileStorage;
    Fault fault = Fault::None;

protected:
    int open_file(const char* path, int flags, unsigned mode) override {
        if (fault != Fault::Open) return FileStorage::open_file(path, flags, mode);
        errno = EACCES;
        return -1;
    }
    long write_some(int fd, const char* data, std::size_t size) override {
        if (fault == Fault::FullDisk) {
            errno = ENOSPC;
            return -1;
        }
        if (fault != Fault::HalfWrite) return FileStorage::write_some(fd, data, size);
        if (!_wrote_half) {
            _wrote_half = true;
            return FileStorage::write_some(fd, data, size / 2 > 0 ? size / 2 : 1);
        }
        errno = ENOSPC;
        return -1;
    }
    int sync_file(int fd) override {
        if (fault != Fault::Flush) return FileStorage::sync_file(fd);
        errno = EIO;
        return -1;
    }
    int rename_file(const char* from, const char* to) override {
        if (fault != Fault::Rename) return FileStorage::rename_file(from, to);
        errno = EXDEV;
        return -1;
    }

private:
    bool _wrote_half = false;
};

// Thrown where StepStorage ends the process: the disk stays as that moment left it.
struct ProcessEnd {};

// File storage that counts the calls that change the disk (an open, a write of data, a
// flush, a second name for a file, a rename) and, at the chosen one, ends the process
// before it or makes it fail.
class StepStorage final : public FileStorage {
public:
    enum class Mode { None, EndProcess, Fail };
    using FileStorage::FileStorage;
    // Counts from the next call on.
    void arm(int step, Mode mode) {
        _at = step;
        _mode = mode;
        _steps = 0;
        _hit = false;
    }
    // Whether the chosen step was reached.
    bool hit() const { return _hit; }

protected:
    int open_file(const char* path, int flags, unsigned mode) override {
        return stop() ? -1 : FileStorage::open_file(path, flags, mode);
    }
    long write_some(int fd, const char* data, std::size_t size) override {
        return stop() ? -1 : FileStorage::write_some(fd, data, size);
    }
    int sync_file(int fd) override { return stop() ? -1 : FileStorage::sync_file(fd); }
    int link_file(const char* from, const char* to) override {
        return stop() ? -1 : FileStorage::link_file(from, to);
    }
    int rename_file(const char* from, const char* to) override {
        return stop() ? -1 : FileStorage::rename_file(from, to);
    }

private:
    // True when this call is to fail; throws when the process is to end here.
    bool stop() {
        if (_mode == Mode::None || ++_steps != _at) return false;
        _hit = true;
        if (_mode == Mode::EndProcess) throw ProcessEnd{};
        errno = EIO;
        return true;
    }
    int _at = 0;
    Mode _mode = Mode::None;
    int _steps = 0;
    bool _hit = false;
};

// File storage whose writes wait at a gate until the test opens it.
class GatedStorage final : public FileStorage {
public:
    using FileStorage::FileStorage;
    void open_gate() {
        std::lock_guard<std::mutex> lock(_mutex);
        _open = true;
        _cv.notify_all();
    }

protected:
    long write_some(int fd, const char* data, std::size_t size) override {
        std::unique_lock<std::mutex> lock(_mutex);
        _cv.wait(lock, [this] { return _open; });
        lock.unlock();
        return FileStorage::write_some(fd, data, size);
    }

private:
    std::mutex _mutex;
    std::condition_variable _cv;
    bool _open = false;
};

} // namespace sy::test
