/*
 * Recovers the key order a content file was written in, which the sorted json type loses. load
 * keeps an order-preserving parse, and keys walks it to the wanted object, falling back to sorted
 * order whenever the two disagree.
 */
#include "game/core/file_key_order.h"

#include "platform/storage.h"

namespace sy {

void FileKeyOrder::load(const Storage& storage, const std::string& rel) {
    // Dropped first, so a failed reload leaves no order from an earlier file.
    _file.reset();
    const auto text = storage.read_content(rel);
    if (!text) return;
    auto parsed = nlohmann::ordered_json::parse(text->begin(), text->end(), nullptr, false);
    if (parsed.is_discarded()) return;
    _file = std::move(parsed);
}

namespace {

std::optional<std::size_t> list_index(const std::string& token) {
    // Nine digits at most keep the sum below 1,000,000,000, so it cannot overflow; "12" gives 1 *
    // 10 + 2 = 12.
    if (token.empty() || token.size() > 9) return std::nullopt;
    std::size_t n = 0;
    for (char c : token) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<std::size_t>(c - '0');
    }
    return n;
}

} // namespace

std::vector<std::string> FileKeyOrder::keys(const json& obj, const std::vector<std::string>& path) const {
    std::vector<std::string> own;
    if (!obj.is_object()) return own;
    for (auto it = obj.begin(); it != obj.end(); ++it)
        own.push_back(it.key());
    if (!_file) return own;

    const nlohmann::ordered_json* at = &*_file;
    for (const auto& token : path) {
        if (at->is_object()) {
            auto it = at->find(token);
            if (it == at->end()) return own;
            at = &*it;
        } else if (at->is_array()) {
            const auto i = list_index(token);
            if (!i || *i >= at->size()) return own;
            at = &(*at)[*i];
        } else {
            return own;
        }
    }
    // Equal counts here plus the contains check below prove both key sets equal, since keys are
    // unique within each object.
    if (!at->is_object() || at->size() != own.size()) return own;

    std::vector<std::string> ordered;
    ordered.reserve(own.size());
    for (auto it = at->begin(); it != at->end(); ++it) {
        if (!obj.contains(it.key())) return own;
        ordered.push_back(it.key());
    }
    return ordered;
}

} // namespace sy
