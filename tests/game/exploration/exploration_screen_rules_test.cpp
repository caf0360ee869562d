// The rules the exploration screen draws from: carried health, difficulty unlocks, zone
// pages, the elite bar, the weather ambience and the texts of the hero panel's popups.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/exploration/exploration_screen_rules.h"

namespace sy {
namespace {

// Two rows on purpose: 木盾 has the given value, while 铁盾 has no shield_value and exercises the
// fallback.
json shields(double value) {
    return {{"hudun", {{"shields", {{{"name", "木盾"}, {"shield_value", value}}, {{"name", "铁盾"}}}}}}};
}

// The slot holds a list of names, here with a single entry.
json wearing_shield(const char* name) { return {{"equipment", {{"equipped", {{"护盾", {name}}}}}}}; }

// Follows the carried values through a first visit, a rebuild with new maxima and a reset. Health
// keeps its share of the maximum, while a shield whose maximum changes is refilled and not
// rescaled.
TEST(CarriedHealth, FirstVisitStartsFullAndReconcilesEachRebuild) {
    PlayerRecord p;
    init_carried_health(p, 200.0);
    EXPECT_DOUBLE_EQ(get_real(p, CARRIED_HP), 200.0);
    EXPECT_DOUBLE_EQ(get_real(p, CARRIED_MAX_SHIELD), 0.0);
    // A second opening leaves the carried values alone.
    p.set(CARRIED_HP, 50.0);
    // The second call gets the same maximum but must not refill: opening the screen again would
    // otherwise heal the hero for free.
    init_carried_health(p, 200.0);
    EXPECT_DOUBLE_EQ(get_real(p, CARRIED_HP), 50.0);

    struct Case {
        const char* what;
        // -1 stands for a value that was reset. A saved max_hp of 0 gives no share to work from,
        // so 150 is kept as it is and then cut to the new maximum of 100.
        json saved; // hp, max_hp, shield, max_shield
        double new_max_hp, new_max_shield;
        // For the level-up, 100 / 200 * 220 = 110. For the other shield, scaling would give 30 /
        // 200 * 100 = 15, but the expected value is a full 100.
        CarriedHealth expect;
    } cases[] = {
        {"reset keys start full", {-1.0, -1.0, -1.0, -1.0}, 200, 200, {200, 200, 200, 200}},
        {"same maxima keep what is carried", {120.0, 200.0, 30.0, 200.0}, 200, 200, {120, 200, 30, 200}},
        {"a level-up keeps the share", {100.0, 200.0, 0.0, 0.0}, 220, 0, {110, 220, 0, 0}},
        {"another shield refills", {100.0, 200.0, 30.0, 200.0}, 200, 100, {100, 200, 100, 100}},
        {"taking the shield off empties it", {100.0, 200.0, 30.0, 200.0}, 200, 0, {100, 200, 0, 0}},
        {"zero health stays zero", {0.0, 200.0, 0.0, 0.0}, 200, 0, {0, 200, 0, 0}},
        {"carried above the new maximum is cut", {150.0, 0.0, 0.0, 0.0}, 100, 0, {100, 100, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh record per case, as reconciling writes its result back and would otherwise feed
        // one case into the next.
        PlayerRecord rec(json{{CARRIED_HP, c.saved[0]},
                              {CARRIED_MAX_HP, c.saved[1]},
                              {CARRIED_SHIELD, c.saved[2]},
                              {CARRIED_MAX_SHIELD, c.saved[3]}});
        const CarriedHealth got = reconcile_carried_health(rec, c.new_max_hp, c.new_max_shield);
        EXPECT_DOUBLE_EQ(got.hp, c.expect.hp);
        EXPECT_DOUBLE_EQ(got.max_hp, c.expect.max_hp);
        EXPECT_DOUBLE_EQ(got.shield, c.expect.shield);
        EXPECT_DOUBLE_EQ(got.max_shield, c.expect.max_shield);
        // All four keys are written back.
        EXPECT_DOUBLE_EQ(get_real(rec, CARRIED_HP), got.hp);
        EXPECT_DOUBLE_EQ(get_real(rec, CARRIED_MAX_SHIELD), got.max_shield);
    }
    // -1 and not 0, because 0 is a real state: a hero at zero health stays there, while -1 makes
    // the next reconcile start full.
    reset_carried_health(p);
    for (const char* k : {CARRIED_HP, CARRIED_MAX_HP, CARRIED_SHIELD, CARRIED_MAX_SHIELD})
        EXPECT_DOUBLE_EQ(get_real(p, k), -1.0) << k;
}

// An empty record and the name 无 both mean that no shield is worn and give 0. Any other name
// counts as a shield, even when the table does not know it.
TEST(CarriedHealth, WornShieldSetsTheMaximumShield) {
    EXPECT_DOUBLE_EQ(worn_shield_maximum(json::object(), shields(200)), 0.0);
    EXPECT_DOUBLE_EQ(worn_shield_maximum(wearing_shield("无"), shields(200)), 0.0);
    EXPECT_DOUBLE_EQ(worn_shield_maximum(wearing_shield("木盾"), shields(200)), 200.0);
    // A row without shield_value, or no row at all, counts as 100.
    EXPECT_DOUBLE_EQ(worn_shield_maximum(wearing_shield("铁盾"), shields(200)), 100.0);
    // The name is in no row, yet the result is 100 and not 0, so an unknown shield still protects.
    EXPECT_DOUBLE_EQ(worn_shield_maximum(wearing_shield("天外盾"), shields(200)), 100.0);
}

// The floors 30, 60 and 100 are inclusive: 29 opens nothing new and 30 opens hard. Lower
// difficulties stay open as higher ones are added, and normal needs no floor. A floor stored as
// text counts as no progress.
TEST(Difficulties, BestAbyssFloorOpensThem) {
    const struct {
        json player;
        std::set<std::string> open;
    } cases[] = {
        {json::object(), {"normal"}},
        {{{"abyss_progress", {{"max_floor_ever", 29}}}}, {"normal"}},
        {{{"abyss_progress", {{"max_floor_ever", 30}}}}, {"normal", "hard"}},
        {{{"abyss_progress", {{"max_floor_ever", 60}}}}, {"normal", "hard", "nightmare"}},
        {{{"abyss_progress", {{"max_floor_ever", 100}}}}, {"normal", "hard", "nightmare", "hell"}},
        {{{"abyss_progress", {{"max_floor_ever", "abc"}}}}, {"normal"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unlocked_difficulties(c.player), c.open) << c.player.dump();
    EXPECT_EQ(difficulty_unlock_hint("hard"), "通关深渊30层解锁");
    EXPECT_EQ(difficulty_unlock_hint("nightmare"), "通关深渊60层解锁");
    EXPECT_EQ(difficulty_unlock_hint("hell"), "通关深渊100层解锁");
    // normal has no condition to name, so it gets the same text as an unknown id.
    EXPECT_EQ(difficulty_unlock_hint("normal"), "未知解锁条件");
    EXPECT_EQ(difficulty_unlock_hint("odd"), "未知解锁条件");
    // The flag says whether the difficulty is open; only a closed one gets the lock prefix.
    EXPECT_EQ(difficulty_label("hard", false), "[锁]困难");
    EXPECT_EQ(difficulty_label("hell", true), "地狱");
}

// Goes from zone name to page to buttons, as one step, and keeps the order in which the buttons
// appear.
std::vector<std::string> labels(const std::string& zone) {
    std::vector<std::string> out;
    for (const ZoneButton& b : zone_page_buttons(zone_page(zone)))
        out.push_back(b.label);
    return out;
}

TEST(ZonePages, EachZoneGetsItsPageAndButtons) {
    using V = std::vector<std::string>;
    // The extra parentheses keep the macro from splitting the list at its commas. The same holds
    // for the other lists compared this way.
    EXPECT_EQ(labels("霜雨城"), (V{"铁匠铺", "典当行", "江湖悬赏", "我的商铺", "灵异商人", "回家"}));
    EXPECT_EQ(labels("落霞洞"), (V{"进入落霞洞", "回家"}));
    EXPECT_EQ(labels("烟花村"), (V{"闲逛", "种植", "回家", "继续旅途"}));
    // The last two are an unknown name and an empty one. Both fall back to the exploring page, so
    // there is always a way home.
    for (const char* z : {"玫瑰山", "落阳山", "落阳山路", "路A", "无名之地", ""}) {
        EXPECT_EQ(zone_page(z).kind, ZonePageKind::Explore) << z;
        EXPECT_EQ(labels(z), (V{"探索", "回家"})) << z;
    }
    for (const char* shop : {"blacksmith", "pawnshop", "bounty", "my_shop", "supernatural_merchant"})
        EXPECT_TRUE(is_city_shop(shop)) << shop;
    // home and main_game are button targets of another kind and must not be handled as shops.
    EXPECT_FALSE(is_city_shop("home"));
    EXPECT_FALSE(is_city_shop("main_game"));
}

// The track shows misses / 15 as a percentage with the fraction cut off: 7 / 15 is 46.67 and reads
// 46%. The colour follows the same share, with yellow seen from 53% and orange from 80%. At 15 the
// text and the red fill replace the percentage.
TEST(EliteBar, FollowsTheMissesWithTheDefaults) {
    const struct {
        // The first line mentions the accumulated count only when it is above 0. Past the
        // guarantee the count goes on growing, as in the row with 22, while the shown chance stays
        // at 30%.
        std::int64_t misses;
        const char* chance_line;
        const char* track;
        EliteFill fill;
    } rows[] = {
        {0, "当前概率: 5%", "0%", EliteFill::Blue},
        {1, "当前概率: 7% (累积+1)", "6%", EliteFill::Blue},
        {7, "当前概率: 19% (累积+7)", "46%", EliteFill::Blue},
        {8, "当前概率: 21% (累积+8)", "53%", EliteFill::Yellow},
        {12, "当前概率: 29% (累积+12)", "80%", EliteFill::Orange},
        {13, "当前概率: 30% (累积+13)", "86%", EliteFill::Orange},
        {14, "当前概率: 30% (累积+14)", "93%", EliteFill::Orange},
        {15, "当前概率: 30% (累积+15)", "必定触发！", EliteFill::Red},
        {22, "当前概率: 30% (累积+22)", "必定触发！", EliteFill::Red},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.misses);
        // The bar takes the chance as given, so the default formula is repeated here. Sums such as
        // 0.05 + 0.24 are not exact in binary, so the percentage text has to be rounded and not
        // cut.
        const double chance = std::min(0.05 + 0.02 * double(r.misses), 0.3);
        const EliteBar bar = elite_bar(r.misses, chance, 15);
        EXPECT_EQ(bar.chance_line, r.chance_line);
        EXPECT_EQ(bar.track_text, r.track);
        EXPECT_EQ(bar.fill, r.fill);
        // 22 / 15 would be about 1.47 and overrun the track, so progress is clamped.
        EXPECT_LE(bar.progress, 1.0);
    }
    // Nothing to wait for: reached at once.
    EXPECT_EQ(elite_bar(0, 0.05, 0).track_text, "必定触发！");
    // A guarantee of 0 or less is already met with no misses, so it must not reach the division of
    // misses by the guarantee.
    EXPECT_EQ(elite_bar(0, 0.05, -3).fill, EliteFill::Red);
}

// The two settings lists are read by the same index, one entry per kind of weather. 大风 uses index
// 3, which is why it plays at 0.25.
TEST(WeatherAmbience, PicksTheWeathersSwitchAndVolume) {
    // Just one switch is off, at index 2, and just two volumes differ from 1.0, so reading a
    // neighbouring entry would show up in the results.
    json p = json{{"current_weather", "大风"},
                  {"settings_data",
                   {{"weather_audio_enabled", {true, true, false, true, true}},
                    {"weather_audio_volume", {1.0, 1.0, 0.5, 0.25, 1.0}}}}};
    WeatherAudioChoice c = exploration_weather_audio(p);
    EXPECT_TRUE(c.play);
    EXPECT_TRUE(c.has_ambience);
    EXPECT_DOUBLE_EQ(c.volume, 0.25);
    // 萤火虫之夜 follows 晴天's switch, and has no sound of its own here.
    p["current_weather"] = "萤火虫之夜";
    c = exploration_weather_audio(p);
    // Its switch is the one turned off above, so play is false. has_ambience is a separate answer
    // and is false because this weather has no sound here.
    EXPECT_EQ(exploration_weather_audio_index("萤火虫之夜"), 2u);
    EXPECT_FALSE(c.play);
    EXPECT_FALSE(c.has_ambience);
    // No settings: every switch on at full volume; no weather: 晴天.
    c = exploration_weather_audio(json::object());
    EXPECT_EQ(c.weather, "晴天");
    EXPECT_TRUE(c.play);
    EXPECT_DOUBLE_EQ(c.volume, 1.0);
}

// Covers the small text helpers of the hero panel: names for accessory ids, line wrapping and
// rounding of attribute values.
TEST(PanelTexts, AccessoryNamesWrapAndValues) {
    const json p = json{{"accessories", {{{"id", "acc_10001"}, {"name", "青玉佩"}}, {{"id", "acc_10002"}}}}};
    EXPECT_EQ(accessory_display_name(p, "acc_10001"), "青玉佩");
    EXPECT_EQ(accessory_display_name(p, "acc_10002"), "acc_10002"); // no name
    EXPECT_EQ(accessory_display_name(p, "acc_99999"), "acc_99999"); // no record
    EXPECT_EQ(accessory_display_name(p, "古铜戒"), "古铜戒");       // not an id
    // Both 无 and an empty string mark a free slot, so only acc_1 counts.
    EXPECT_EQ(worn_count({"无", "acc_1", ""}), 1u);

    std::string forty_five;
    for (int i = 0; i < 45; ++i)
        forty_five += "字";
    // The limit counts characters and not bytes. Each of these characters takes 3 bytes in UTF-8,
    // so 45 characters become lines of 22, 22 and 1, or 66, 66 and 3 bytes.
    const std::string wrapped = wrap_text_hard(forty_five, 22);
    const auto first = wrapped.find('\n'), second = wrapped.find('\n', first + 1);
    EXPECT_EQ(first, 22u * 3);
    EXPECT_EQ(second - first - 1, 22u * 3);
    EXPECT_EQ(wrapped.size() - second - 1, 3u); // one character left
    // A line break in the text restarts the count. The first line is exactly 3 long and gets no
    // second break, while the next has 4 and is split after the third.
    EXPECT_EQ(wrap_text_hard("一二三\n四五六七", 3), "一二三\n四五六\n七");

    const struct {
        const char* name;
        double value;
        // 暴击率 and 闪避 show one decimal, the others are rounded to whole numbers, with halves going
        // away from zero: 2.5 gives 3 and -2.5 gives -3. The test for a whole value comes before
        // rounding, so 4.0 reads 4 but 3.04 reads 3.0.
        const char* text;
    } values[] = {{"攻击力", 12.6, "13"}, {"暴击率", 3.46, "3.5"}, {"闪避", 3.04, "3.0"},
                  {"生命值", 50.0, "50"}, {"防御力", 2.5, "3"},    {"生命值", -2.5, "-3"},
                  {"闪避", 4.0, "4"}};
    for (const auto& v : values)
        EXPECT_EQ(accessory_value_text(v.name, v.value), v.text) << v.name << v.value;
}

// Drops the spacer lines, so the expected lists hold only visible text and do not depend on the
// layout gaps.
std::vector<std::string> texts(const std::vector<DetailLine>& lines) {
    std::vector<std::string> out;
    for (const DetailLine& l : lines)
        if (l.kind != DetailLineKind::Space) out.push_back(l.text);
    return out;
}

// Finds the first line that starts with the prefix, or null if there is none. The pointer goes
// into the given vector and is valid only until that vector is assigned again.
const DetailLine* line_with(const std::vector<DetailLine>& lines, const std::string& prefix) {
    for (const DetailLine& l : lines)
        if (l.text.rfind(prefix, 0) == 0) return &l;
    return nullptr;
}

// A gauge takes its maximum from the data record and its current value from the player's map. The
// map alone never produces a line, and an absent map entry means the item is full.
TEST(EquipmentDetail, GaugesFollowTheDataRecordAndTheMaps) {
    const json data = {
        {"zhuwuqi",
         {{"main_weapons", {{{"name", "长刀"}, {"durability", 80}, {"sturdy_value", 40}, {"atk", 12.7}}}}}},
        {"fuwuqi", {{"sub_weapons", {{{"name", "飞镖"}, {"durability", 30}, {"sturdy_value", 9}}}}}},
        {"hudun",
         {{"shields",
           {{{"name", "木盾"}, {"durability", 50}, {"sturdy_value", 20}, {"attrs", {{"odd", 1}}}}}}}},
        {"fushi", {{"clothing", {{{"name", "布衣"}}}}}}};
    // 木盾 has an entry of 0, which must be read as worn out and not as absent. 布衣 has an entry
    // although its data record has no durability.
    json p = json{{"equipment_sturdy", {{"木盾", 0}}}, {"equipment_durability", {{"布衣", 5}}}};

    auto lines = equipment_detail_lines(data, json::object(), p, "主武器", "长刀");
    // Fatal, because the next lines dereference the same search result.
    ASSERT_NE(line_with(lines, "耐久"), nullptr);
    EXPECT_EQ(line_with(lines, "耐久")->text, "耐久：80/80"); // no entry: full
    EXPECT_EQ(line_with(lines, "耐久")->kind, DetailLineKind::Good);
    // Equipment values are cut and not rounded: 12.7 shows as 12, unlike the accessory values,
    // where 12.6 shows as 13.
    EXPECT_EQ(line_with(lines, "攻击力")->text, "攻击力：12");

    lines = equipment_detail_lines(data, json::object(), p, "护盾", "木盾");
    EXPECT_EQ(line_with(lines, "坚固")->text, "坚固：0/20");
    EXPECT_EQ(line_with(lines, "坚固")->kind, DetailLineKind::Bad);
    // attrs with only an unknown key: the heading and nothing under it.
    const auto t = texts(lines);
    const auto h = std::find(t.begin(), t.end(), "属性加成：");
    ASSERT_NE(h, t.end());
    // The heading is the last line, so the unknown key was dropped without leaving an empty or raw
    // entry.
    EXPECT_EQ(h + 1, t.end());

    lines = equipment_detail_lines(data, json::object(), p, "副武器", "飞镖");
    EXPECT_NE(line_with(lines, "耐久"), nullptr);
    // The record has a sturdy_value of 9, but this slot shows no such gauge.
    EXPECT_EQ(line_with(lines, "坚固"), nullptr);

    // No durability in the data record: no line, whatever the map holds.
    lines = equipment_detail_lines(data, json::object(), p, "服饰", "布衣");
    EXPECT_EQ(line_with(lines, "耐久"), nullptr);

    // No record at all: the name and the type.
    lines = equipment_detail_lines(data, json::object(), p, "主武器", "无名剑");
    EXPECT_EQ(texts(lines), (std::vector<std::string>{"无名剑", "类型：主武器"}));

    // The codex row describes; the data record keeps the gauges.
    const json codex = {{"name", "长刀"}, {"atk", 99}, {"desc", "百炼长刀。"}, {"level", "成长"}};
    lines = equipment_detail_lines(data, codex, p, "主武器", "长刀");
    EXPECT_EQ(line_with(lines, "攻击力")->text, "攻击力：99");
    EXPECT_EQ(line_with(lines, "耐久")->text, "耐久：80/80");
    EXPECT_NE(line_with(lines, "等级：成长"), nullptr);
    EXPECT_NE(line_with(lines, "描述："), nullptr);
}

// The values come from the player's own accessory entry, as both the data and the codex passed in
// are empty.
TEST(EquipmentDetail, AccessoryShowsItsOwnCopyAndOneDescription) {
    const json p = json{{"accessories",
                         {{{"id", "acc_10001"},
                           {"name", "青玉佩"},
                           {"level", 3},
                           {"desc", "温润如玉。"},
                           {"attributes",
                            {{{"name", "攻击力"}, {"value", 12.6}},
                             {{"name", "暴击率"}, {"value", 3.46}, {"unit", "%"}},
                             {{"name", "闪避"}, {"value", 3.04}},
                             {{"name", "生命值"}, {"value", 50.0}}}}}}}};
    auto lines = equipment_detail_lines(json::object(), json::object(), p, "饰品", "acc_10001");
    const auto t = texts(lines);
    const std::vector<std::string> want = {"青玉佩",       "类型：饰品",   "等级：3",        "配饰等级：3",
                                           "当前属性：",   "- 攻击力 +13", "- 暴击率 +3.5%", "- 闪避 +3.0",
                                           "- 生命值 +50", "介绍：",       "温润如玉。"};
    // Compares the whole list, so the order counts too. The level appears twice, once as the
    // general line and once as the accessory's own, and the unit is added only where the attribute
    // has one.
    EXPECT_EQ(t, want);
    // The text appears under 介绍 alone; a second heading would show the same description twice.
    EXPECT_EQ(line_with(lines, "描述："), nullptr);

    // An id the player does not own has no name to show, so the id itself is the title and a
    // notice takes the place of the attributes.
    lines = equipment_detail_lines(json::object(), json::object(), p, "饰品", "acc_424242");
    EXPECT_EQ(texts(lines), (std::vector<std::string>{"acc_424242", "类型：饰品", "（你还未拥有此配饰）"}));
}

} // namespace
} // namespace sy
