/*
 * Maps colour tags for display and keeps the battle log across tear-downs of the view. A message
 * enters the shown lines at once while the view exists and otherwise waits; building the view
 * sends the waiting lines down the same path, so counter and callback see a line when it is shown.
 */
#include "game/battle/battle_log.h"

#include <array>
#include <utility>

namespace sy {

namespace {
struct ColourTag {
    std::string_view from, to;
};
// Exact and case-sensitive, in this order; cyan, gray, pink and orange pass unchanged.
constexpr std::array<ColourTag, 6> COLOUR_TAGS = {{
    {"[color=blue]", "[color=#4488ff]"},
    {"[color=red]", "[color=#ff4444]"},
    {"[color=gold]", "[color=#ffd700]"},
    {"[color=green]", "[color=#44ff44]"},
    {"[color=purple]", "[color=#aa44ff]"},
    {"[color=yellow]", "[color=#ffff44]"},
}};

// The search resumes behind the inserted text, so a replacement is not scanned again; from must
// not be empty, or the loop would not end.
void replace_all(std::string& s, std::string_view from, std::string_view to) {
    for (std::size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
}
} // namespace

std::string _convert_color_tags(std::string_view text) {
    std::string out(text);
    for (const ColourTag& t : COLOUR_TAGS)
        replace_all(out, t.from, t.to);
    return out;
}

std::string battle_line_markup(std::string_view text) {
    return "[center]" + _convert_color_tags(text) + "[/center]";
}

void BattleLog::_add_battle_message(const std::string& msg) {
    if (!_exists) {
        _pending.push_back(msg);
        return;
    }
    _process_battle_message(msg);
}

void BattleLog::_process_battle_message(const std::string& msg) {
    _lines.push_back(msg);
    ++_serial;
    // The 101st line pushes out the oldest, while _serial keeps counting.
    if (_lines.size() > MAX_LINES) _lines.pop_front();
    if (_on_shown) _on_shown(msg);
}

void BattleLog::_create_battle_messages_ui() {
    _exists = true;
    // Walking a moved-out list keeps the loop valid even if the callback tears the view down and
    // new lines join _pending.
    auto waiting = std::move(_pending);
    _pending.clear();
    for (const std::string& m : waiting)
        _process_battle_message(m);
}

void BattleLog::tear_down() {
    _exists = false;
    _lines.clear();
}

} // namespace sy
