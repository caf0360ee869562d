#include "game/core/save_snapshot.h"

#include <algorithm>
#include <cstring>

namespace sy {

std::string SavedDocument::text() const {
    SaveObject player;
    player.members.reserve(player_data.size());
    for (const SavedPartPtr& p : player_data)
        player.members.push_back({p->key, &p->value, nullptr});
    SaveObject file;
    file.members.reserve(sections.size() + 1);
    for (const SavedPartPtr& p : sections)
        file.members.push_back({p->key, &p->value, nullptr});
    file.members.push_back({"player_data", nullptr, &player});
    return to_save_text(file);
}

namespace {

// Most texts in a record are short keys: compared in place rather than by a library call.
bool same_text(const std::string& x, const std::string& y) {
    const std::size_t n = x.size();
    if (n != y.size()) return false;
    const char* p = x.data();
    const char* q = y.data();
    if (n > 32) return std::memcmp(p, q, n) == 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (p[i] != q[i]) return false;
    }
    return true;
}

template <class T> const T& as(const json& v) { return *v.get_ptr<const T*>(); }

} // namespace

bool SaveSnapshot::same_value(const json& a, const json& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
    case json::value_t::object: {
        const auto& x = as<json::object_t>(a);
        const auto& y = as<json::object_t>(b);
        if (x.size() != y.size()) return false;
        for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j) {
            if (!same_text(i->first, j->first) || !same_value(i->second, j->second)) return false;
        }
        return true;
    }
    case json::value_t::array: {
        const auto& x = as<json::array_t>(a);
        const auto& y = as<json::array_t>(b);
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i) {
            if (!same_value(x[i], y[i])) return false;
        }
        return true;
    }
    case json::value_t::string:
        return same_text(as<json::string_t>(a), as<json::string_t>(b));
    case json::value_t::boolean:
        return as<json::boolean_t>(a) == as<json::boolean_t>(b);
    case json::value_t::number_integer:
        return as<json::number_integer_t>(a) == as<json::number_integer_t>(b);
    case json::value_t::number_unsigned:
        return as<json::number_unsigned_t>(a) == as<json::number_unsigned_t>(b);
    case json::value_t::number_float:
        // A NaN is never the same: it is copied again each time, which costs only time.
        return as<json::number_float_t>(a) == as<json::number_float_t>(b);
    case json::value_t::null:
        return true;
    default:
        return a == b;
    }
}

SavedPartPtr SaveSnapshot::fresh(std::string key, json value) {
    return std::make_shared<const SavedPart>(SavedPart{std::move(key), std::move(value)});
}

// The kept part for key when it still holds value, else a new copy in its place. `at` walks
// `kept` forward with the keys asked for, which come in ascending order.
SavedPartPtr SaveSnapshot::keep(std::vector<SavedPartPtr>& kept, std::size_t& at, const std::string& key,
                                const json& value) {
    while (at < kept.size() && kept[at]->key < key)
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(at)); // a member since removed
    if (at < kept.size() && kept[at]->key == key) {
        if (!same_value(kept[at]->value, value)) kept[at] = fresh(key, value);
    } else {
        kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(at), fresh(key, value));
    }
    return kept[at++];
}

std::vector<SavedPartPtr> SaveSnapshot::members(const json& object) {
    std::vector<SavedPartPtr> out;
    if (!object.is_object()) {
        members_.clear();
        return out;
    }
    out.reserve(object.size());
    std::size_t at = 0;
    for (const auto& [key, value] : object.get_ref<const json::object_t&>())
        out.push_back(keep(members_, at, key, value));
    members_.resize(at);
    return out;
}

SavedPartPtr SaveSnapshot::section(const std::string& key, const json& value) {
    const auto it = std::lower_bound(sections_.begin(), sections_.end(), key,
                                     [](const SavedPartPtr& p, const std::string& k) { return p->key < k; });
    std::size_t at = static_cast<std::size_t>(it - sections_.begin());
    return keep(sections_, at, key, value);
}

} // namespace sy
