/*
 * Turns Chinese effect texts into numeric bonuses and sums them by the levels in a player's
 * record. On first use the texts of each constant table are parsed into gains for level 1; after
 * that, body_technique_bonuses and profession_potential_bonuses only look up names and multiply by
 * level. A technique text states its gain per level, whereas a potential text states its
 * full-level value, which is divided by the maximum level. Text that matches no phrase gives no
 * gain and raises no error. The key helpers translate between Bonus values and record names, and
 * tell which keys belong to which kind of table.
 */
#include "game/progression/bonus_tables.h"

#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

namespace sy {

namespace {

// Indexed by the numeric value of Bonus, so the order must follow the enum exactly. An entry
// missing at the end would still compile and leave a null pointer, which bonus_from_key cannot
// compare with.
constexpr std::array<const char*, BONUS_COUNT> BONUS_KEYS = {
    "life",
    "life_fixed",
    "attack",
    "attack_fixed",
    "defense",
    "defense_fixed",
    "damage_reduce",
    "damage_add",
    "crit_rate",
    "crit_damage",
    "speed",
    "evasion",
    "hit",
    "stun_chance",
    "attack_speed",
    "battle_recovery",
    "battle_recovery_fixed",
    "attack_range",
    "attack_range_fixed",
    "normal_attack_cooldown_reduce",
    "zhao_ling_limit",
    "skill1_cooldown_reduce",
    "skill2_cooldown_reduce",
    "skill3_cooldown_reduce",
    "skill1_charge_time_reduce",
};

using B = Bonus;

// The nineteen keys the technique and potential tables share.
#define SY_SHARED_KEYS                                                                                       \
    B::life, B::life_fixed, B::attack, B::attack_fixed, B::defense, B::defense_fixed, B::damage_reduce,      \
        B::damage_add, B::crit_rate, B::crit_damage, B::speed, B::evasion, B::hit, B::stun_chance,           \
        B::attack_speed, B::battle_recovery, B::battle_recovery_fixed, B::attack_range,                      \
        B::attack_range_fixed

// The array sizes must change together with the lists. A size larger than its list would fill the
// rest with value zero, which is Bonus::life, and list that key twice.
constexpr std::array<Bonus, 20> TECHNIQUE_KEYS = {SY_SHARED_KEYS, B::normal_attack_cooldown_reduce};
constexpr std::array<Bonus, 24> POTENTIAL_KEYS = {SY_SHARED_KEYS,
                                                  B::zhao_ling_limit,
                                                  B::skill1_cooldown_reduce,
                                                  B::skill2_cooldown_reduce,
                                                  B::skill3_cooldown_reduce,
                                                  B::skill1_charge_time_reduce};
#undef SY_SHARED_KEYS
// Gear has no separate fixed keys: its life, attack and defense are flat amounts.
// compute_attribute_sheet reads the gear table at just these thirteen keys, so a new gear key has
// no effect until a term is added there.
constexpr std::array<Bonus, 13> GEAR_KEYS = {B::life,
                                             B::attack,
                                             B::defense,
                                             B::damage_reduce,
                                             B::damage_add,
                                             B::crit_rate,
                                             B::crit_damage,
                                             B::speed,
                                             B::evasion,
                                             B::hit,
                                             B::stun_chance,
                                             B::battle_recovery,
                                             B::normal_attack_cooldown_reduce};

// One phrase of a parser: the key with a percent sign in the text, the key without, and
// whether that amount is read as a whole number.
struct Phrase {
    // The phrase includes its plus sign where the text has one, so removing it leaves the bare
    // number.
    std::string_view text;
    Bonus with_percent;
    // Whole amounts are cut to an integer before the level is applied, not after.
    bool whole_with_percent;
    Bonus without;
    bool whole_without;
};

// Tried in this order; where one phrase lies inside another the longer comes first.
constexpr std::array<Phrase, 18> TECHNIQUE_PHRASES = {{
    {"普攻冷却减少", B::normal_attack_cooldown_reduce, false, B::normal_attack_cooldown_reduce, false},
    {"攻击范围+", B::attack_range, false, B::attack_range_fixed, false},
    {"攻击速度+", B::attack_speed, false, B::attack_speed, false},
    {"眩晕概率+", B::stun_chance, false, B::stun_chance, false},
    {"战斗恢复+", B::battle_recovery, false, B::battle_recovery_fixed, true},
    {"伤害减免+", B::damage_reduce, false, B::damage_reduce, false},
    {"伤害加成+", B::damage_add, false, B::damage_add, false},
    {"暴击伤害+", B::crit_damage, false, B::crit_damage, false},
    {"暴击率+", B::crit_rate, false, B::crit_rate, false},
    {"生命值+", B::life, false, B::life_fixed, true},
    {"生命+", B::life, false, B::life_fixed, true},
    {"防御力+", B::defense_fixed, true, B::defense_fixed, true},
    {"防御+", B::defense, false, B::defense_fixed, false},
    {"速度+", B::speed, false, B::speed, false},
    {"闪避+", B::evasion, false, B::evasion, false},
    {"命中+", B::hit, false, B::hit, false},
    {"攻击力+", B::attack, false, B::attack_fixed, true},
    {"攻击+", B::attack, false, B::attack_fixed, true},
}};

// There are no whole-number flags here, because the share of one level can be a fraction: a full
// value of 7 over ten levels is 0.7.
struct PotentialPhrase {
    std::string_view text;
    // Must stay empty when there is no second spelling; the parser checks for that, since an empty
    // string is found in every text.
    std::string_view alt; // a second spelling, or empty
    Bonus with_percent;
    Bonus without;
};

constexpr std::array<PotentialPhrase, 17> POTENTIAL_PHRASES = {{
    {"攻击力+", "", B::attack, B::attack_fixed},
    {"生命值+", "生命+", B::life, B::life_fixed},
    {"防御力+", "防御+", B::defense, B::defense_fixed},
    {"伤害减免+", "", B::damage_reduce, B::damage_reduce},
    {"伤害加成+", "", B::damage_add, B::damage_add},
    {"暴击率+", "", B::crit_rate, B::crit_rate},
    {"暴击伤害+", "", B::crit_damage, B::crit_damage},
    {"速度+", "", B::speed, B::speed},
    {"闪避+", "", B::evasion, B::evasion},
    {"攻击范围+", "", B::attack_range, B::attack_range_fixed},
    {"诏狱令上限+", "", B::zhao_ling_limit, B::zhao_ling_limit},
    {"眩晕概率+", "", B::stun_chance, B::stun_chance},
    {"技能一冷却减少", "", B::skill1_cooldown_reduce, B::skill1_cooldown_reduce},
    {"技能一蓄力达到无视防御的蓄力时间减少", "", B::skill1_charge_time_reduce, B::skill1_charge_time_reduce},
    {"技能二冷却减少", "", B::skill2_cooldown_reduce, B::skill2_cooldown_reduce},
    {"技能三冷却减少", "", B::skill3_cooldown_reduce, B::skill3_cooldown_reduce},
    {"战斗恢复+", "", B::battle_recovery, B::battle_recovery_fixed},
}};

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string remove_all(std::string text, std::string_view part) {
    // An empty part would be found at the same place again and again without shortening the text,
    // and the loop would not end.
    if (part.empty()) return text;
    // The search goes on from the place of the cut, so a match that begins before the cut, formed
    // by the joined halves, is left alone.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
    return text;
}

// The number a text starts with (blanks skipped, optional sign); 0 when there is none.
double leading_number(std::string_view s) {
    // Reading stops at the first character that does not fit, so trailing text is ignored: "12abc"
    // gives 12, and a text that starts with a letter gives 0.
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    double sign = 1.0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') sign = -1.0;
        ++i;
    }
    double value = 0.0;
    bool any = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        value = value * 10.0 + (s[i] - '0');
        any = true;
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        // The decimals are gathered as text and converted in one go, so 0.04 is not built up from
        // separately rounded digits.
        std::string frac = "0.";
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            frac += s[i];
            any = true;
            ++i;
        }
        value += std::strtod(frac.c_str(), nullptr);
    }
    return any ? sign * value : 0.0;
}

// A technique amount: the text less its phrase, percent signs and 秒.
double technique_amount(std::string_view effect, std::string_view phrase, bool whole) {
    // For example, "普攻冷却减少0.04秒" loses the phrase, then 秒, and leaves "0.04". The phrase must be
    // the one that matched; otherwise the text still starts with words and the amount is read as
    // 0.
    std::string rest = remove_all(std::string(effect), phrase);
    rest = remove_all(std::move(rest), "%");
    rest = remove_all(std::move(rest), "秒");
    const double n = leading_number(rest);
    // Truncation goes toward zero.
    return whole ? std::trunc(n) : n;
}

// A potential's full-level value: between the arrow and the first （ after it.
std::optional<double> potential_full_value(std::string_view effect) {
    // In "攻击力+20→+200（每级+20）" the part taken is "+200", read as 200. The level 1 value before the
    // arrow and the note in brackets are not used. Without an arrow there is no result, which
    // differs from a result of 0.
    constexpr std::string_view arrow = "→";
    const std::size_t at = effect.find(arrow);
    if (at == std::string_view::npos) return std::nullopt;
    // The arrow takes several bytes in UTF-8, so its size is added rather than 1.
    const std::size_t from = at + arrow.size();
    const std::size_t to = effect.find("（", from);
    std::string part(effect.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from));
    part = remove_all(std::move(part), "%");
    part = remove_all(std::move(part), "秒");
    return leading_number(part);
}

// Each row's texts read once: the gain of every text at level 1. The texts are fixed, so
// a sheet only multiplies by the level.
struct RowGains {
    std::vector<EffectGain> gains;
};

// The map keys are views of the row names. That holds because the names are string literals, which
// live as long as the program; rows built from temporary strings would leave the keys dangling.
template <class Row, std::size_t N, class Gain>
std::unordered_map<std::string_view, RowGains> read_rows(const std::array<Row, N>& rows, Gain gain_of) {
    std::unordered_map<std::string_view, RowGains> out;
    for (const Row& row : rows) {
        if (out.count(row.name)) continue; // first row of a name wins
        RowGains g;
        for (const char* effect : row.effects) {
            // Rows with two effects keep a null pointer in the third place.
            if (!effect) continue;
            // A row whose texts give nothing is still stored, with an empty list.
            if (auto gain = gain_of(row, effect)) g.gains.push_back(*gain);
        }
        out.emplace(row.name, std::move(g));
    }
    return out;
}

// The local static is built at the first call and shared by later ones; C++ makes sure that
// concurrent first calls build it once.
const std::unordered_map<std::string_view, RowGains>& technique_gains() {
    static const auto table = read_rows(BODY_TECHNIQUES, [](const BodyTechniqueRow&, const char* effect) {
        return body_technique_effect_gain(effect, 1);
    });
    return table;
}

// The row is passed along because its max_level is needed to get one level's share: 锦衣内功 turns
// +200 over ten levels into 20 of attack_fixed.
const std::unordered_map<std::string_view, RowGains>& potential_gains() {
    static const auto table =
        read_rows(PROFESSION_POTENTIALS, [](const ProfessionPotentialRow& row, const char* effect) {
            return profession_potential_effect_gain(effect, 1, row.max_level);
        });
    return table;
}

BonusTable table_from_levels(const json& levels, const std::unordered_map<std::string_view, RowGains>& rows) {
    BonusTable table;
    // Anything but an object counts as nothing learned and gives a table of zeros.
    if (!levels.is_object()) return table;
    for (auto it = levels.begin(); it != levels.end(); ++it) {
        const std::int64_t level = to_int(it.value(), 0);
        // Zero and negative levels are skipped, so a stored level cannot take bonuses away. The
        // level is otherwise used as stored; the row's max_level is not applied here.
        if (level <= 0) continue;
        const auto row = rows.find(it.key());
        if (row == rows.end()) continue;
        // Gains are added, not assigned, because several texts can feed one key, even within a
        // row: 统帅气质 names 伤害加成 twice, and at level 10 gives 50 + 30 = 80.
        for (const EffectGain& g : row->second.gains)
            table[g.key] += g.amount * static_cast<double>(level);
    }
    return table;
}

} // namespace

const char* bonus_key(Bonus b) {
    const auto i = static_cast<std::size_t>(b);
    // Bonus::count and anything beyond it give an empty string instead of a read past the array.
    return i < BONUS_COUNT ? BONUS_KEYS[i] : "";
}

std::optional<Bonus> bonus_from_key(std::string_view key) {
    for (std::size_t i = 0; i < BONUS_COUNT; ++i) {
        if (key == BONUS_KEYS[i]) return static_cast<Bonus>(i);
    }
    return std::nullopt;
}

// The spans point at constants with static lifetime, so callers may keep them.
std::span<const Bonus> bonus_keys(BonusKind kind) {
    switch (kind) {
    case BonusKind::Technique:
        return TECHNIQUE_KEYS;
    case BonusKind::Potential:
        return POTENTIAL_KEYS;
    case BonusKind::Gear:
        return GEAR_KEYS;
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}

bool is_bonus_key_of(BonusKind kind, Bonus b) {
    for (Bonus k : bonus_keys(kind)) {
        if (k == b) return true;
    }
    return false;
}

// Keys with a zero amount are written as well, and an amount on a key outside the kind is dropped:
// a zhao_ling_limit value would not appear in a Technique record.
json bonus_table_to_json(const BonusTable& table, BonusKind kind) {
    json out = json::object();
    for (Bonus k : bonus_keys(kind))
        out[bonus_key(k)] = table[k];
    return out;
}

// The pointer refers to the constant table and stays valid; an unknown name gives nullptr, which
// callers must check. The first match wins, as in read_rows.
const BodyTechniqueRow* find_body_technique(std::string_view name) {
    for (const auto& row : BODY_TECHNIQUES) {
        if (name == row.name) return &row;
    }
    return nullptr;
}

const ProfessionPotentialRow* find_profession_potential(std::string_view name) {
    for (const auto& row : PROFESSION_POTENTIALS) {
        if (name == row.name) return &row;
    }
    return nullptr;
}

// A percent sign anywhere in the text chooses the percent key. "攻击力+10" at level 3 gives 30 on
// attack_fixed, and "暴击率+2%" at level 5 gives 10 on crit_rate.
std::optional<EffectGain> body_technique_effect_gain(std::string_view effect, std::int64_t level) {
    const bool percent = contains(effect, "%");
    for (const Phrase& p : TECHNIQUE_PHRASES) {
        if (!contains(effect, p.text)) continue;
        const Bonus key = percent ? p.with_percent : p.without;
        const bool whole = percent ? p.whole_with_percent : p.whole_without;
        return EffectGain{key, technique_amount(effect, p.text, whole) * static_cast<double>(level)};
    }
    return std::nullopt;
}

// Worked example: "诏狱令上限+0.7→+7（每级+0.7）" with max_level 10 at level 3 gives 7 / 10 x 3 = 2.1 on
// zhao_ling_limit. Cooldown texts give a positive number, the size of the reduction.
std::optional<EffectGain> profession_potential_effect_gain(std::string_view effect, std::int64_t level,
                                                           std::int64_t max_level) {
    if (max_level <= 0) return std::nullopt; // no level count to share the full value out over
    const bool percent = contains(effect, "%");
    for (const PotentialPhrase& p : POTENTIAL_PHRASES) {
        if (!contains(effect, p.text) && (p.alt.empty() || !contains(effect, p.alt))) continue;
        const auto full = potential_full_value(effect);
        // A known phrase without an arrow ends the search with no gain; later phrases are not
        // tried.
        if (!full) return std::nullopt;
        const Bonus key = percent ? p.with_percent : p.without;
        return EffectGain{key, (*full / static_cast<double>(max_level)) * static_cast<double>(level)};
    }
    // Texts such as 法力值+ and 召唤物伤害+ match no phrase and end here, so they add nothing to the
    // table.
    return std::nullopt;
}

// A record with 铁布衫 at level 2 gives 60 on life_fixed and 8 on defense_fixed.
BonusTable body_technique_bonuses(const json& player) {
    return table_from_levels(get_object(player, "body_techniques"), technique_gains());
}

// The row's profession is not compared with the hero's: each known potential in the record counts.
// 锦衣卫魂 at level 5 gives 75 on attack_fixed, 30 on damage_add and 3.5 on zhao_ling_limit.
BonusTable profession_potential_bonuses(const json& player) {
    return table_from_levels(get_object(player, "profession_potentials"), potential_gains());
}

} // namespace sy
