#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text.h"

namespace sy {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    virtual ~Log() = default;
    // Longer lines are cut: a line can carry the text of a damaged file.
    static constexpr std::size_t MAX_LINE_BYTES = 4096;

    // Every line is escaped and cut on its way in, so a typed name or the bytes of a damaged
    // file can never break a line or turn its text round.
    void info(const std::string& line) { write(LogLevel::Info, escape_for_log(line, MAX_LINE_BYTES)); }
    void warning(const std::string& line) { write(LogLevel::Warning, escape_for_log(line, MAX_LINE_BYTES)); }
    void error(const std::string& line) { write(LogLevel::Error, escape_for_log(line, MAX_LINE_BYTES)); }

protected:
    // Takes the line as escaped above; only info, warning and error call it.
    virtual void write(LogLevel level, const std::string& line) = 0;
};

// Writes every line to standard error.
class StderrLog final : public Log {
protected:
    void write(LogLevel level, const std::string& line) override;
};

// Keeps every line, for tests.
class CaptureLog final : public Log {
public:
    struct Entry {
        LogLevel level;
        std::string line;
    };
    const std::vector<Entry>& entries() const { return _entries; }
    std::vector<std::string> lines() const;
    // True when some line of that level (any level when omitted) contains the text.
    bool contains(const std::string& text) const;
    bool contains(LogLevel level, const std::string& text) const;
    int count(const std::string& text) const;
    bool has_errors() const;
    void clear() { _entries.clear(); }
    // Echo to standard error as well (off by default).
    void set_echo(bool on) { _echo = on; }

protected:
    void write(LogLevel level, const std::string& line) override;

private:
    std::vector<Entry> _entries;
    bool _echo = false;
};

// printf-style formatting for log lines ("无效的存档槽位: %d").
std::string strf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// A 64-bit count as the long long that "%lld" takes.
constexpr long long ll(std::int64_t v) { return static_cast<long long>(v); }

} // namespace sy
