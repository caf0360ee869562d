#include "game/core/player_record.h"

#include <algorithm>

#include "platform/log.h"

namespace sy {

namespace {

PlayerRecord::Reporter& reporter() {
    static PlayerRecord::Reporter r;
    return r;
}

const std::set<std::size_t>& no_elements() {
    static const std::set<std::size_t> none;
    return none;
}

} // namespace

PlayerRecord& PlayerRecord::replace(json whole) {
    data_ = std::move(whole);
    ++revision_;
    all_ = true;
    checked_all_ = true;
    return *this;
}

const json& PlayerRecord::operator[](std::string_view key) const {
    static const json null_value;
    if (!data_.is_object()) return null_value;
    const auto it = data_.find(key);
    return it == data_.end() ? null_value : *it;
}

void PlayerRecord::mark(std::string_view key) {
    ++revision_;
    if (reporter() && !checked_all_) checked_members_.emplace(key);
    if (all_) return;
    if (members_.find(key) == members_.end()) members_.emplace(key);
}

void PlayerRecord::mark_element(std::string_view key, std::size_t i) {
    ++revision_;
    if (reporter() && !checked_all_) {
        auto checked = checked_elements_.find(key);
        if (checked == checked_elements_.end())
            checked = checked_elements_.emplace(std::string(key), std::set<std::size_t>{}).first;
        checked->second.insert(i);
    }
    if (all_ || members_.find(key) != members_.end()) return;
    auto it = std::find_if(elements_.begin(), elements_.end(), [&](const auto& e) { return e.first == key; });
    if (it == elements_.end()) it = elements_.insert(elements_.end(), {std::string(key), {}});
    it->second.insert(i);
}

json& PlayerRecord::member_for_change(std::string_view key, bool& was_missing) {
    mark(key);
    if (!data_.is_object()) {
        all_ = true;
        data_ = json::object();
    }
    auto it = data_.find(key);
    was_missing = it == data_.end();
    if (was_missing) it = data_.emplace(std::string(key), json()).first;
    return *it;
}

PlayerRecord::Member::Member(PlayerRecord& r, std::string_view k)
    : rec(r), key(k), was_missing(false), value(r.member_for_change(k, was_missing)) {}

PlayerRecord::Member::~Member() {
    if (was_missing && value.is_null()) {
        const auto it = rec.data_.find(key);
        if (it != rec.data_.end()) rec.data_.erase(it);
    }
}

void PlayerRecord::set(std::string_view key, json value) {
    bool was_missing = false;
    member_for_change(key, was_missing) = std::move(value);
}

std::size_t PlayerRecord::erase(std::string_view key) {
    if (!data_.is_object()) return 0;
    mark(key);
    const auto it = data_.find(key);
    if (it == data_.end()) return 0;
    data_.erase(it);
    return 1;
}

void PlayerRecord::update(const json& patch) {
    if (!patch.is_object()) return;
    for (const auto& [key, value] : patch.items())
        set(key, value);
}

void PlayerRecord::refuse(const std::string& why) const {
    if (log_) log_->error(why);
}

json* PlayerRecord::element_for_change(std::string_view key, std::size_t i) {
    if (data_.is_object()) {
        const auto it = data_.find(key);
        if (it != data_.end() && it->is_array() && i < it->size()) {
            mark_element(key, i);
            return &(*it)[i];
        }
    }
    refuse(strf("玩家数据 %s 没有第 %zu 项，未修改", std::string(key).c_str(), i));
    return nullptr;
}

bool PlayerRecord::append(std::string_view key, json value) {
    if (data_.is_object()) {
        const auto it = data_.find(key);
        if (it != data_.end() && it->is_array()) {
            mark_element(key, it->size());
            it->push_back(std::move(value));
            return true;
        }
        if (it != data_.end() && !it->is_null()) {
            refuse(strf("玩家数据 %s 不是列表，未追加", std::string(key).c_str()));
            return false;
        }
    }
    set(key, json::array({std::move(value)}));
    return true;
}

bool PlayerRecord::marked(std::string_view key) const { return all_ || members_.find(key) != members_.end(); }

const std::set<std::size_t>& PlayerRecord::marked_elements(std::string_view key) const {
    if (all_) return no_elements();
    for (const auto& [k, v] : elements_) {
        if (k == key) return v;
    }
    return no_elements();
}

void PlayerRecord::settle() {
    all_ = false;
    members_.clear();
    elements_.clear();
}

void PlayerRecord::start_frame() {
    frame_revision_ = revision_;
    checkpoint();
}

void PlayerRecord::set_reporter(Reporter r) { reporter() = std::move(r); }

bool PlayerRecord::checking() { return static_cast<bool>(reporter()); }

void PlayerRecord::report_unmarked(const std::string& what) {
    if (reporter()) reporter()(what);
}

namespace {

// Whether a list of which only the elements in marked may have changed did change elsewhere.
bool changed_beside(const json& was, const json& now, const std::set<std::size_t>& marked) {
    if (!was.is_array() || !now.is_array()) return true;
    const std::size_t longest = std::max(was.size(), now.size());
    for (std::size_t i = 0; i < longest; ++i) {
        if (marked.count(i)) continue;
        if (i >= was.size() || i >= now.size() || was[i] != now[i]) return true;
    }
    return false;
}

} // namespace

void PlayerRecord::checkpoint() const {
    if (!reporter()) return;
    if (!checked_all_ && checked_copy_.is_object() && data_.is_object()) {
        for (const auto& [key, value] : data_.items()) {
            if (checked_members_.count(key)) continue;
            const auto was = checked_copy_.find(key);
            if (was == checked_copy_.end()) {
                reporter()(key);
                continue;
            }
            const auto elements = checked_elements_.find(key);
            const bool changed = elements == checked_elements_.end()
                                     ? *was != value
                                     : changed_beside(*was, value, elements->second);
            if (changed) reporter()(key);
        }
        for (const auto& [key, value] : checked_copy_.items()) {
            if (!checked_members_.count(key) && !data_.contains(key)) reporter()(key);
        }
    }
    checked_copy_ = data_;
    checked_all_ = false;
    checked_members_.clear();
    checked_elements_.clear();
}

} // namespace sy
