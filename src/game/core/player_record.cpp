#include "game/core/player_record.h"

#include <algorithm>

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

PlayerRecord& PlayerRecord::operator=(json whole) {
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

void PlayerRecord::check_mark(std::string_view key) {
    if (reporter() && !checked_all_) checked_members_.emplace(key);
}

void PlayerRecord::mark(std::string_view key) {
    ++revision_;
    check_mark(key);
    if (all_) return;
    if (members_.find(key) == members_.end()) members_.emplace(key);
}

void PlayerRecord::mark_element(std::string_view key, std::size_t i) {
    ++revision_;
    check_mark(key);
    if (all_ || members_.find(key) != members_.end()) return;
    auto it = std::find_if(elements_.begin(), elements_.end(), [&](const auto& e) { return e.first == key; });
    if (it == elements_.end()) it = elements_.insert(elements_.end(), {std::string(key), {}});
    it->second.insert(i);
}

json& PlayerRecord::operator[](std::string_view key) {
    mark(key);
    if (!data_.is_object()) {
        all_ = true;
        data_ = json::object();
    }
    return data_[key];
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
        (*this)[key] = value;
}

json& PlayerRecord::element(std::string_view key, std::size_t i) {
    if (data_.is_object()) {
        const auto it = data_.find(key);
        if (it != data_.end() && it->is_array() && i < it->size()) {
            mark_element(key, i);
            return (*it)[i];
        }
    }
    // Not a list that long: it becomes one (nulls fill the gap), marked whole.
    json& list = (*this)[key];
    if (!list.is_array()) list = json::array();
    return list[i];
}

json& PlayerRecord::append(std::string_view key, json value) {
    if (data_.is_object()) {
        const auto it = data_.find(key);
        if (it != data_.end() && it->is_array()) {
            mark_element(key, it->size());
            it->push_back(std::move(value));
            return it->back();
        }
    }
    json& list = (*this)[key];
    list = json::array({std::move(value)});
    return list.back();
}

json& PlayerRecord::edit_all() {
    ++revision_;
    all_ = true;
    checked_all_ = true;
    return data_;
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

void PlayerRecord::checkpoint() const {
    if (!reporter()) return;
    if (!checked_all_ && checked_copy_.is_object() && data_.is_object()) {
        for (const auto& [key, value] : data_.items()) {
            if (checked_members_.count(key)) continue;
            const auto was = checked_copy_.find(key);
            if (was == checked_copy_.end() || *was != value) reporter()(key);
        }
        for (const auto& [key, value] : checked_copy_.items()) {
            if (!checked_members_.count(key) && !data_.contains(key)) reporter()(key);
        }
    }
    checked_copy_ = data_;
    checked_all_ = false;
    checked_members_.clear();
}

} // namespace sy
