#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/json.h"
#include "platform/signal.h"

namespace sy {

class Log;
class Storage;

// Banned words for nicknames and shop names, kept in a trie of single code points.
// Matching is exact: no case folding, no width mapping, no skipping of spaces.
class SensitiveWordManager {
public:
    static constexpr const char* WORDS_FILE = "resources/sensitive_words.json";

    SensitiveWordManager(Log& log, Storage& storage);

    void init_systems();
    bool contains_sensitive_word(const std::string& text) const;
    // Every match, by start position and shorter before longer, each text once.
    std::vector<std::string> find_sensitive_words(const std::string& text) const;
    // Each code point of the longest match at every start is replaced by the whole replacement.
    std::string filter_sensitive_words(const std::string& text, const std::string& replacement = "*") const;
    bool is_text_valid(const std::string& text) const { return !contains_sensitive_word(text); }
    // False, after announcing the first word found, when the text holds a banned word.
    bool validate_and_notify(const std::string& text);
    bool is_initialized() const { return _is_initialized; }

    Signal<const std::string&> sensitive_word_detected;

private:
    struct Node {
        std::map<char32_t, std::size_t> children;
        bool is_end = false;
    };
    void _load_sensitive_words();
    void _add_word(const std::u32string& word);
    // Lengths (in code points) of every word that starts at position start, shortest first.
    std::vector<std::size_t> _matches_at(const std::u32string& text, std::size_t start) const;

    Log& _log;
    Storage& _storage;
    std::vector<Node> _dfa_tree; // node 0 is the root
    bool _is_initialized = false;
};

} // namespace sy
