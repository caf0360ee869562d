/*
 * Turns the parsed encounter rules into typed settings and maps a zone name to its pool id. The
 * readers start from a struct that already holds its defaults and hand those members to the json
 * getters as fallbacks, so a sparse entry still gives a full set of numbers. Nothing is cached: a
 * call reads the json afresh, and a malformed pair is logged again each time.
 */
#include "game/exploration/encounter_settings.h"

#include "platform/log.h"

namespace sy {

namespace {

constexpr const char* RULES_FILE = "data/encounters/encounter_rules.json";

// A [low, high] pair of numbers under key; a missing key keeps the default quietly, a
// present one that is not two numbers is logged and keeps it too.
template <typename T, typename Read>
void read_pair(const json& rec, const char* key, const std::string& where, Log& log, T& low, T& high,
               Read read) {
    if (!rec.is_object() || !rec.contains(key)) return;
    const json& v = rec[key];
    // Both numbers are checked before either is stored, so one bad element cannot leave a
    // half-changed pair.
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
        low = read(v[0]);
        high = read(v[1]);
        return;
    }
    log.warning(strf("%s: %s.%s 应为两个数字，已使用默认值", RULES_FILE, where.c_str(), key));
}

double as_real(const json& v) { return to_real(v); }
std::int64_t as_int(const json& v) { return to_int(v); }

} // namespace

std::optional<std::string> zone_pool_id(std::string_view zone) {
    for (const ZoneEntry& z : ZONE_ID_MAP) {
        if (zone == z.zone) return std::string(z.pool_id);
    }
    return std::nullopt;
}

double EliteSettings::bonus_for(const std::string& difficulty) const {
    return get_real(difficulty_bonus, difficulty, 0.0);
}

std::vector<LevelWeightRow> read_level_weights(const json& rows, Log& log) {
    std::vector<LevelWeightRow> out;
    if (!rows.is_array()) return out;
    for (const json& row : rows) {
        // A row without a usable range still counts: it covers levels 1 to 100, and without a
        // weight it gets 1 per level.
        LevelWeightRow r;
        read_pair(row, "range", "level_weights", log, r.first, r.last, as_int);
        r.weight = get_int(row, "weight", 1);
        out.push_back(r);
    }
    return out;
}

DifficultySettings read_difficulty_settings(const json& rules, const std::string& difficulty, Log& log) {
    const json& all = get_object(rules, "difficulty_settings");
    std::string id = difficulty;
    // The id itself is replaced, so a warning below names the entry that was really read.
    if (!all.contains(id) || !all[id].is_object()) id = "normal";
    const json& e = get_object(all, id);

    DifficultySettings s;
    const std::string where = "difficulty_settings." + id;
    read_pair(e, "aura_multiplier", where, log, s.aura_multiplier_low, s.aura_multiplier_high, as_real);
    s.reward_bonus = get_real(e, "reward_bonus", s.reward_bonus);
    s.variance_type = get_text(e, "variance_type", s.variance_type);
    s.aura_variance = get_real(e, "aura_variance", s.aura_variance);
    // The fallback is the aura_variance read just above, so these two reads must keep their order:
    // an entry with only aura_variance 0.2 gives bosses 0.2 as well.
    s.boss_aura_variance = get_real(e, "boss_aura_variance", s.aura_variance);
    s.level_variance = get_int(e, "level_variance", s.level_variance);
    // Stays unset unless a number is present, because callers tell absent from 0: 0 gives a boss
    // no level offset, while absent falls back to another variance.
    if (has_key(e, "boss_level_variance") && e["boss_level_variance"].is_number())
        s.boss_level_variance = get_int(e, "boss_level_variance");
    s.max_level = get_int(e, "max_level", s.max_level);
    s.level_weights = read_level_weights(get_list(e, "level_weights"), log);
    return s;
}

EliteSettings read_elite_settings(const json& rules, Log& log) {
    const json& e = get_object(rules, "elite_monster_settings");
    EliteSettings s;
    s.base_probability = get_real(e, "base_probability", s.base_probability);
    s.increment_per_miss = get_real(e, "increment_per_miss", s.increment_per_miss);
    s.max_accumulated = get_real(e, "max_accumulated", s.max_accumulated);
    s.difficulty_bonus = get_object(e, "difficulty_bonus");
    s.guaranteed_after = get_int(e, "guaranteed_after", s.guaranteed_after);
    read_pair(e, "aura_multiplier_range", "elite_monster_settings", log, s.aura_multiplier_low,
              s.aura_multiplier_high, as_real);
    s.reward_bonus = get_real(e, "reward_bonus", s.reward_bonus);
    s.level_variance = get_int(e, "level_variance", s.level_variance);
    return s;
}

} // namespace sy
