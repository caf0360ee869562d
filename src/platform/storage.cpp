#include "platform/storage.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace sy {

bool is_safe_relative_path(const std::string& rel) {
    if (rel.empty()) return true;
    fs::path p(rel);
    if (p.is_absolute()) return false;
    for (const auto& part : p) {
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
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
}

std::vector<std::string> list_dir(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return names;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

fs::path under(const std::string& root, const std::string& rel) {
    if (rel.empty()) return fs::path(root);
    return fs::path(root) / rel;
}

} // namespace

FileStorage::FileStorage(std::string content_root, std::string user_root)
    : content_root_(std::move(content_root)), user_root_(std::move(user_root)) {}

std::optional<std::string> FileStorage::read_content(const std::string& rel) const {
    if (!is_safe_relative_path(rel)) return std::nullopt;
    return read_file(under(content_root_, rel));
}

bool FileStorage::content_exists(const std::string& rel) const {
    std::error_code ec;
    return is_safe_relative_path(rel) && fs::exists(under(content_root_, rel), ec);
}

std::vector<std::string> FileStorage::list_content(const std::string& rel_dir) const {
    if (!is_safe_relative_path(rel_dir)) return {};
    return list_dir(under(content_root_, rel_dir));
}

bool FileStorage::content_dir_exists(const std::string& rel_dir) const {
    std::error_code ec;
    return is_safe_relative_path(rel_dir) && fs::is_directory(under(content_root_, rel_dir), ec);
}

std::string FileStorage::content_path(const std::string& rel) const {
    return under(content_root_, rel).string();
}

bool FileStorage::exists(const std::string& rel) const {
    std::error_code ec;
    return is_safe_relative_path(rel) && fs::exists(under(user_root_, rel), ec);
}

std::optional<std::string> FileStorage::read(const std::string& rel) const {
    if (!is_safe_relative_path(rel)) return std::nullopt;
    return read_file(under(user_root_, rel));
}

std::vector<std::string> FileStorage::list(const std::string& rel_dir) const {
    if (!is_safe_relative_path(rel_dir)) return {};
    return list_dir(under(user_root_, rel_dir));
}

bool FileStorage::make_dir(const std::string& rel_dir) {
    if (!is_safe_relative_path(rel_dir)) return false;
    std::error_code ec;
    fs::create_directories(under(user_root_, rel_dir), ec);
    return fs::is_directory(under(user_root_, rel_dir), ec);
}

bool FileStorage::remove(const std::string& rel) {
    if (!is_safe_relative_path(rel) || rel.empty()) return false;
    std::error_code ec;
    return fs::remove(under(user_root_, rel), ec) && !ec;
}

std::optional<FileStat> FileStorage::stat(const std::string& rel) const {
    if (!is_safe_relative_path(rel)) return std::nullopt;
    std::error_code ec;
    const fs::path p = under(user_root_, rel);
    if (!fs::is_regular_file(p, ec)) return std::nullopt;
    FileStat st;
    st.size = static_cast<std::int64_t>(fs::file_size(p, ec));
    if (ec) return std::nullopt;
    st.mtime_ns = static_cast<std::int64_t>(fs::last_write_time(p, ec).time_since_epoch().count());
    if (ec) return std::nullopt;
    return st;
}

long FileStorage::write_some(int fd, const char* data, std::size_t size) {
    return static_cast<long>(::write(fd, data, size));
}

int FileStorage::sync_file(int fd) { return ::fsync(fd); }

int FileStorage::rename_file(const char* from, const char* to) { return std::rename(from, to); }

bool FileStorage::write_atomic(const std::string& rel, const std::string& text) {
    if (!is_safe_relative_path(rel) || rel.empty()) return false;
    const fs::path target = under(user_root_, rel);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const fs::path tmp = target.string() + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    const char* p = text.data();
    std::size_t left = text.size();
    while (ok && left > 0) {
        const long n = write_some(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    ok = ok && sync_file(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = rename_file(tmp.c_str(), target.c_str()) == 0;
    if (!ok) {
        fs::remove(tmp, ec);
        return false;
    }
    // Make the rename itself durable.
    const int dfd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        sync_file(dfd);
        ::close(dfd);
    }
    return true;
}

std::string FileStorage::user_path(const std::string& rel) const { return under(user_root_, rel).string(); }

std::string FileStorage::default_user_root() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return (fs::path(xdg) / "shuangyu").string();
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (fs::path(home) / ".local" / "share" / "shuangyu").string();
    }
    return (fs::current_path() / "userdata").string();
}

} // namespace sy
