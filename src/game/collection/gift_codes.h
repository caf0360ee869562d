#pragma once
#include <cstdint>
#include <string>

#include "game/collection/gift_code_config.h"
#include "platform/json.h"

namespace sy {

class DataManager;
class GameManager;
class Log;

// Redeeming gift codes, once per slot, and the gear grants the hidden console shares.
// Works on the live player record of GameManager, looked up again on every call.
class GiftCodes {
public:
    GiftCodes(GameManager& gm, const DataManager& data, Log& log, const GiftCodeConfig& config)
        : _gm(gm), _data(data), _log(log), _config(config) {}

    enum class Outcome { NoCode, ConsoleCode, UnknownCode, AlreadyUsed, Redeemed };
    struct Result {
        Outcome outcome = Outcome::NoCode;
        // The result area's text; empty for the console code (the area keeps what it had).
        std::string text;
        // The 【温馨提示】 text of the pack, "" for none.
        std::string special_message;
    };

    // The typed code as the field holds it. Never logs the code.
    Result redeem(const std::string& typed_code);
    bool check_console_password(const std::string& typed_password) const;

    // Adds the piece to the unworn list of its slot type unless it is there already
    // (the first "无" is filled before anything is appended), seeds its durability, and marks
    // it obtained either way. True when it was added.
    bool grant_unworn_gear(const std::string& slot_type, const std::string& name);
    // Creates the piece's durability entry at full when it has none.
    void _init_equipment_durability(const std::string& slot_type, const std::string& name);

    static std::string upper_ascii(std::string s);
    static std::string lower_ascii(std::string s);

private:
    GameManager& _gm;
    const DataManager& _data;
    Log& _log;
    const GiftCodeConfig& _config;
};

} // namespace sy
