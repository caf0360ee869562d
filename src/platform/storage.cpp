/*
 * Maps relative paths onto two root folders and reads, lists and replaces files there, reporting
 * file errors through return values. Reads and listings check the path, join it to its root with
 * under, and share read_file and list_dir. write_atomic builds a complete temporary file beside
 * the target and renames it into place, so a reader finds the old content or the new, never a
 * part. copy_atomic tries a hard link first and falls back on write_atomic.
 */
#include "platform/storage.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace sy {

std::string WriteResult::cause() const {
    if (ok) return {};
    return std::string(step) + "失败: " + std::generic_category().message(error) + " (errno " +
           std::to_string(error) + ")";
}

bool is_temp_file_name(const std::string& name) {
    constexpr std::string_view suffix = ".tmp";
    // The strict size test keeps the subtraction from wrapping and also refuses a bare ".tmp";
    // "a.dat.12-1.tmp" passes.
    return name.size() > suffix.size() &&
           std::string_view(name).substr(name.size() - suffix.size()) == suffix;
}

bool is_safe_relative_path(const std::string& rel) {
    // Empty names the root itself; the methods that replace, remove or rename a file refuse it on
    // their own.
    if (rel.empty()) return true;
    fs::path p(rel);
    // Joining an absolute path to a root would discard the root.
    if (p.is_absolute()) return false;
    for (const auto& part : p) {
        // Whole components are compared, so "a/../b" is refused although it would stay inside,
        // while "a..b" passes.
        if (part == "..") return false;
    }
    return true;
}

namespace {

std::optional<std::string> read_file(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    // Copying from an empty file sets only the fail bit of out, which is not tested, so an empty
    // file gives an empty string rather than nullopt.
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
}

std::vector<std::string> list_dir(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return names;
    // A plain ++ could throw; with increment(ec) an error ends the loop and the names gathered so
    // far are returned.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

fs::path under(const std::string& root, const std::string& rel) {
    // Joining an empty path would add a trailing separator, so the root is returned as it is.
    if (rel.empty()) return fs::path(root);
    return fs::path(root) / rel;
}

} // namespace

FileStorage::FileStorage(std::string content_root, std::string user_root)
    : _content_root(std::move(content_root)), _user_root(std::move(user_root)) {}

std::optional<std::string> FileStorage::read_content(const std::string& rel) const {
    if (!is_safe_relative_path(rel)) return std::nullopt;
    return read_file(under(_content_root, rel));
}

// Folders count too, unlike in read_content, which wants a regular file.
bool FileStorage::content_exists(const std::string& rel) const {
    std::error_code ec;
    return is_safe_relative_path(rel) && fs::exists(under(_content_root, rel), ec);
}

std::vector<std::string> FileStorage::list_content(const std::string& rel_dir) const {
    if (!is_safe_relative_path(rel_dir)) return {};
    return list_dir(under(_content_root, rel_dir));
}

bool FileStorage::content_dir_exists(const std::string& rel_dir) const {
    std::error_code ec;
    return is_safe_relative_path(rel_dir) && fs::is_directory(under(_content_root, rel_dir), ec);
}

std::string FileStorage::content_path(const std::string& rel) const {
    return under(_content_root, rel).string();
}

bool FileStorage::exists(const std::string& rel) const {
    std::error_code ec;
    return is_safe_relative_path(rel) && fs::exists(under(_user_root, rel), ec);
}

std::optional<std::string> FileStorage::read(const std::string& rel) const {
    if (!is_safe_relative_path(rel)) return std::nullopt;
    return read_file(under(_user_root, rel));
}

std::vector<std::string> FileStorage::list(const std::string& rel_dir) const {
    if (!is_safe_relative_path(rel_dir)) return {};
    return list_dir(under(_user_root, rel_dir));
}

bool FileStorage::make_dir(const std::string& rel_dir) {
    if (!is_safe_relative_path(rel_dir)) return false;
    std::error_code ec;
    fs::create_directories(under(_user_root, rel_dir), ec);
    // create_directories returns false for a folder that already exists, so success is judged by
    // whether a folder is there afterwards.
    return fs::is_directory(under(_user_root, rel_dir), ec);
}

bool FileStorage::remove(const std::string& rel) {
    if (!is_safe_relative_path(rel) || rel.empty()) return false;
    std::error_code ec;
    // fs::remove tells whether it deleted something, so a missing file gives false.
    return fs::remove(under(_user_root, rel), ec) && !ec;
}

std::optional<FileStat> FileStorage::stat(const std::string& rel) const {
    if (!is_safe_relative_path(rel)) return std::nullopt;
    std::error_code ec;
    const fs::path p = under(_user_root, rel);
    if (!fs::is_regular_file(p, ec)) return std::nullopt;
    FileStat st;
    st.size = static_cast<std::int64_t>(fs::file_size(p, ec));
    if (ec) return std::nullopt;
    // The epoch of the file clock is left open by the standard, so compare these values with each
    // other, not with Unix time.
    st.mtime_ns = static_cast<std::int64_t>(fs::last_write_time(p, ec).time_since_epoch().count());
    if (ec) return std::nullopt;
    return st;
}

int FileStorage::open_file(const char* path, int flags, unsigned mode) {
    return ::open(path, flags, static_cast<mode_t>(mode));
}

long FileStorage::write_some(int fd, const char* data, std::size_t size) {
    return static_cast<long>(::write(fd, data, size));
}

// Flushes the file alone; its folder is flushed by sync_folder, after the rename.
int FileStorage::sync_file(int fd) { return ::fsync(fd); }

int FileStorage::link_file(const char* from, const char* to) { return ::link(from, to); }

int FileStorage::rename_file(const char* from, const char* to) { return std::rename(from, to); }

// The process id keeps processes apart and the atomic counter keeps calls and threads apart:
// "a.dat" in process 12 gives "a.dat.12-1.tmp" on the first call. The ending must match
// is_temp_file_name, and staying in the target's folder keeps the later rename within one folder.
std::string FileStorage::unique_temp_name(const std::string& target) {
    static std::atomic<std::uint64_t> counter{0};
    return target + "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
}

namespace {

void sync_folder(const fs::path& file) {
    // Makes a rename in the folder durable; a folder that cannot be opened keeps the
    // rename all the same.
    const int dfd = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

} // namespace

WriteResult FileStorage::write_atomic(const std::string& rel, const std::string& text) {
    if (!is_safe_relative_path(rel) || rel.empty()) return WriteResult::failure("检查路径", EINVAL);
    const fs::path target = under(_user_root, rel);
    std::error_code ec;
    // ec is not tested here: without the folder the open below fails and reports its own errno.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const std::string tmp = unique_temp_name(target.string());
    // O_EXCL makes the open fail on a name already taken instead of writing into that file.
    const int fd = open_file(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return WriteResult::failure("创建临时文件", errno);
    WriteResult result = WriteResult::success();
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const long n = write_some(fd, p, left);
        // A signal arrived before any byte was taken, so the same piece is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that takes nothing and says nothing is a full disk.
            result = WriteResult::failure("写入临时文件", n < 0 ? errno : ENOSPC);
            break;
        }
        // A write may take only part of the data: if 4 of 10 bytes go, p moves on by 4 and 6 are
        // left for the next round.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // Must come before the rename; otherwise a crash could leave the target's name on data that
    // never reached the disk.
    if (result && sync_file(fd) != 0) result = WriteResult::failure("刷新临时文件", errno);
    // The close runs after a failure as well, so the descriptor is not leaked, but the first
    // failure keeps its step and errno.
    if (::close(fd) != 0 && result) result = WriteResult::failure("关闭临时文件", errno);
    if (result && rename_file(tmp.c_str(), target.c_str()) != 0)
        result = WriteResult::failure("替换目标文件", errno);
    if (!result) {
        // Every failure that leads here came before the target was replaced, so only the temporary
        // file has to go.
        fs::remove(tmp, ec);
        return result;
    }
    sync_folder(target);
    return result;
}

WriteResult FileStorage::copy_atomic(const std::string& from, const std::string& to) {
    if (!is_safe_relative_path(from) || !is_safe_relative_path(to) || from.empty() || to.empty())
        return WriteResult::failure("检查路径", EINVAL);
    const fs::path source = under(_user_root, from);
    const fs::path target = under(_user_root, to);
    // A second name for the same file costs no copy; files are only ever replaced by a
    // rename, never written in place, so the two names never share a later change.
    const std::string tmp = unique_temp_name(target.string());
    // link refuses a name that exists, so the second name is made as a temporary one and the
    // rename does the replacing.
    if (link_file(source.c_str(), tmp.c_str()) == 0) {
        if (rename_file(tmp.c_str(), target.c_str()) != 0) {
            // Built before the cleanup, which could change errno.
            const WriteResult failed = WriteResult::failure("替换目标文件", errno);
            std::error_code ec;
            fs::remove(tmp, ec);
            return failed;
        }
        // When the target already is that file (a save failed after its backup), the
        // rename does nothing and leaves the second name behind.
        std::error_code ec;
        fs::remove(tmp, ec);
        sync_folder(target);
        return WriteResult::success();
    }
    if (errno == ENOENT) return WriteResult::failure("读取源文件", ENOENT);
    // File systems without hard links get a real copy.
    const auto text = read(from);
    // read reports no errno, so EIO is given whatever the cause.
    if (!text) return WriteResult::failure("读取源文件", EIO);
    return write_atomic(to, *text);
}

bool FileStorage::move(const std::string& from, const std::string& to) {
    if (!is_safe_relative_path(from) || !is_safe_relative_path(to) || from.empty() || to.empty())
        return false;
    const fs::path target = under(_user_root, to);
    // As rename does, this replaces a file already at the new name, and the folder it goes to must
    // exist, since none is created here.
    if (rename_file(under(_user_root, from).c_str(), target.c_str()) != 0) return false;
    sync_folder(target);
    return true;
}

std::string FileStorage::user_path(const std::string& rel) const { return under(_user_root, rel).string(); }

std::string FileStorage::default_user_root() {
    // A variable set to nothing counts as unset. With only HOME=/home/u the result is
    // /home/u/.local/share/shuangyu; with neither variable it is userdata in the working
    // directory, so it then depends on where the program was started.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return (fs::path(xdg) / "shuangyu").string();
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (fs::path(home) / ".local" / "share" / "shuangyu").string();
    }
    return (fs::current_path() / "userdata").string();
}

} // namespace sy
