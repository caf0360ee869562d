#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/collection/console_relics.h"
#include "platform/json.h"

namespace sy {

class GameManager;
class GiftCodes;
class Log;

// The hidden granting console behind the gift-code field: fixed lists per category and
// the grants they make. No cost, no limit, no confirmation.
class GrantingConsole {
public:
    struct Category {
        const char* id;
        const char* name;
        const char* title;
    };
    struct Entry {
        std::string name;
        std::string field; // currencies: the record key raised
        std::string id;    // relics, weathers, seasons
    };

    static const std::vector<Category>& categories();
    static const Category* category(const std::string& id);

    GrantingConsole(GameManager& gm, ConsoleRelics& relics, GiftCodes& gear, Log& log)
        : _gm(gm), _relics(relics), _gear(gear), _log(log) {}

    std::vector<Entry> entries(const std::string& category_id) const;
    std::vector<Entry> _get_main_weapons() const;
    static std::vector<Entry> _get_sub_weapons();
    static std::vector<Entry> _get_clothing();
    static std::vector<Entry> _get_shields();
    static std::vector<Entry> _get_currencies();
    static std::vector<Entry> _get_items();
    std::vector<Entry> _get_relics() const;
    std::vector<Entry> _get_weather_list() const;
    static std::vector<Entry> _get_season_list();

    // Chooses a row of a list that is not the currency list; returns the result message.
    std::string choose(const std::string& category_id, const Entry& entry);
    // The currency grant after "确认获取"; returns the result message.
    std::string grant_currency(const Entry& entry, std::int64_t amount);

    void _give_equipment(const std::string& category_id, const std::string& name);
    void _give_currency(const std::string& field, std::int64_t amount);
    void _give_item(const std::string& name);
    void _give_relic(const std::string& relic_id);

private:
    GameManager& _gm;
    ConsoleRelics& _relics;
    GiftCodes& _gear;
    Log& _log;
};

// The console's number pad. A digit that would carry the number past the 64-bit range is
// ignored, so the number never wraps.
class ConsoleKeypad {
public:
    std::int64_t value() const { return _value; }
    void reset() { _value = 1; }
    void digit(int d);
    void clear() { _value = 0; }
    void backspace() { _value /= 10; }

private:
    std::int64_t _value = 1;
};

} // namespace sy
