/*
 * Turns codex records into what the pages show: row captions, groups of monsters and relics,
 * monster stats at a chosen level, and detail texts. Fields are mostly read with a default, so an
 * incomplete record still gives a result. For levels, tiers_of reads the scaling block,
 * _calculate_level_scaling turns it into one multiplier and _get_scaled_monster_data applies that
 * to a copy, which aura can then rate; step_test_level takes its bounds from the same tiers. The
 * functions keep no state apart from constant tables, and the two at the end pass a tab request
 * through the player record.
 */
#include "game/collection/codex_guide.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/text.h"

namespace sy::codex {

// These names are also keys: is_tab and codex_row_impl compare them by exact text. A renamed tab
// needs the same change in the branches there, or its rows fall back to the plain description.
const std::vector<std::string>& TABS() {
    static const std::vector<std::string> tabs = {"职业", "主武器", "副武器", "配饰", "护盾",  "服饰",
                                                  "怪物", "buff",   "称号",   "残响", "？？？"};
    return tabs;
}

bool is_tab(const std::string& name) {
    const auto& t = TABS();
    return std::find(t.begin(), t.end(), name) != t.end();
}

// Counts code points and not bytes, since a Chinese character takes several bytes in UTF-8. The
// dots come on top of n: 31 characters cut to 30 give 33.
std::string cut(const std::string& text, std::size_t n) {
    if (code_point_count(text) <= n) return text;
    return utf8_left(text, n) + "...";
}

std::string _wrap_text_hard(const std::string& text, std::size_t max_chars) {
    return wrap_hard(text, max_chars);
}

// What counts as obtained depends on the tab. A profession is compared with the hero's own and
// ignores got_mark, a title accepts its own got field or the mark, and the other tabs go by the
// mark alone.
RowText codex_row_impl(const std::string& tab, const json& row, const std::string& profession,
                       bool got_mark) {
    RowText r;
    const std::string name = get_text(row, "name");
    if (tab == "职业") {
        if (name == "???") {
            r.status = "隐藏职业";
            r.tone = RowText::Tone::Hidden;
        } else if (name == profession) {
            r.status = "已获得";
            r.tone = RowText::Tone::Got;
        } else {
            r.status = "未获得";
        }
    } else if (tab == "称号") {
        const bool got = get_bool(row, "got") || got_mark;
        r.status = got ? "已获得" : "未获得";
        r.tone = got ? RowText::Tone::GoldGot : RowText::Tone::Missing;
    } else {
        r.status = got_mark ? "已获得" : "未获得";
        r.tone = got_mark ? RowText::Tone::Got : RowText::Tone::Missing;
    }
    r.first = strf("%s [%s]", name.c_str(), r.status.c_str());
    std::string second;
    if (tab == "主武器")
        second =
            strf("专属：%s | 攻击：%lld", get_text(row, "owner", "通用").c_str(), ll(get_int(row, "atk", 0)));
    else if (tab == "副武器")
        second = strf("专属：%s | 攻击：%lld", get_text(row, "owner", "通用").c_str(),
                      ll(get_int(row, "attack", 0)));
    else if (tab == "护盾")
        second = strf("防御：%lld | 护盾值：%lld", ll(get_int(row, "def", 0)),
                      ll(get_int(row, "shield_value", 0)));
    else if (tab == "服饰")
        second = strf("专属：%s", get_text(row, "owner", "通用").c_str());
    else
        second = get_text(row, "desc");
    r.second = cut(second, 30);
    return r;
}

// Entries are indices into the given array, not copies, so they hold only as long as that array
// keeps its order. 其他 is shown even when empty; other groups need at least one entry.
std::vector<MonsterGroup> monster_groups(const json& monsters) {
    std::vector<MonsterGroup> groups;
    for (const char* g : MONSTER_GROUPS)
        groups.push_back({g, {}});
    if (!monsters.is_array()) return {groups.back()};
    for (std::size_t i = 0; i < monsters.size(); ++i) {
        const json& m = monsters[i];
        if (get_text(m, "name") == "???") continue;
        const std::string type = get_text(m, "type", "其他");
        std::size_t g = 4;
        for (std::size_t k = 0; k < 4; ++k)
            if (type == MONSTER_GROUPS[k]) g = k;
        groups[g].entries.push_back(i);
    }
    std::vector<MonsterGroup> shown;
    for (auto& g : groups)
        if (!g.entries.empty() || g.name == "其他") shown.push_back(std::move(g));
    return shown;
}

std::int64_t special_monster(const json& monsters) {
    if (!monsters.is_array()) return -1;
    for (std::size_t i = 0; i < monsters.size(); ++i)
        if (get_text(monsters[i], "name") == "???") return static_cast<std::int64_t>(i);
    return -1;
}

// A relic without a rarity name counts as 凡铭, while one with a name other than these two joins no
// group. Empty groups are dropped, so the result may be empty.
std::vector<RelicGroup> relic_groups(const json& relics) {
    std::vector<RelicGroup> groups = {{"天铭", {}}, {"凡铭", {}}};
    if (relics.is_array())
        for (std::size_t i = 0; i < relics.size(); ++i) {
            const std::string rn = get_text(relics[i], "rarity_name", "凡铭");
            for (auto& g : groups)
                if (g.name == rn) g.entries.push_back(i);
        }
    groups.erase(
        std::remove_if(groups.begin(), groups.end(), [](const RelicGroup& g) { return g.entries.empty(); }),
        groups.end());
    return groups;
}

bool scales(const json& monster) {
    return monster.is_object() && monster.contains("level_scaling") &&
           get_bool(get_object(monster, "level_scaling"), "enabled", false);
}

namespace {
// One span of levels, both ends included: f is added to the multiplier for each level above low,
// and cap limits the total, not the gain within the tier.
struct Tier {
    std::int64_t low, high;
    double f, cap;
};
std::vector<Tier> tiers_of(const json& scaling) {
    std::vector<Tier> out;
    for (const json& t : get_list(scaling, "tiers")) {
        const json& range = get_list(t, "level_range");
        const std::int64_t low = range.size() >= 2 ? to_int(range[0], 0) : 0;
        const std::int64_t high = range.size() >= 2 ? to_int(range[1], 100) : 100;
        out.push_back({low, high, get_real(t, "scaling_factor", 0.1), get_real(t, "max_multiplier", 3.0)});
    }
    // The multiplier is carried from one tier into the next, so they must run from low to high
    // whatever their order in the data.
    std::stable_sort(out.begin(), out.end(), [](const Tier& a, const Tier& b) { return a.low < b.low; });
    return out;
}
} // namespace

double _calculate_level_scaling(std::int64_t monster_level, const json& scaling_data) {
    if (!get_bool(scaling_data, "enabled", false)) return 1.0;
    const auto tiers = tiers_of(scaling_data);
    if (tiers.empty()) return 1.0;
    double p = get_real(scaling_data, "start_multiplier", 1.0);
    for (const Tier& t : tiers) {
        if (t.low <= monster_level && monster_level <= t.high)
            return std::min(p + double(monster_level - t.low) * t.f, t.cap);
        p = std::min(p + double(t.high - t.low) * t.f, t.cap);
    }
    return 1.0;
}

json _get_scaled_monster_data(const json& monster_data, std::int64_t target_level) {
    if (!scales(monster_data)) return monster_data;
    const double m = _calculate_level_scaling(target_level, get_object(monster_data, "level_scaling"));
    json out = monster_data;
    const std::pair<const char*, double> stats[] = {
        {"hp", 100},        {"attack", 10},     {"defense", 5},          {"shield", 0},
        {"crit_rate", 0},   {"crit_damage", 0}, {"damage_reduction", 0}, {"damage_bonus", 0},
        {"stun_chance", 0}, {"hit", 70},        {"evasion", 0}};
    // A stat missing from the record is written too, from its default: at a multiplier of 1.5 a
    // missing defense becomes 5 x 1.5 = 7.5, cut to 7. Fields outside this list stay as they were.
    for (const auto& [key, def] : stats)
        out[key] = saturate_to_int(std::trunc(get_real(monster_data, key, def) * m));
    out["level"] = target_level;
    return out;
}

// Percent stats count through the stat they act on. Life 1000, attack 100, defense 40, crit rate
// 20, crit damage 50, damage bonus 10 and reduction 5 give 1000 + 200 + 60 + 5 + 20 + 4 = 1289.
std::int64_t aura(const json& shown) {
    const double h = double(to_int(shown.value("hp", json(0)))),
                 a = double(to_int(shown.value("attack", json(0)))),
                 d = double(to_int(shown.value("defense", json(0))));
    const double cr = get_real(shown, "crit_rate", 0), cd = get_real(shown, "crit_damage", 0),
                 db = get_real(shown, "damage_bonus", 0), dr = get_real(shown, "damage_reduction", 0);
    const double v =
        h + 2 * a + 1.5 * d + (cr / 100) * a * (cd / 100) * 0.5 + (db / 100) * a * 2 + (dr / 100) * d * 2;
    return saturate_to_int(std::trunc(v));
}

// Without tiers there is no upper bound, so Max and Min leave the level alone and the steps down
// stop at 1. With tiers of 1 to 10 and 11 to 50, Plus10 from 45 stops at 50 and Minus10 from 6
// stops at 1.
std::int64_t step_test_level(std::int64_t level, LevelButton button, const json& scaling_data) {
    const auto tiers = tiers_of(scaling_data);
    if (tiers.empty()) {
        switch (button) {
        case LevelButton::Minus:
            return level > 1 ? level - 1 : level;
        case LevelButton::Plus:
            return saturating_add(level, 1);
        case LevelButton::Max:
        case LevelButton::Min:
            return level;
        case LevelButton::Minus10:
            return std::max<std::int64_t>(1, level - 10);
        case LevelButton::Plus10:
            return saturating_add(level, 10);
        }
        return level;
    }
    std::int64_t lo = tiers.front().low, hi = tiers.front().high;
    // The tiers are sorted by their low end alone, so the highest end need not be in the last one:
    // 1 to 100 comes before 20 to 50.
    for (const Tier& t : tiers) {
        lo = std::min(lo, t.low);
        hi = std::max(hi, t.high);
    }
    switch (button) {
    case LevelButton::Minus:
        return level > lo ? level - 1 : level;
    case LevelButton::Plus:
        return level < hi ? level + 1 : level;
    case LevelButton::Max:
        return hi;
    case LevelButton::Min:
        return lo;
    case LevelButton::Minus10:
        return std::max(lo, level - 10);
    case LevelButton::Plus10:
        return std::min(hi, saturating_add(level, 10));
    }
    return level;
}

// The three flat stats are rounded to whole numbers, others keep one decimal if they have a
// fraction: 12.6 shows as 13 for 攻击力 but as 12.6 for a rate.
std::string accessory_attribute_line(const json& attribute) {
    const std::string name = get_text(attribute, "name");
    const double value = get_real(attribute, "value", 0.0);
    std::string shown;
    if (name == "生命值" || name == "攻击力" || name == "防御力")
        shown = strf("%lld", ll(saturate_to_int(std::round(value))));
    else if (value != std::trunc(value))
        shown = strf("%.1f", value);
    else
        shown = strf("%lld", ll(saturate_to_int(value)));
    return strf("- %s +%s%s", name.c_str(), shown.c_str(), get_text(attribute, "unit").c_str());
}

// Defeats and escapes count together, so 12 and 5 show as 17/30. A title without a counter here
// gives an empty text.
std::string title_progress(const std::string& title, const json& player) {
    if (title == "大侠饶命") {
        const std::int64_t d = get_int(player, "total_defeats", 0), e = get_int(player, "total_escapes", 0);
        return strf("当前进度：%lld/30 (战败:%lld 逃跑:%lld)", ll(saturating_add(d, e)), ll(d), ll(e));
    }
    const std::pair<const char*, int> floors[] = {
        {"深渊行者", 50}, {"深渊领主", 100}, {"深渊主宰", 150}, {"众生之颠", 200}};
    for (const auto& [name, target] : floors)
        if (title == name)
            return strf("当前最高层级：%lld层 (目标：%d层)", ll(get_int(player, "highest_abyss_floor", 0)),
                        target);
    return "";
}

// A line appears only if its key exists. Damage is stored as a multiple of attack, so 3.5 reads as
// 350%.
std::string relic_mechanic_text(const json& mechanic) {
    std::string out;
    if (has_key(mechanic, "button_name"))
        out += strf("技能按钮: %s\n", get_text(mechanic, "button_name").c_str());
    if (has_key(mechanic, "cooldown")) out += strf("冷却时间: %.1f秒\n", get_real(mechanic, "cooldown"));
    if (has_key(mechanic, "duration")) out += strf("持续时间: %.1f秒\n", get_real(mechanic, "duration"));
    if (has_key(mechanic, "damage")) out += strf("伤害倍率: %.0f%%\n", get_real(mechanic, "damage") * 100.0);
    return out;
}

namespace {

// The lines shared by the four professions; hit, evasion and range are what differ. An edit here
// changes all four pages.
std::vector<std::string> base_lines(const char* hit, const char* evasion, const char* range) {
    return {"",
            "初始属性：",
            "· 基础生命：100点",
            "· 基础攻击：10点",
            "· 基础防御：2点",
            "· 基础伤害减免：5%",
            "· 基础伤害加成：10%",
            "· 基础暴击率：10%",
            "· 基础暴击伤害：20%",
            "· 基础速度：100",
            std::string("· 基础命中：") + hit,
            std::string("· 基础闪避：") + evasion,
            "· 基础眩晕概率：5.5%",
            "· 基础攻击速度：1.0",
            "· 基础战斗恢复：0",
            std::string("· 基础攻击范围：") + range,
            ""};
}

std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

const ProfessionDetail* profession_detail(const std::string& name) {
    // The figures are plain text and do not follow the battle code. The 200% and 3 seconds of 沙皇之鞭
    // repeat the 2.0 and 3.0 in _texas_army_skill2, so a change there needs one here. The table is
    // built on the first call and kept, so returned pointers stay valid.
    static const std::vector<ProfessionDetail> table = {
        {"锦衣卫", "assets/images/jyw_bg.jpg",
         join({"【锦衣卫】", "", "独有技能:",
               "· 【飞鱼突袭】：消耗1点诏狱令，一刺穿心，造成170%攻击力伤害，有几率眩晕敌人。冷却1秒。",
               "· "
               "【绣春连斩】：消耗6点诏狱令，连环三斩，分别造成150%、180%、210%"
               "攻击力伤害，出刀期间敌人无法行动。冷却1秒。",
               "· "
               "【鸳鸯断魂】：消耗15点诏狱令，双刀出鞘造成400%"
               "攻击力伤害；此后10秒内所有攻击化为真实伤害，但不再恢复诏狱令。长按施放则真实伤害持续5秒，且不"
               "打断诏狱令恢复。冷却1秒。",
               "", "★诏狱·令系统：",
               "· 战斗中每2.5秒恢复1点诏狱令，每次普攻再恢复0.5点；手持绣春刀时每秒额外恢复0.5点。",
               "· 上限15点，潜能「锦衣卫魂」每级提高0.7点，满级飞鱼锦绣袍再提高15点。"},
              base_lines("65%", "15%", "1.0米"))},
        {"武士", "assets/images/ws_bg.jpg",
         join({"【武士】", "", "独有技能:",
               "· "
               "【居合·一闪】：按住蓄力，松开拔刀造成200%"
               "攻击力伤害并获得1点气；蓄满3秒则无视防御，并为敌人留下风雪印记10秒。冷却15秒。",
               "· 【龙槌闪】：造成200%攻击力伤害；敌人带有风雪印记时伤害翻倍，并令其流血3秒。冷却2秒。",
               "· 【心之一方】：造成350%攻击力伤害并进入「无我」状态20秒。冷却40秒。", "  · 暴击伤害提高80%",
               "  · 普攻冷却降至0.1秒", "  · 每秒流失8%最大生命值", "", "★机制：「气」：",
               "· 居合·一闪命中后获得1点气，每点气使暴击伤害提高50%。",
               "· 气的上限为3点，满级剑豪阵羽织可提高到5点。"},
              base_lines("70%", "8%", "1.0米"))},
        {"特辖军", "assets/images/txj_bg.jpg",
         join({"【特辖军】", "", "独有技能:",
               "· 【钢铁之躯】：获得相当于防御力10倍的屏障，屏障先于护盾与生命承受伤害。冷却15秒。",
               "· 【沙皇之鞭】：造成200%攻击力伤害并撕裂敌人，3秒内每秒损失3%最大生命值。冷却6秒。",
               "· 【血色红场】：恢复50%最大生命值，造成300%攻击力伤害并展开「恐惧领域」8秒。冷却15秒。",
               "  · 怪物攻击力降低20%", "  · 自身防御力提高至1.5倍，暴击伤害提高80%",
               "  · 普攻吸血，且免疫眩晕"},
              base_lines("60%", "3%", "5.0米"))},
        {"符咒术士", "assets/images/fzss_bg.jpg",
         join({"【符咒术士】", "",
               "独有技能:", "施法依靠两种资源：「灵力」在战斗中随时间恢复，「符纸」则需在战斗之外亲手绘制。",
               "· 【定身符】：掷出定身符，造成150%攻击力伤害并短暂定住敌人。冷却10秒。",
               "· 【炎爆符】：符纸化作烈焰，造成200%攻击力伤害。冷却8秒。",
               "· 【百符缭乱·阴兵借道】：百符齐发，造成350%攻击力伤害，并借道阴兵助战。冷却30秒。", "",
               "★符纸绘制系统:", "· 在「我的符咒」中以灵力绘制符纸，绘成的符纸带入战斗使用。",
               "  绘制越精细，符纸的威力越强；", "  绘制失败的符纸会化为灰烬。",
               "· 该职业仍在开发中，暂时无法选择。"},
              base_lines("80%", "5%", "20.0米"))},
    };
    for (const auto& p : table)
        if (name == p.name) return &p;
    return nullptr;
}

} // namespace sy::codex

namespace sy {

void request_codex_tab(PlayerRecord& player, const std::string& tab) { player.set("codex_tab", tab); }

// Hands a request out once: the field is cleared before the return, so the next call finds none. A
// name that is not in TABS() gives no tab and leaves the record unchanged.
std::optional<std::string> take_codex_tab_request(PlayerRecord& player) {
    const std::string request = get_text(player, "codex_tab");
    if (request.empty() || !codex::is_tab(request)) return std::nullopt;
    player.set("codex_tab", "");
    return request;
}

} // namespace sy
