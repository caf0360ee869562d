/*
 * Sends log lines to standard error or keeps them in memory for searching, and formats their text.
 * Lines reach both write methods already escaped and cut, so a search in CaptureLog has to match
 * the escaped form rather than the text the caller passed. The stored line carries no prefix; that
 * is added only when printing.
 */
#include "platform/log.h"

#include <cstdarg>
#include <cstdio>
#include <iostream>

namespace sy {

namespace {
const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "";
    case LogLevel::Warning:
        return "WARNING: ";
    case LogLevel::Error:
        return "ERROR: ";
    }
    return "";
}
} // namespace

void StderrLog::write(LogLevel level, const std::string& line) { std::cerr << prefix(level) << line << '\n'; }

void CaptureLog::write(LogLevel level, const std::string& line) {
    _entries.push_back({level, line});
    if (_echo) std::cerr << prefix(level) << line << '\n';
}

std::vector<std::string> CaptureLog::lines() const {
    std::vector<std::string> out;
    out.reserve(_entries.size());
    for (const auto& e : _entries)
        out.push_back(e.line);
    return out;
}

bool CaptureLog::contains(const std::string& text) const { return count(text) > 0; }

bool CaptureLog::contains(LogLevel level, const std::string& text) const {
    for (const auto& e : _entries) {
        if (e.level == level && e.line.find(text) != std::string::npos) return true;
    }
    return false;
}

// Counts lines, not occurrences: a line holding the text twice adds one, and an empty text matches
// every line.
int CaptureLog::count(const std::string& text) const {
    int n = 0;
    for (const auto& e : _entries) {
        if (e.line.find(text) != std::string::npos) ++n;
    }
    return n;
}

bool CaptureLog::has_errors() const {
    for (const auto& e : _entries) {
        if (e.level == LogLevel::Error) return true;
    }
    return false;
}

std::string strf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    // Measures first, on a copy, because a pass uses up its argument list and args is still needed
    // for the real one.
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string out;
    // A formatting error gives a negative n and so an empty string.
    if (n > 0) {
        // The extra byte holds the terminating zero: for "ab" n is 2, the buffer 3, the result 2
        // again.
        out.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), fmt, args);
        out.resize(static_cast<std::size_t>(n));
    }
    va_end(args);
    return out;
}

} // namespace sy
