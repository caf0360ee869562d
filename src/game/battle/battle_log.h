#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sy {

// The six mapped colour names become fixed shades; every other tag stays as written.
std::string _convert_color_tags(std::string_view text);
// A line as the log's rich text shows it: colours mapped, centred.
std::string battle_line_markup(std::string_view text);

// The battle log: the lines now shown (at most MAX_LINES, oldest first) while the battle
// view exists, and the lines that wait for the next build while it does not.
class BattleLog {
public:
    static constexpr std::size_t MAX_LINES = 100;

    // Called for every line that enters the shown log.
    explicit BattleLog(std::function<void(const std::string&)> on_shown = {})
        : _on_shown(std::move(on_shown)) {}

    void _add_battle_message(const std::string& msg);
    // The view was built: the waiting lines are shown, in arrival order.
    void _create_battle_messages_ui();
    // The view was torn down: the shown lines are dropped for good.
    void tear_down();

    bool exists() const { return _exists; }
    const std::deque<std::string>& lines() const { return _lines; }
    const std::vector<std::string>& pending() const { return _pending; }
    // Lines ever shown.
    std::uint64_t serial() const { return _serial; }

private:
    void _process_battle_message(const std::string& msg);

    std::function<void(const std::string&)> _on_shown;
    bool _exists = false;
    std::deque<std::string> _lines;
    std::vector<std::string> _pending;
    std::uint64_t _serial = 0;
};

} // namespace sy
