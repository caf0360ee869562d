/*
 * Prices and performs level raises held in two name-to-level maps of the player record, and turns
 * effect lines into texts for a given level. A single raise finds the row, reads the level, spends
 * the currency and only then writes the new level, so a refused payment leaves the map alone. The
 * one-click raises share one template walk that buys rows whole up to their maximum. Map writes go
 * through one helper that first guarantees an object. The text functions are independent of the
 * record and return lines they cannot parse unchanged.
 */
#include "game/progression/potentials_and_techniques.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/core/currency.h"
#include "game/core/game_manager.h"
#include "platform/log.h"
#include "platform/text.h"

namespace sy {

namespace {

constexpr const char* TECHNIQUES_KEY = "body_techniques";
constexpr const char* POTENTIALS_KEY = "profession_potentials";

std::int64_t level_in(const json& player, const char* map_key, std::string_view name) {
    const json& levels = get_object(player, map_key);
    return std::max<std::int64_t>(0, get_int(levels, name, 0));
}

// Calls change on the level map under key, made an object when absent or of the wrong type.
template <class F> void edit_level_map(PlayerRecord& player, const char* key, Log& log, F&& change) {
    // The key lookup and the edit below need an object, so a record of any other type is replaced
    // by an empty one, losing its content.
    if (!player.is_object()) player = json::object();
    const auto it = player.view().find(key);
    if (it == player.view().end()) {
        player.set(key, json::object());
    } else if (!it->is_object()) {
        log.warning(strf("训练数据 %s 格式错误，已重置为空表", key));
        player.set(key, json::object());
    }
    // By now the key holds an object in every case, which lets the callbacks index it by name
    // without checking its type.
    player.edit(key, change);
}

std::string remove_all(std::string_view text, std::string_view token) {
    std::string out(text);
    // An empty token is found at every position and erasing it removes nothing, so without this
    // return the loop would never end.
    if (token.empty()) return out;
    // The search resumes where the erased text began, so a token that forms across the join and
    // starts earlier is kept: removing "ab" from "aabb" leaves "ab".
    for (auto pos = out.find(token); pos != std::string::npos; pos = out.find(token, pos))
        out.erase(pos, token.size());
    return out;
}

// The leading number of a text, 0 when it has none (trailing words are ignored).
double leading_number(std::string_view text) {
    // std::from_chars neither skips leading blanks nor accepts a plus sign, hence the trim here
    // and the step over '+' below. Empty text fails the parse and gives 0.
    const std::string t = trim(text);
    double value = 0.0;
    const char* first = t.data();
    const char* last = t.data() + t.size();
    if (first != last && *first == '+') ++first;
    const auto res = std::from_chars(first, last, value);
    if (res.ec != std::errc()) return 0.0;
    // std::from_chars also reads "inf" and "nan" successfully, so those are turned into 0 before
    // they can reach a product.
    return std::isfinite(value) ? value : 0.0;
}

// The tolerance absorbs binary rounding: 0.29 * 100 gives 28.999999999999996, which still counts
// as whole.
bool is_whole(double v) { return std::fabs(v - std::round(v)) < 1e-9; }

bool starts_with(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }
bool ends_with(std::string_view text, std::string_view tail) {
    // The size test must come first: with a shorter text the unsigned subtraction would wrap and
    // substr would throw.
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

} // namespace

// NaN and infinities are shown as zero. A result that does not fit the 64-byte buffer becomes a
// plain "0": 1e70 with no decimals needs 71 characters.
std::string fixed_decimals(double value, int decimals) {
    if (!std::isfinite(value)) value = 0.0;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (res.ec != std::errc()) return "0";
    std::string out(buf, res.ptr);
    // A tiny negative rounds to "-0"; the sign carries nothing then.
    if (out.front() == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
    return out;
}

// The name must match exactly. The pointer refers into the constant table, so it stays valid for
// the whole run and must not be freed.
const PotentialGroup* find_potential_group(std::string_view profession) {
    for (const auto& g : PROFESSION_POTENTIAL_CATEGORIES) {
        if (profession == g.profession) return &g;
    }
    return nullptr;
}

std::int64_t body_technique_level(const json& player, std::string_view name) {
    return level_in(player, TECHNIQUES_KEY, name);
}

std::int64_t profession_potential_level(const json& player, std::string_view name) {
    return level_in(player, POTENTIALS_KEY, name);
}

std::int64_t fight_qi_balance(const json& player) { return currency_balance(player, currency::FIGHT_QI); }
std::int64_t fame_balance(const json& player) { return currency_balance(player, currency::FAME); }

void init_body_techniques(PlayerRecord& player, Log& log) {
    edit_level_map(player, TECHNIQUES_KEY, log, [](json& levels) {
        for (const auto& row : BODY_TECHNIQUES) {
            // Only the presence of the name is tested, so repeated calls change nothing and an
            // existing entry is kept whatever its value.
            if (!levels.contains(row.name)) levels[row.name] = 0;
        }
    });
}

void init_profession_potentials(PlayerRecord& player, Log& log) {
    edit_level_map(player, POTENTIALS_KEY, log, [](json& levels) {
        for (const auto& row : PROFESSION_POTENTIALS) {
            if (!levels.contains(row.name)) levels[row.name] = 0;
        }
    });
}

// The cost grows by cost_scale with each level, and a negative level is priced as level 0. With a
// base of 100 and a scale of 50, the step from level 3 costs 100 + 150 = 250.
std::int64_t body_technique_step_cost(const BodyTechniqueRow& row, std::int64_t level) {
    level = std::max<std::int64_t>(0, level);
    return row.cost_base + row.cost_scale * level;
}

// Adds up the single steps, so the total always agrees with buying them one at a time. With a base
// of 100, a scale of 50 and a maximum of 3, level 1 costs 150 + 200 = 350.
std::int64_t body_technique_cost_to_max(const BodyTechniqueRow& row, std::int64_t level) {
    std::int64_t sum = 0;
    for (std::int64_t l = std::max<std::int64_t>(0, level); l < row.max_level; ++l)
        sum += body_technique_step_cost(row, l);
    return sum;
}

std::int64_t profession_potential_step_cost(const ProfessionPotentialRow& row, std::int64_t level) {
    level = std::max<std::int64_t>(0, level);
    // Multiplying before halving keeps the precision: a base of 25 at level 3 costs 25 + 75 / 2 =
    // 62, whereas halving the base first would give 61.
    return row.base_cost + (level * row.base_cost) / 2;
}

// Each step is rounded down on its own, so a closed formula over the whole range can differ. A
// base of 25 from level 0 to 4 costs 25 + 37 + 50 + 62 = 174, not 175.
std::int64_t profession_potential_cost_to_max(const ProfessionPotentialRow& row, std::int64_t level) {
    std::int64_t sum = 0;
    for (std::int64_t l = std::max<std::int64_t>(0, level); l < row.max_level; ++l) {
        sum += profession_potential_step_cost(row, l);
    }
    return sum;
}

bool can_upgrade_body_technique(const json& player, const BodyTechniqueRow& row) {
    const std::int64_t level = body_technique_level(player, row.name);
    // The price comes from the same step function that the raise charges, so a screen's answer and
    // the purchase cannot drift apart when the cost rule changes.
    return level < row.max_level && fight_qi_balance(player) >= body_technique_step_cost(row, level);
}

bool can_upgrade_profession_potential(const json& player, const ProfessionPotentialRow& row) {
    const std::int64_t level = profession_potential_level(player, row.name);
    return level < row.max_level && fame_balance(player) >= profession_potential_step_cost(row, level);
}

// Every refusal returns an empty result with upgraded false. Payment is the last check and the
// first change, so an unknown name or a technique at its maximum costs nothing.
SingleUpgrade upgrade_body_technique(PlayerRecord& player, std::string_view name, Log& log) {
    const BodyTechniqueRow* row = find_body_technique(name);
    if (!row) return {};
    const std::int64_t level = body_technique_level(player, name);
    if (level >= row->max_level) return {};
    const std::int64_t cost = body_technique_step_cost(*row, level);
    if (!spend_from_balance(player, currency::FIGHT_QI, cost)) return {};
    edit_level_map(player, TECHNIQUES_KEY, log, [&](json& levels) { levels[row->name] = level + 1; });
    log.info(strf("升级体术：%s 到 %lld 级，消耗 %lld 斗气", row->name, static_cast<long long>(level + 1),
                  static_cast<long long>(cost)));
    return {true, level + 1, cost};
}

SingleUpgrade raise_profession_potential(PlayerRecord& player, std::string_view name, Log& log) {
    const ProfessionPotentialRow* row = find_profession_potential(name);
    if (!row) return {};
    const std::int64_t level = profession_potential_level(player, name);
    const std::int64_t cost = profession_potential_step_cost(*row, level);
    // The order of this condition matters: the maximum is tested first, and short-circuiting keeps
    // a finished potential from being charged.
    if (level >= row->max_level || !spend_from_balance(player, currency::FAME, cost)) return {};
    edit_level_map(player, POTENTIALS_KEY, log, [&](json& levels) { levels[row->name] = level + 1; });
    log.info(strf("升级职业潜能：%s 到 %lld 级，消耗 %lld 名望", row->name, static_cast<long long>(level + 1),
                  static_cast<long long>(cost)));
    return {true, level + 1, cost};
}

// The raise has to come first because the title rules read the stored potential levels. Reaching
// level 1 or level 10 here can satisfy a title at once.
SingleUpgrade upgrade_profession_potential(GameManager& gm, Log& log, std::string_view name) {
    SingleUpgrade result = raise_profession_potential(gm.get_player_data(), name, log);
    if (result.upgraded) gm.check_title_unlock_conditions();
    return result;
}

namespace {

// The shared walk of both one-click raises.
template <typename Row, typename Categories, typename RowsOf, typename Find, typename CostToMax>
OneClickUpgrade one_click_walk(PlayerRecord& player, Log& log, const char* levels_key, const char* purse_key,
                               const char* purse_name, const char* what, const Categories& categories,
                               RowsOf rows_of, Find find, CostToMax cost_to_max) {
    OneClickUpgrade out;
    // Set even if nothing ends up bought, so callers can tell a walk without purchases from one
    // that never started.
    out.ran = true;
    for (const auto& category : categories) {
        // rows_of returns its array by value, and the range-for keeps that temporary alive until
        // the inner loop ends.
        for (const char* name : rows_of(category)) {
            const Row* row = find(name);
            if (!row) continue;
            const std::int64_t level = level_in(player, levels_key, name);
            if (level >= row->max_level) continue;
            const std::int64_t sum = cost_to_max(*row, level);
            // A row is paid in full or not at all, and a skipped row does not end the walk. With a
            // balance of 500 and prices of 300, 400 and 150, the first and third are bought and 50
            // remains.
            if (spend_from_balance(player, purse_key, sum)) {
                edit_level_map(player, levels_key, log,
                               [&](json& levels) { levels[row->name] = row->max_level; });
                log.info(strf("一键升级：%s 从%lld级直接升至%d级，消耗 %lld %s", row->name,
                              static_cast<long long>(level), row->max_level, static_cast<long long>(sum),
                              purse_name));
                out.levels += row->max_level - level;
                out.spent += sum;
                out.bought.emplace_back(row->name);
            } else {
                log.info(strf("一键升级：%s不足，跳过 %s", purse_name, row->name));
                out.skipped.emplace_back(row->name);
            }
        }
        // Checked between categories, not between rows: once the balance is gone, the unfinished
        // rows of the same category are still listed as skipped, while later categories appear in
        // neither list.
        if (currency_balance(player, purse_key) <= 0) break;
    }
    log.info(strf("一键升级完成：共升级 %lld 级%s，消耗 %lld %s", static_cast<long long>(out.levels), what,
                  static_cast<long long>(out.spent), purse_name));
    return out;
}

} // namespace

OneClickUpgrade one_click_upgrade_body_techniques(PlayerRecord& player, Log& log) {
    // The row type occurs in none of the walk's parameters, so it cannot be deduced and has to be
    // named here.
    return one_click_walk<BodyTechniqueRow>(
        player, log, TECHNIQUES_KEY, currency::FIGHT_QI, "斗气", "体术", BODY_TECHNIQUE_CATEGORIES,
        [](const BodyTechniqueCategory& c) { return c.techniques; }, find_body_technique,
        body_technique_cost_to_max);
}

OneClickUpgrade one_click_upgrade_profession_potentials(PlayerRecord& player, Log& log) {
    const PotentialGroup* group = find_potential_group(get_text(player, "profession"));
    // Leaves before anything is spent or logged, with ran still false.
    if (!group) return {};
    // Each category of a group holds the one potential of its own name.
    return one_click_walk<ProfessionPotentialRow>(
        player, log, POTENTIALS_KEY, currency::FAME, "名望", "职业潜能", group->categories,
        [](const char* category) { return std::array<const char*, 1>{category}; }, find_profession_potential,
        profession_potential_cost_to_max);
}

// Understands two forms, a single "name+number" with an optional percent sign and a "减少…秒"
// reduction. The number is the gain of one level and is multiplied by the level, which is not
// clamped here.
std::string body_technique_effect_value(std::string_view effect, std::int64_t level) {
    const double lv = static_cast<double>(level);
    const auto plus = effect.find('+');
    if (plus != std::string_view::npos) {
        // With two plus signs there is no single number to scale, so the line is returned as it
        // stands.
        if (effect.find('+', plus + 1) != std::string_view::npos) return std::string(effect);
        const std::string_view name = effect.substr(0, plus);
        const std::string_view value = effect.substr(plus + 1);
        const double number = leading_number(remove_all(value, "%"));
        const double total = number * lv;
        std::string shown;
        if (value.find('%') != std::string_view::npos) {
            // Percent totals carry no decimals: a step of 0.4% at level 4 makes 1.6 and reads 2%.
            shown = fixed_decimals(total, 0) + "%";
        } else {
            // The decimals follow the step, not the total, so the format stays the same from level
            // to level: a step of 1.5 at level 2 reads 3.0.
            shown = fixed_decimals(total, is_whole(number) ? 0 : 1);
        }
        return std::string(name) + "+" + shown;
    }
    constexpr std::string_view LESS = "减少";
    constexpr std::string_view SECONDS = "秒";
    const auto less = effect.find(LESS);
    if (less != std::string_view::npos && less != 0 && effect.find(SECONDS) != std::string_view::npos) {
        // The name keeps the word 减少, which already expresses the direction, so no sign is added
        // before the seconds.
        const std::string_view name = effect.substr(0, less + LESS.size());
        const double number = leading_number(remove_all(effect.substr(less + LESS.size()), SECONDS));
        return std::string(name) + fixed_decimals(number * lv, 2) + "秒";
    }
    return std::string(effect);
}

// Only the step inside （每级…） is used for the number; the first and last values around the arrow
// are ignored. The text before the arrow supplies the name, and a missing arrow, step or closing
// bracket returns the line unchanged.
std::string profession_potential_effect_value(std::string_view effect, std::int64_t level) {
    constexpr std::string_view ARROW = "→";
    constexpr std::string_view OPEN_PER = "（每级";
    constexpr std::string_view PER = "每级";
    constexpr std::string_view CLOSE = "）";
    const std::string unchanged(effect);

    const auto arrow = effect.find(ARROW);
    if (arrow == std::string_view::npos || arrow == 0 || effect.find(PER) == std::string_view::npos)
        return unchanged;
    // Searching from behind the arrow skips a bracket that belongs to the name.
    const auto open = effect.find(OPEN_PER, arrow + ARROW.size());
    if (open == std::string_view::npos) return unchanged;
    const auto per_at = open + OPEN_PER.size(); // just past "每级"
    const auto close = effect.find(CLOSE, per_at);
    if (close == std::string_view::npos) return unchanged;

    const std::string_view per = effect.substr(per_at, close - per_at);
    // The sign and unit are noted before they are stripped: "-2%" becomes 2, which at level 3
    // gives 6 and is then negated to -6.
    const bool negative = starts_with(per, "-");
    const bool percent = ends_with(per, "%");
    const bool seconds = ends_with(per, "秒");
    std::string digits(per);
    for (std::string_view token : {"+", "-", "%", "秒"})
        digits = remove_all(digits, token);
    const double number = leading_number(digits);
    double total = number * static_cast<double>(level);
    if (negative) total = -total;

    std::string name;
    constexpr std::string_view LESS = "减少";
    const auto plus = effect.find('+');
    const auto less = effect.find(LESS);
    const auto minus = effect.find('-');
    // The position must lie before the arrow, because the step in the brackets often has a sign of
    // its own. The tests run from plus to 减少 to minus, and without any of them the whole text
    // before the arrow is the name.
    if (plus != std::string_view::npos && plus != 0 && plus < arrow) {
        name = effect.substr(0, plus);
    } else if (less != std::string_view::npos && less != 0 && less < arrow) {
        name = effect.substr(0, less + LESS.size());
    } else if (minus != std::string_view::npos && minus < arrow) {
        name = effect.substr(0, minus);
    } else {
        name = effect.substr(0, arrow);
    }

    std::string value;
    if (seconds) {
        // Seconds are shown without a sign, whatever the direction of the step.
        value = fixed_decimals(std::fabs(total), 1) + "秒";
    } else if (percent) {
        value = fixed_decimals(total, is_whole(number) ? 0 : 1) + "%";
    } else {
        // Plain values choose their decimals by the total, unlike percentages: a step of 1.5 at
        // level 2 reads 3 here but 3.0% above.
        value = fixed_decimals(total, is_whole(total) ? 0 : 1);
    }
    // A negative total brings its own minus sign, so only a gain needs a plus put in.
    return negative ? name + value : name + "+" + value;
}

} // namespace sy
