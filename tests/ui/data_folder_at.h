#pragma once
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace sy::test {

// Points the platform's data folder at a temporary one while it lives.
class DataFolderAt {
public:
    explicit DataFolderAt(const std::filesystem::path& dir) {
        if (const char* was = std::getenv("XDG_DATA_HOME")) _was = was;
        setenv("XDG_DATA_HOME", dir.c_str(), 1);
    }
    ~DataFolderAt() {
        if (_was)
            setenv("XDG_DATA_HOME", _was->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }
    DataFolderAt(const DataFolderAt&) = delete;
    DataFolderAt& operator=(const DataFolderAt&) = delete;

private:
    std::optional<std::string> _was;
};

} // namespace sy::test
