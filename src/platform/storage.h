#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sy {

struct FileStat {
    std::int64_t size = 0;
    std::int64_t mtime_ns = 0;
};

// The outcome of a file write: on failure, the step that failed and the system's error
// number, so the log can say why.
struct WriteResult {
    bool ok = false;
    const char* step = "";
    int error = 0;

    static WriteResult success() { return {true, "", 0}; }
    static WriteResult failure(const char* step, int error) { return {false, step, error}; }
    explicit operator bool() const { return ok; }
    // "写入临时文件失败: No space left on device (errno 28)"; empty on success.
    std::string cause() const;
};

// Files of the game: the read-only content folder and the writable user data folder.
// Paths are relative to their root ("data/monsters.json", "saves/save_slot_1.dat") and
// may not climb out of it.
class Storage {
public:
    virtual ~Storage() = default;

    // Content folder (read-only).
    virtual std::optional<std::string> read_content(const std::string& rel) const = 0;
    virtual bool content_exists(const std::string& rel) const = 0;
    // File names (not paths) in a content folder, sorted; empty when the folder is missing.
    virtual std::vector<std::string> list_content(const std::string& rel_dir) const = 0;
    virtual bool content_dir_exists(const std::string& rel_dir) const = 0;
    // Absolute path for libraries that open files themselves (fonts, video).
    virtual std::string content_path(const std::string& rel) const = 0;

    // User data folder.
    virtual bool exists(const std::string& rel) const = 0;
    virtual std::optional<std::string> read(const std::string& rel) const = 0;
    virtual std::vector<std::string> list(const std::string& rel_dir) const = 0;
    virtual bool make_dir(const std::string& rel_dir) = 0;
    virtual bool remove(const std::string& rel) = 0;
    virtual std::optional<FileStat> stat(const std::string& rel) const = 0;
    // Writes a temporary file of its own beside the target, flushes it and renames it
    // over the target. Any failure leaves the old file whole. Safe to call from several
    // threads or processes at once: each write has its own temporary name.
    virtual WriteResult write_atomic(const std::string& rel, const std::string& text) = 0;
    // Makes `to` a whole copy of the file `from`, with the same guarantee for `to`.
    virtual WriteResult copy_atomic(const std::string& from, const std::string& to) = 0;
    // Renames a file within the user data folder (keeping a damaged file aside).
    virtual bool move(const std::string& from, const std::string& to) = 0;
    virtual std::string user_path(const std::string& rel) const = 0;
};

// Storage on two folders of the local file system.
class FileStorage : public Storage {
public:
    FileStorage(std::string content_root, std::string user_root);

    std::optional<std::string> read_content(const std::string& rel) const override;
    bool content_exists(const std::string& rel) const override;
    std::vector<std::string> list_content(const std::string& rel_dir) const override;
    bool content_dir_exists(const std::string& rel_dir) const override;
    std::string content_path(const std::string& rel) const override;

    bool exists(const std::string& rel) const override;
    std::optional<std::string> read(const std::string& rel) const override;
    std::vector<std::string> list(const std::string& rel_dir) const override;
    bool make_dir(const std::string& rel_dir) override;
    bool remove(const std::string& rel) override;
    std::optional<FileStat> stat(const std::string& rel) const override;
    WriteResult write_atomic(const std::string& rel, const std::string& text) override;
    WriteResult copy_atomic(const std::string& from, const std::string& to) override;
    bool move(const std::string& from, const std::string& to) override;
    std::string user_path(const std::string& rel) const override;

    const std::string& content_root() const { return _content_root; }
    const std::string& user_root() const { return _user_root; }

    // The platform's per-user application data folder for the game.
    static std::string default_user_root();

protected:
    // The system calls of write_atomic, copy_atomic and move, one per step, so a test can
    // make a write fail, or the process end, at any point (at the open, half-way through
    // the data, at the flush, at the second name, at the rename). Each has the meaning and
    // result of the call it wraps; sync_file flushes the file and then its folder.
    virtual int open_file(const char* path, int flags, unsigned mode);
    virtual long write_some(int fd, const char* data, std::size_t size);
    virtual int sync_file(int fd);
    virtual int link_file(const char* from, const char* to);
    virtual int rename_file(const char* from, const char* to);

private:
    // A name beside the target that no other write, in this process or another, uses.
    static std::string unique_temp_name(const std::string& target);
    std::string _content_root;
    std::string _user_root;
};

// True when rel is a plain relative path that stays inside its root.
bool is_safe_relative_path(const std::string& rel);

// True for the names write_atomic gives its temporary files, so start-up can clear the
// ones a killed write left behind.
bool is_temp_file_name(const std::string& name);

} // namespace sy
