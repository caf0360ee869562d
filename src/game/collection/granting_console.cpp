/*
 * Lists what the console can give and carries out the choice on the live game state. A category id
 * leads to entries, and the chosen entry goes back with the same id to choose, or to
 * grant_currency with an amount. Gear and items are granted by name, currencies by record key, and
 * relics, weathers and seasons by id. ConsoleKeypad holds a typed number within the 64-bit range.
 */
#include "game/collection/granting_console.h"

#include <limits>

#include "game/collection/gift_codes.h"
#include "game/core/game_manager.h"
#include "game/core/season_tables.h"
#include "game/gear/inventory.h"
#include "platform/log.h"

namespace sy {

namespace {

// Field and id stay empty, so these entries can only be granted by their name.
std::vector<GrantingConsole::Entry> named(std::initializer_list<const char*> names) {
    std::vector<GrantingConsole::Entry> out;
    for (const char* n : names)
        out.push_back({n, "", ""});
    return out;
}

// Doubles as the test for gear: choose takes the equipment path for any category that has a slot
// type here. nullptr means the category is not gear.
const char* slot_type_of(const std::string& category_id) {
    if (category_id == "main_weapon") return "主武器";
    if (category_id == "sub_weapon") return "副武器";
    if (category_id == "clothing") return "服饰";
    if (category_id == "shield") return "护盾";
    return nullptr;
}

// An id without a name in the table is shown as it is, so a weather added to the season data still
// gets a row.
std::string weather_name(const std::string& id) {
    static const std::pair<const char*, const char*> names[] = {
        {"sunny", "晴天"}, {"cloudy", "阴天"}, {"rainy", "雨天"},
        {"snowy", "下雪"}, {"windy", "大风"},  {"firefly_night", "萤火虫之夜"}};
    for (const auto& [wid, name] : names)
        if (id == wid) return name;
    return id;
}

} // namespace

// The ids are the link between this list, entries and choose. A new category needs a branch in
// entries, and one in choose or slot_type_of, or it shows no rows or grants nothing.
const std::vector<GrantingConsole::Category>& GrantingConsole::categories() {
    static const std::vector<Category> list = {
        {"main_weapon", "主武器", "【选择主武器】"}, {"sub_weapon", "副武器", "【选择副武器】"},
        {"clothing", "服饰", "【选择服饰】"},        {"shield", "护盾", "【选择护盾】"},
        {"currency", "货币", "【选择货币】"},        {"item", "物品", "【选择物品】"},
        {"relic", "遗刻残响", "【选择遗刻残响】"},   {"weather", "天气", "【选择天气】"},
        {"season", "季节", "【选择季节】"},
    };
    return list;
}

// The pointer leads into the static list and stays valid for the rest of the run. An unknown id
// gives nullptr.
const GrantingConsole::Category* GrantingConsole::category(const std::string& id) {
    for (const auto& c : categories())
        if (id == c.id) return &c;
    return nullptr;
}

std::vector<GrantingConsole::Entry> GrantingConsole::entries(const std::string& category_id) const {
    if (category_id == "main_weapon") return _get_main_weapons();
    if (category_id == "sub_weapon") return _get_sub_weapons();
    if (category_id == "clothing") return _get_clothing();
    if (category_id == "shield") return _get_shields();
    if (category_id == "currency") return _get_currencies();
    if (category_id == "item") return _get_items();
    if (category_id == "relic") return _get_relics();
    if (category_id == "weather") return _get_weather_list();
    if (category_id == "season") return _get_season_list();
    return {};
}

// The list follows the profession in the live record at the moment of the call. A profession other
// than these four gets an empty list.
std::vector<GrantingConsole::Entry> GrantingConsole::_get_main_weapons() const {
    const std::string profession = get_text(_gm.get_player_data(), "profession");
    if (profession == "锦衣卫") return named({"绣春刀", "青鸾刀", "飞鱼刃", "断月·云裳"});
    if (profession == "武士") return named({"打刀", "野太刀", "村正", "血樱·落花"});
    if (profession == "特辖军") return named({"黑铁战斧", "惩戒之斧", "沙皇鞭刃", "裁决·轻语"});
    if (profession == "符咒术士") return named({"桃木剑", "八卦铜钱剑", "招魂幡", "万象·归墟"});
    return {};
}

std::vector<GrantingConsole::Entry> GrantingConsole::_get_sub_weapons() {
    return named({"柳叶飞刀袋", "铁蒺藜", "袖箭", "飞蝗石", "追魂钉", "连环扣", "三魂粉", "透骨钉"});
}

std::vector<GrantingConsole::Entry> GrantingConsole::_get_clothing() {
    return named({"飞鱼锦绣袍", "剑豪阵羽织", "铁血禁卫铠", "阴阳星宿袍"});
}

std::vector<GrantingConsole::Entry> GrantingConsole::_get_shields() {
    return named({"木盾", "铁盾", "钢盾", "玄铁盾"});
}

// The second value is the key that _give_currency receives; "experience" among them is no plain
// currency and takes its own path there.
std::vector<GrantingConsole::Entry> GrantingConsole::_get_currencies() {
    return {{"银两", "silver", ""},
            {"斗气", "fight_qi", ""},
            {"名望", "fame", ""},
            {"魂铜", "soul_copper", ""},
            {"经验值", "experience", ""}};
}

std::vector<GrantingConsole::Entry> GrantingConsole::_get_items() {
    return named({"生肉", "蛇皮", "蛇毒腺", "熊爪", "熊胆", "熊皮", "企鹅持的石", "鸠鸠的背带裤", "残魂",
                  "精魂", "鸟嘴面具", "聚魂散"});
}

// Relics already owned are listed too; choosing one again leaves the duplicate to own_relic.
std::vector<GrantingConsole::Entry> GrantingConsole::_get_relics() const {
    std::vector<Entry> out;
    for (const json& r : _relics.get_all_relics())
        out.push_back({get_text(r, "name"), "", get_text(r, "id")});
    return out;
}

// Offers the weathers the current season can have, judged by its probability table, with a fixed
// list when there is none to go by.
std::vector<GrantingConsole::Entry> GrantingConsole::_get_weather_list() const {
    const std::string season = _gm.seasons().get_current_season();
    const json* probabilities = nullptr;
    for (const json& s : _gm.seasons()._seasons_data) {
        if (get_text(s, "name") == season) {
            probabilities = &get_object(s, "weather_probabilities");
            break;
        }
    }
    std::vector<Entry> out;
    // Reached when no season record bears the current name or its table is empty. The five
    // ordinary weathers are then offered, and 萤火虫之夜 in summer alone.
    if (!probabilities || probabilities->empty()) {
        for (const char* id : {"sunny", "cloudy", "rainy", "snowy", "windy"})
            out.push_back({weather_name(id), "", id});
        if (season == "夏季") out.push_back({weather_name("firefly_night"), "", "firefly_night"});
        return out;
    }
    // A weight of zero keeps a weather out: with sunny at 60 and snowy at 0, only 晴天 is listed.
    for (const std::string& id : _gm.seasons()._weather_probability_keys(*probabilities))
        if (to_real((*probabilities)[id]) > 0.0) out.push_back({weather_name(id), "", id});
    // Summer adds 萤火虫之夜 when its table does not mention it. If the key is there, the loop above
    // has already decided, so a weight of 0 keeps it out and a positive one is not listed twice.
    if (season == "夏季" && !probabilities->contains("firefly_night"))
        out.push_back({weather_name("firefly_night"), "", "firefly_night"});
    return out;
}

std::vector<GrantingConsole::Entry> GrantingConsole::_get_season_list() {
    return {{"春季", "", "spring"}, {"夏季", "", "summer"}, {"秋季", "", "autumn"}, {"冬季", "", "winter"}};
}

// The category decides which part of the entry is used, so the entry must come from the list of
// that same category. Weather and season take the id, and the name serves for the message.
std::string GrantingConsole::choose(const std::string& category_id, const Entry& entry) {
    if (slot_type_of(category_id)) {
        _give_equipment(category_id, entry.name);
        return strf("获得 %s: %s", category_id.c_str(), entry.name.c_str());
    }
    if (category_id == "weather") {
        _gm.seasons().set_weather(entry.id);
        return strf("天气已设置为: %s", entry.name.c_str());
    }
    if (category_id == "season") {
        // A season absent from the data is reported but still set; the check does not block the
        // choice.
        bool known = false;
        for (const json& s : _gm.seasons()._seasons_data)
            known = known || season::season_id(s) == entry.id;
        if (!known) _log.warning(strf("控制台设置了季节数据中没有的季节: %s", entry.id.c_str()));
        _gm.seasons().set_season(entry.id);
        return strf("季节已设置为: %s", entry.name.c_str());
    }
    if (category_id == "relic") {
        _give_relic(entry.id);
        return strf("获得遗刻残响: %s", entry.name.c_str());
    }
    if (category_id == "item") {
        _give_item(entry.name);
        return strf("获得物品: %s x1", entry.name.c_str());
    }
    // Currencies end here with nothing granted, since they need an amount and go through
    // grant_currency. An unknown category ends here too.
    return "";
}

// An amount of 0 is passed on like any other and merely adds a warning to the log.
std::string GrantingConsole::grant_currency(const Entry& entry, std::int64_t amount) {
    _give_currency(entry.field, amount);
    if (amount == 0) _log.warning(strf("控制台发放数量为 0: %s", entry.name.c_str()));
    return strf("获得 %s x%lld", entry.name.c_str(), ll(amount));
}

void GrantingConsole::_give_equipment(const std::string& category_id, const std::string& name) {
    const char* slot_type = slot_type_of(category_id);
    // A category without a slot type has to stop here, because a null pointer can't be turned into
    // the std::string that grant_unworn_gear takes.
    if (!slot_type) return;
    _gear.grant_unworn_gear(slot_type, name);
}

void GrantingConsole::_give_currency(const std::string& field, std::int64_t amount) {
    // Experience must go through add_experience, which handles gaining levels, and not be raised
    // as a currency.
    if (field == "experience") {
        _gm.add_experience(amount);
        return;
    }
    _gm.add_currency(field, amount);
}

void GrantingConsole::_give_item(const std::string& name) {
    if (Inventory(_gm.get_player_data()).add(name, 1) == 0)
        _log.warning(strf("控制台发放物品时堆叠已满: %s", name.c_str()));
    _log.info(strf("控制台获得物品 - %s x%d", name.c_str(), 1));
}

// The message from choose is the same for a new relic and a duplicate; only the log tells them
// apart and gives the particles a duplicate was turned into. A relic without a catalogue name is
// logged by its id.
void GrantingConsole::_give_relic(const std::string& relic_id) {
    const json result = _relics.own_relic(relic_id);
    const json record = _relics.get_relic_by_id(relic_id);
    std::string name = get_text(record, "name");
    if (name.empty()) name = relic_id;
    if (get_bool(result, "is_duplicate"))
        _log.info(strf("控制台获得遗刻残响 - %s (重复，转换为 %lld 裂隙粒子)", name.c_str(),
                       ll(get_int(result, "converted_particles"))));
    else
        _log.info(strf("控制台获得遗刻残响 - %s (新获得)", name.c_str()));
}

void ConsoleKeypad::digit(int d) {
    if (d < 0 || d > 9) return;
    constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
    // Tests before multiplying, since signed overflow is undefined. At 922337203685477580 the
    // digit 7 still fits and gives the largest value, while 8 lowers the limit to
    // 922337203685477579 and is ignored.
    if (_value > (MAX - d) / 10) return;
    // The digit is appended to what stands: after reset the value is 1, so 5 gives 15, while after
    // clear it gives 5.
    _value = _value * 10 + d;
}

} // namespace sy
