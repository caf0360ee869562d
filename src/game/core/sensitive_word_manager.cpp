/*
 * Loads a word list into a trie and tests, lists or masks the words found in a text. The list and
 * the text are both turned into code points first, so positions and lengths count characters, not
 * bytes. The queries share _matches_at and differ in what they do with the lengths it returns.
 * Until a load succeeds they find nothing and hand text back unchanged.
 */
#include "game/core/sensitive_word_manager.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/storage.h"
#include "platform/text.h"

namespace sy {

namespace {

bool is_trimmed_away(char32_t c) {
    // White space and control characters, ASCII and Unicode alike.
    return c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// Only the ends are cut; a blank inside a word stays and has to match in the text too. A word made
// up of such characters comes out empty.
std::u32string trim_word(const std::u32string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && is_trimmed_away(s[b]))
        ++b;
    while (e > b && is_trimmed_away(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

} // namespace

// The tree starts with one node, the root, because _add_word and _matches_at index node 0 without
// a check.
SensitiveWordManager::SensitiveWordManager(Log& log, Storage& storage)
    : _log(log), _storage(storage), _dfa_tree(1) {}

void SensitiveWordManager::init_systems() { _load_sensitive_words(); }

void SensitiveWordManager::_load_sensitive_words() {
    const auto text = _storage.read_content(WORDS_FILE);
    if (!text) {
        _log.error("敏感词文件不存在: " + _storage.content_path(WORDS_FILE));
        _is_initialized = false;
        return;
    }
    const auto parsed = parse_json(*text);
    if (!parsed) {
        _log.error("JSON解析失败: 文件不是有效的JSON文本");
        _is_initialized = false;
        return;
    }
    if (!parsed->is_object()) {
        // A list or a bare value has no "words" to read: treat it as unreadable.
        _log.error("JSON解析失败: 顶层不是对象");
        _is_initialized = false;
        return;
    }
    // A missing "words" counts as an empty list and loads with 0 words, while an explicit null is
    // refused below.
    const json words = parsed->contains("words") ? (*parsed)["words"] : json::array();
    if (words.is_null()) {
        _log.error("敏感词数据为空");
        _is_initialized = false;
        return;
    }
    if (!words.is_array()) {
        _log.error("敏感词数据格式错误: words 不是列表");
        _is_initialized = false;
        return;
    }

    int count = 0;
    int skipped = 0;
    for (const auto& element : words) {
        if (!element.is_string()) {
            ++skipped;
            continue;
        }
        const std::u32string word = trim_word(to_u32(element.get_ref<const std::string&>()));
        // Blank entries are passed over silently: they enter neither count nor skipped.
        if (word.empty()) continue;
        _add_word(word);
        ++count;
    }
    if (skipped > 0) _log.warning(strf("敏感词列表中有 %d 项不是文本，已跳过", skipped));
    _is_initialized = true;
    _log.info(strf("敏感词库加载完成，共加载 %d 个敏感词", count));
}

// Follows the nodes already there and adds new ones from the point where the word leaves them.
// With "ab" stored, "ac" reuses the node for a and adds one for c.
void SensitiveWordManager::_add_word(const std::u32string& word) {
    std::size_t node = 0;
    for (char32_t c : word) {
        auto it = _dfa_tree[node].children.find(c);
        if (it == _dfa_tree[node].children.end()) {
            // Growing the vector may move its nodes, so links are indices and the parent is looked
            // up again below; references or iterators taken before this line must not be used
            // after it.
            _dfa_tree.emplace_back();
            const std::size_t child = _dfa_tree.size() - 1;
            _dfa_tree[node].children.emplace(c, child);
            node = child;
        } else {
            node = it->second;
        }
    }
    // A word that begins a longer stored one adds no node, only this mark. Adding the same word
    // twice changes nothing.
    _dfa_tree[node].is_end = true;
}

// Walks a single path down the trie and notes the length at each end mark. With "ab" and "abcd"
// stored, the text "xabcd" from start 1 gives 2 and 4, and from start 0 gives nothing.
std::vector<std::size_t> SensitiveWordManager::_matches_at(const std::u32string& text,
                                                           std::size_t start) const {
    std::vector<std::size_t> lengths;
    std::size_t node = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        const auto& children = _dfa_tree[node].children;
        auto it = children.find(text[i]);
        if (it == children.end()) break;
        node = it->second;
        if (_dfa_tree[node].is_end) lengths.push_back(i - start + 1);
    }
    return lengths;
}

bool SensitiveWordManager::contains_sensitive_word(const std::string& text) const {
    if (!_is_initialized) return false;
    const std::u32string chars = to_u32(text);
    // Trying each position in turn also finds words that overlap or lie inside others.
    for (std::size_t start = 0; start < chars.size(); ++start) {
        if (!_matches_at(chars, start).empty()) return true;
    }
    return false;
}

std::vector<std::string> SensitiveWordManager::find_sensitive_words(const std::string& text) const {
    std::vector<std::string> found;
    if (!_is_initialized) return found;
    const std::u32string chars = to_u32(text);
    for (std::size_t start = 0; start < chars.size(); ++start) {
        for (std::size_t len : _matches_at(chars, start)) {
            std::string word = to_utf8(std::u32string_view(chars).substr(start, len));
            // The search through found keeps the order of first appearance, which a sorted set
            // would lose.
            if (std::find(found.begin(), found.end(), word) == found.end()) found.push_back(std::move(word));
        }
    }
    return found;
}

std::string SensitiveWordManager::filter_sensitive_words(const std::string& text,
                                                         const std::string& replacement) const {
    if (!_is_initialized) return text;
    const std::u32string chars = to_u32(text);
    // Matches are marked first and the text is built afterwards, so overlaps merge: with "ab" and
    // "bc" stored, "abc" becomes "***", three replacements and not four.
    std::vector<bool> masked(chars.size(), false);
    bool any = false;
    for (std::size_t start = 0; start < chars.size(); ++start) {
        const auto lengths = _matches_at(chars, start);
        if (lengths.empty()) continue;
        // Lengths come in rising order, so back() is the longest and covers the shorter ones. The
        // match consumed that many characters from start, so the fill stays within masked.
        std::fill_n(masked.begin() + static_cast<std::ptrdiff_t>(start), lengths.back(), true);
        any = true;
    }
    // With no match the caller gets its own bytes back, not a copy re-encoded from code points.
    if (!any) return text;
    std::string out;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (masked[i]) {
            out += replacement;
        } else {
            out += to_utf8(std::u32string_view(&chars[i], 1));
        }
    }
    return out;
}

bool SensitiveWordManager::validate_and_notify(const std::string& text) {
    const auto found = find_sensitive_words(text);
    if (found.empty()) return true;
    sensitive_word_detected.emit(found.front());
    return false;
}

} // namespace sy
