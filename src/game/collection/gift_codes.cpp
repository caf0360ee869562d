/*
 * Checks a typed gift code, pays its pack into the live player record and builds the text shown to
 * the player. A code passes the console check, the pack lookup and the used list in that order,
 * and it is recorded as used before any payment. Currencies and experience go through GameManager,
 * gear through grant_unworn_gear, which the granting console calls too.
 */
#include "game/collection/gift_codes.h"

#include <algorithm>
#include <vector>

#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/gear/gear_records.h"
#include "platform/log.h"
#include "platform/text.h"

namespace sy {

namespace {

// A value that is not a list holds nothing, and elements that are not text never match.
bool list_holds(const json& list, const std::string& text) {
    if (!list.is_array()) return false;
    return std::any_of(list.begin(), list.end(), [&](const json& v) { return v.is_string() && v == text; });
}

} // namespace

// Changes a to z alone, whatever the locale. The bytes of a Chinese character in UTF-8 lie outside
// that range and pass through untouched.
std::string GiftCodes::upper_ascii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string GiftCodes::lower_ascii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Blanks around the typed text are dropped but those in the configured password are not, so the
// configured one must have none at its ends.
bool GiftCodes::check_console_password(const std::string& typed_password) const {
    return trim(typed_password) == _config.CONSOLE_PASSWORD;
}

// The entry is stored under the name alone; the slot type serves to look up the full value. An
// existing entry is kept, so a repeated grant does not refill it.
void GiftCodes::_init_equipment_durability(const std::string& slot_type, const std::string& name) {
    GearRecords gear(_gm.get_player_data());
    if (gear.durability(name)) return;
    const std::int64_t full = _data.get_equipment_durability(slot_type, name);
    gear.set_durability(name, full);
    _log.info(strf("初始化装备耐久: %s = %lld", name.c_str(), ll(full)));
}

// redeem and the console ignore the returned flag, so their messages name a piece that was already
// owned just like a new one.
bool GiftCodes::grant_unworn_gear(const std::string& slot_type, const std::string& name) {
    const bool added = GearRecords(_gm.get_player_data()).add_owned_once(slot_type, name);
    if (added) _init_equipment_durability(slot_type, name);
    _gm.set_encyclopedia_got(slot_type, name);
    return added;
}

GiftCodes::Result GiftCodes::redeem(const std::string& typed_code) {
    Result result;
    if (typed_code.empty()) {
        result.text = "请输入兑换码";
        return result;
    }
    const std::string code = trim(typed_code);
    // The console code is tested before the packs, so a pack stored under the same text could
    // never be reached. The text stays empty here and nothing is marked used.
    if (lower_ascii(code) == _config.CONSOLE_CODE) {
        result.outcome = Outcome::ConsoleCode;
        return result;
    }
    // Pack keys are matched in upper case, so " ab12 " is looked up as "AB12". The same key goes
    // into the used list, which is why retyping a code in another case does not redeem it again.
    const std::string key = upper_ascii(code);
    const json& packs = _config.REDEEM_CODE_REWARDS;
    if (!packs.is_object() || !packs.contains(key)) {
        result.outcome = Outcome::UnknownCode;
        result.text = "兑换码不存在或已失效";
        return result;
    }
    if (list_holds(get_list(_gm.get_player_data(), "used_redeem_codes"), key)) {
        result.outcome = Outcome::AlreadyUsed;
        result.text = "该兑换码已使用过";
        return result;
    }

    // A pack that is not an object counts as an empty one: the code is still spent and the result
    // text still built, but no reward is found.
    const json pack = packs[key].is_object() ? packs[key] : json::object();
    const json rewards = get_object(pack, "rewards");
    // The code is spent before anything is paid, so no save in between can pay twice.
    PlayerRecord& rec = _gm.get_player_data();
    json used = get_list(rec, "used_redeem_codes");
    if (!used.is_array()) used = json::array();
    used.push_back(key);
    rec.set("used_redeem_codes", used);

    std::vector<std::string> lines = {strf("【%s】", get_text(pack, "name").c_str()),
                                      get_text(pack, "description"), "", "获得奖励："};
    // The field is both the key in the pack and the currency raised in the record. A key that is
    // absent pays nothing and adds no line.
    auto currency = [&](const char* field, const char* label) {
        if (!rewards.contains(field)) return;
        const std::int64_t amount = get_int(rewards, field, 0);
        _gm.add_currency(field, amount);
        lines.push_back(strf("%s +%lld", label, ll(amount)));
    };
    currency("fight_qi", "斗气");
    currency("fame", "名望");
    // Experience goes through add_experience because it can raise the level. The level is read
    // after that call, so a gain of several levels gives one line with the level finally reached.
    if (rewards.contains("experience")) {
        const std::int64_t amount = get_int(rewards, "experience", 0);
        const auto levels = _gm.add_experience(amount);
        lines.push_back(strf("经验 +%lld", ll(amount)));
        if (!levels.empty())
            lines.push_back(strf("恭喜升级！当前等级：%lld", ll(get_int(_gm.get_player_data(), "level", 1))));
    }
    currency("silver", "银两");
    currency("soul_copper", "魂铜");
    // Each row ties a pack key to the slot type and the line format. The label is passed to strf
    // as the format, so it must hold exactly one %s. A pack key that is neither here nor handled
    // above is not paid.
    const struct {
        const char* key;
        const char* slot_type;
        const char* label;
    } gear[] = {{"main_weapons", "主武器", "主武器: %s"},
                {"shields", "护盾", "护盾: %s"},
                {"sub_weapons", "副武器", "副武器: %s"}};
    for (const auto& g : gear) {
        if (!rewards.contains(g.key)) continue;
        std::string joined;
        for (const json& piece : get_list(rewards, g.key)) {
            const std::string name = to_text(piece);
            if (name.empty()) continue;
            grant_unworn_gear(g.slot_type, name);
            if (!joined.empty()) joined += ", ";
            joined += name;
        }
        lines.push_back(strf(g.label, joined.c_str()));
    }

    // The break goes before each line but the first, so the text has none at its end.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) result.text += '\n';
        result.text += lines[i];
    }
    result.outcome = Outcome::Redeemed;
    result.special_message = get_text(pack, "special_message");
    _log.info(strf("兑换成功: %s", get_text(pack, "name").c_str()));
    return result;
}

} // namespace sy
