/*
 * Turns the parsed relic catalogue into upgrade and gacha settings, and reports mistakes in the
 * data. The two read functions start from a config holding its built-in defaults and replace it
 * field by field, so one bad value costs only that field and a line in the log.
 * check_relic_catalogue is a separate pass that returns nothing and changes nothing; it only logs
 * entries and pool references that don't fit. UpgradeConfig::cost later looks prices up in what
 * read_upgrade_config stored.
 */
#include "game/relics/relic_config.h"

#include <cmath>
#include <set>

#include "platform/log.h"

namespace sy {

namespace {
constexpr const char* FILE_TAG = "残响数据 data/relics/relic_effects.json";

// Reads a number under key: absent gives def quietly, anything but a number is logged.
double read_number(const json& obj, const char* key, double def, const std::string& where, Log& log) {
    // The contains test has to come first: operator[] on a const json must not be given a missing
    // key. A key that is present but null is not absent and gets the warning.
    if (!obj.is_object() || !obj.contains(key)) return def;
    const json& v = obj[key];
    // An infinite or NaN value is refused like a wrong type, so callers can compare and convert
    // the result.
    if (v.is_number() && std::isfinite(v.get<double>())) return v.get<double>();
    log.warning(strf("%s: %s.%s 不是数字，使用默认值 %g", FILE_TAG, where.c_str(), key, def));
    return def;
}

std::string read_string(const json& obj, const char* key, const std::string& def, const std::string& where,
                        Log& log) {
    if (!obj.is_object() || !obj.contains(key)) return def;
    if (obj[key].is_string()) return obj[key].get<std::string>();
    log.warning(strf("%s: %s.%s 不是文本，使用默认值 %s", FILE_TAG, where.c_str(), key, def.c_str()));
    return def;
}

// The object under key; a value of another type is logged and reads as empty.
const json& read_object(const json& obj, const char* key, const std::string& where, Log& log) {
    // The result is a reference into obj or to the shared empty object, so the catalogue must
    // outlive it. Here where brings its own trailing dot and is empty at the top level, unlike in
    // the other readers.
    if (!obj.is_object() || !obj.contains(key)) return empty_object();
    if (obj[key].is_object()) return obj[key];
    log.warning(strf("%s: %s%s 不是对象，使用默认值", FILE_TAG, where.c_str(), key));
    return empty_object();
}

double read_share(const json& obj, const char* key, double def, const std::string& where, Log& log) {
    const double v = read_number(obj, key, def, where, log);
    // Both ends are allowed. A value such as 1.5 is replaced by the default, not clamped to 1. A
    // wrong type is logged once, in read_number, since the default it returns then passes this
    // test.
    if (v >= 0.0 && v <= 1.0) return v;
    log.warning(strf("%s: %s.%s=%g 不在 0 到 1 之间，使用默认值 %g", FILE_TAG, where.c_str(), key, v, def));
    return def;
}

// A whole number of at least 1 (a level, a number of draws).
std::int64_t read_count(const json& obj, const char* key, std::int64_t def, const std::string& where,
                        Log& log) {
    const double v = read_number(obj, key, static_cast<double>(def), where, log);
    // Values below 1, such as 0 or 0.5, give the default and are not raised to 1.
    if (v >= 1.0) return saturate_to_int(v);
    log.warning(strf("%s: %s.%s=%g 小于 1，使用默认值 %lld", FILE_TAG, where.c_str(), key, v,
                     static_cast<long long>(def)));
    return def;
}

GachaReward read_reward(const json& gacha, const char* key, GachaReward def, Log& log) {
    const json& r = read_object(gacha, key, "gacha_config.", log);
    const std::string where = std::string("gacha_config.") + key;
    GachaReward out;
    out.id = read_string(r, "id", def.id, where, log);
    out.name = read_string(r, "name", def.name, where, log);
    const double amount = read_number(r, "amount", static_cast<double>(def.amount), where, log);
    // A negative amount becomes 0, not the default: -5 gives a reward of nothing, while text in
    // its place gives def.amount.
    out.amount = amount < 0.0 ? 0 : saturate_to_int(amount);
    if (amount < 0.0) log.warning(strf("%s: %s.amount 为负数，按 0 计", FILE_TAG, where.c_str()));
    return out;
}

// Entries without an id are left out, so a pool can't match one through an empty string.
std::set<std::string> relic_ids(const json& catalogue) {
    std::set<std::string> ids;
    for (const json& r : get_list(catalogue, "relics"))
        if (const std::string id = get_text(r, "id"); !id.empty()) ids.insert(id);
    return ids;
}

void check_pool(const json& holder, const char* key, const std::string& where,
                const std::set<std::string>& ids, Log& log) {
    const auto it = holder.find(key);
    // A missing pool and one of the wrong type share a warning, and the return keeps the loop
    // below from walking something that is no list.
    if (it == holder.end() || !it->is_array()) {
        log.warning(strf("%s: %s.%s 缺失或不是列表，该池抽到时一无所获", FILE_TAG, where.c_str(), key));
        return;
    }
    if (it->empty()) log.warning(strf("%s: %s.%s 为空，该池抽到时一无所获", FILE_TAG, where.c_str(), key));
    // is_string is asked before get, which would throw on another type. The entry is logged
    // through dump because it may be any kind of value.
    for (const json& id : *it)
        if (!id.is_string() || !ids.contains(id.get<std::string>()))
            log.warning(
                strf("%s: %s.%s 含有目录中没有的残响 %s", FILE_TAG, where.c_str(), key, id.dump().c_str()));
}
} // namespace

// Rarity 4 looks under "4star", and level 1 reads the first entry. A tier without a list uses
// DEFAULT_COSTS, but a tier with an empty list costs 0 at each level.
std::int64_t UpgradeConfig::cost(std::int64_t rarity, std::int64_t level) const {
    const auto it = cost_per_level.find(std::to_string(rarity) + "star");
    const std::vector<std::int64_t>& list = it == cost_per_level.end() ? DEFAULT_COSTS : it->second;
    // Level 0 must be caught by the first test: it would pass the size test, and level - 1 would
    // then wrap to a huge index. Beyond the end of the list the answer is 0, the same as for an
    // entry priced 0.
    if (level < 1 || static_cast<std::uint64_t>(level) > list.size()) return 0;
    return list[static_cast<std::size_t>(level - 1)];
}

UpgradeConfig read_upgrade_config(const json& catalogue, Log& log) {
    UpgradeConfig c;
    const json& u = read_object(catalogue, "upgrade_config", "", log);
    c.max_level = read_count(u, "max_level", c.max_level, "upgrade_config", log);
    c.currency = read_string(u, "currency", c.currency, "upgrade_config", log);
    // The loop walks the catalogue itself through the returned reference. If read_object returned
    // a copy, items() could be left pointing at a destroyed object.
    for (const auto& [key, list] : read_object(u, "cost_per_level", "upgrade_config.", log).items()) {
        if (!list.is_array()) {
            log.warning(
                strf("%s: upgrade_config.cost_per_level.%s 不是列表，使用默认价格", FILE_TAG, key.c_str()));
            // Nothing is stored for this tier, so its earlier entry, or else DEFAULT_COSTS, still
            // sets the price.
            continue;
        }
        std::vector<std::int64_t> costs;
        for (const json& v : list) {
            const std::int64_t cost = to_int(v, 0);
            if (!v.is_number() || cost < 0)
                log.warning(strf("%s: upgrade_config.cost_per_level.%s 的价格 %s 无效，按 0 计", FILE_TAG,
                                 key.c_str(), v.dump().c_str()));
            // A bad price keeps its place as 0, because the position is the level: [100, "x", 300]
            // becomes 100, 0, 300, and level 3 still costs 300.
            costs.push_back(v.is_number() ? std::max<std::int64_t>(0, cost) : 0);
        }
        // Replaces the tier's list as a whole; levels the new list leaves out are not filled in
        // from the old one.
        c.cost_per_level[key] = std::move(costs);
    }
    return c;
}

GachaConfig read_gacha_config(const json& catalogue, Log& log) {
    GachaConfig c;
    const json& g = read_object(catalogue, "gacha_config", "", log);
    const json& p = read_object(g, "probabilities", "gacha_config.", log);
    const std::string where = "gacha_config.probabilities";
    c.p_5star = read_share(p, "5star", c.p_5star, where, log);
    c.p_4star = read_share(p, "4star", c.p_4star, where, log);
    c.p_material = read_share(p, "material", c.p_material, where, log);
    c.p_currency = read_share(p, "currency", c.p_currency, where, log);
    // The currency share is left out of the sum. Shares of 0.5, 0.4 and 0.3 make 1.2 and are
    // logged, yet stay as read. The 1e-9 keeps rounding in decimal shares that add up to 1 from
    // raising the warning.
    if (c.p_5star + c.p_4star + c.p_material > 1.0 + 1e-9)
        log.warning(strf("%s: %s 的五星、四星与材料之和超过 1，魂铜永远抽不到", FILE_TAG, where.c_str()));
    c.guaranteed_5star_pulls =
        read_count(g, "guaranteed_5star_pulls", c.guaranteed_5star_pulls, "gacha_config", log);
    c.up_probability = read_share(g, "up_probability", c.up_probability, "gacha_config", log);
    // The default is passed by value, so it stays intact while the field it came from is
    // overwritten.
    c.material_reward = read_reward(g, "material_reward", c.material_reward, log);
    c.currency_reward = read_reward(g, "currency_reward", c.currency_reward, log);
    return c;
}

void check_relic_catalogue(const json& catalogue, Log& log) {
    // A catalogue with no relics key passes quietly here; only a value of the wrong type is
    // logged.
    if (catalogue.contains("relics") && !catalogue["relics"].is_array())
        log.warning(strf("%s: relics 不是列表，目录按空处理", FILE_TAG));
    std::set<std::string> seen;
    for (const json& r : get_list(catalogue, "relics")) {
        const std::string id = get_text(r, "id");
        if (id.empty()) {
            log.warning(strf("%s: 有一件残响没有 id，无法获得或装备", FILE_TAG));
            // The remaining messages name a relic by its id, so an entry without one is not
            // checked further.
            continue;
        }
        // insert reports false for an id already seen. The repeated entry still goes through the
        // rarity and mechanic checks below.
        if (!seen.insert(id).second)
            log.warning(strf("%s: 残响 %s 重复出现，只用第一条", FILE_TAG, id.c_str()));
        // A missing rarity reads as 0 and so gets the same warning as a wrong one.
        const std::int64_t rarity = get_int(r, "rarity", 0);
        if (rarity != 4 && rarity != 5)
            log.warning(strf("%s: 残响 %s 的 rarity 不是 4 或 5", FILE_TAG, id.c_str()));
        if (r.contains("mechanic") && !r["mechanic"].is_object())
            log.warning(strf("%s: 残响 %s 的 mechanic 不是对象，使用各项默认值", FILE_TAG, id.c_str()));
    }
    const json& g = get_object(catalogue, "gacha_config");
    // Without gacha settings there are no pools to compare, and missing ones are not reported.
    if (g.empty()) return;
    const std::set<std::string> ids = relic_ids(catalogue);
    check_pool(g, "pool_4star", "gacha_config", ids, log);
    const json& banners = get_list(g, "banners");
    // Goes by index so that a warning can point at the banner, counted from 0: the third one is
    // banners[2].
    for (std::size_t i = 0; i < banners.size(); ++i) {
        const json& b = banners[i];
        const std::string where = strf("gacha_config.banners[%zu]", i);
        if (!b.is_object()) {
            log.warning(strf("%s: %s 不是对象", FILE_TAG, where.c_str()));
            continue;
        }
        check_pool(b, "pool_5star", where, ids, log);
        // up_relic is optional: absent or empty it passes quietly, and only an id the catalogue
        // lacks is logged.
        const std::string up = get_text(b, "up_relic");
        if (!up.empty() && !ids.contains(up))
            log.warning(strf("%s: %s.up_relic 是目录中没有的残响 %s", FILE_TAG, where.c_str(), up.c_str()));
    }
}

} // namespace sy
