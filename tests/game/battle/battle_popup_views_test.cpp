/*
 * Checks the text rows and small view structures that the battle popups show, built from the
 * running engine by free functions such as player_attribute_rows and relic_detail_view. A test
 * fills the fixture's record, hero, monster or relic data, starts the fight, changes the state if
 * needed and then asks for the view. Expected strings are compared whole, so rounding, units,
 * order and fallback texts are part of what is fixed here.
 */
#include <gtest/gtest.h>

#include "game/battle/battle_popup_views.h"
#include "support/battle_fixture.h"

namespace sy::test {
namespace {

// A relic whose only trait is a damage-reduction modifier.
struct GuardRelic final : RelicEffectBase {
    using RelicEffectBase::RelicEffectBase;
    // A reduction of 0.5 is a fraction; the row shows it as 50.0%.
    std::optional<double> get_damage_reduction_modifier() const override { return 0.5; }
};

// Finds a row by its name plus the full-width colon, so a name that merely begins another one does
// not match. If no row matches, the result is empty and marked keeps its old value, which is why
// callers set it to false first.
std::string row_of(const std::vector<AttributeRowView>& rows, const std::string& name,
                   bool* marked = nullptr) {
    for (const AttributeRowView& r : rows)
        if (r.text.rfind(name + "：", 0) == 0) {
            if (marked) *marked = r.marked;
            return r.text;
        }
    return "";
}

// The hero's popup adds what the running fight adds, and marks the rows it changed.
TEST(BattlePopupViews, PlayerRowsShowTheFightsModifiers) {
    struct Case {
        const char* what;
        std::string profession;
        // Runs after start, because it changes the state of the started fight and reads its clock.
        std::function<void(BattleState&)> set;
        const char* row;
        const char* text;
        bool marked;
    };
    // Marking follows whether the fight changed the value. Defense 45 × 1.5 is 67.5 and shows as
    // 67, the fraction being dropped, not rounded. The 15 points of the crit buff raise 5.0% to
    // 20.0%.
    const Case cases[] = {
        {"a sheet defense keeps its whole part", "锦衣卫", [](BattleState&) {}, "防御力", "防御力：45",
         false},
        {"特辖军 in 恐惧领域: defense × 1.5", "特辖军",
         [](BattleState& s) { s._fear_realm_end_time = s._battle_timer + 5.0; }, "防御力", "防御力：67",
         true},
        {"恐惧领域 adds 80 to crit damage", "特辖军",
         [](BattleState& s) { s._fear_realm_end_time = s._battle_timer + 5.0; }, "暴击伤害",
         "暴击伤害：130.0%", true},
        {"a 武士 with 2 气", "武士", [](BattleState& s) { s.skills._special_resource_current = 2.0; },
         "暴击伤害", "暴击伤害：150.0%", true},
        {"the 柳叶飞刀袋 buff", "锦衣卫",
         [](BattleState& s) {
             s._sub_weapon_crit_buff = 15.0;
             s._sub_weapon_crit_buff_end_time = s._battle_timer + 10.0;
         },
         "暴击率", "暴击率：20.0%", true},
        {"a buff that ran out adds nothing", "锦衣卫",
         [](BattleState& s) {
             s._sub_weapon_crit_buff = 15.0;
             // An end time equal to the clock already counts as over, so the row falls back to
             // 5.0% and loses its mark.
             s._sub_weapon_crit_buff_end_time = s._battle_timer;
         },
         "暴击率", "暴击率：5.0%", false},
        {"unchanged rows keep the sheet's text", "锦衣卫", [](BattleState&) {}, "战斗恢复",
         "战斗恢复：0.0 点", false},
        {"a missing sheet text reads 0%", "锦衣卫", [](BattleState&) {}, "命中", "命中：0%", false},
    };
    for (const Case& c : cases) {
        BattleFixture f;
        f.record.set("profession", c.profession);
        f.in_reach();
        f.start();
        c.set(f.s());
        bool marked = false;
        EXPECT_EQ(row_of(player_attribute_rows(*f.engine), c.row, &marked), c.text) << c.what;
        EXPECT_EQ(marked, c.marked) << c.what;
    }
}

TEST(BattlePopupViews, PlayerRowsTakeTheRelicsModifiers) {
    BattleFixture f;
    f.relics.equipped = "guard";
    f.in_reach();
    // The factory passes the id on to the inherited constructor, so the effect is built with the
    // equipped id "guard".
    f.start([](const std::string& id, const RelicLookup& r) { return std::make_unique<GuardRelic>(id, r); });
    const auto rows = player_attribute_rows(*f.engine);
    ASSERT_EQ(rows.size(), 12u);
    bool marked = false;
    EXPECT_EQ(row_of(rows, "伤害减免", &marked), "伤害减免：50.0%");
    EXPECT_TRUE(marked);
    // A modifier marks only the row it affects; attack keeps the sheet's value and stays unmarked.
    EXPECT_EQ(row_of(rows, "攻击力", &marked), "攻击力：100");
    EXPECT_FALSE(marked);
    // The hero's life row uses the displayed value, unlike the monster's row, which reads the true
    // one.
    EXPECT_EQ(rows[0].text, strf("生命值：%.0f/%.0f", f.s()._player_hp, f.s()._player_max_hp));
}

TEST(BattlePopupViews, AuraOfTheSheet) {
    BattleFixture f;
    f.in_reach();
    f.start();
    // The sum is 1267.5, and the half is dropped.
    EXPECT_EQ(f.engine->_calculate_player_aura(), 1267); // 1000 + 200 + 1.5 × 45
}

TEST(BattlePopupViews, ManualLineBreakCountsCharacters) {
    // Empty text gives no lines at all, not one empty line.
    EXPECT_TRUE(_manual_line_break("", 28).empty());
    // Two spaces, three characters and a colon make 6, and 54 more make 60, which splits into 28,
    // 28 and 4. These characters take three bytes each in UTF-8, so a count by bytes would break
    // far too early and could cut one apart.
    const std::string sixty = "  技能一：" + std::string() + [] {
        std::string s;
        for (int i = 0; i < 54; ++i)
            s += "刀";
        return s;
    }();
    const auto lines = _manual_line_break(sixty, 28);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(code_point_count(lines[0]), 28u);
    EXPECT_EQ(code_point_count(lines[1]), 28u);
    EXPECT_EQ(code_point_count(lines[2]), 4u);
}

TEST(BattlePopupViews, MonsterViewUsesTheTrueLifeAndItsTexts) {
    BattleFixture f;
    f.monsters.table["山贼"]["skill1"] = "连斩：挥刀三次";
    f.in_reach();
    f.start();
    // No step runs after this, so the displayed life has not begun to ease towards 321. The row
    // can show 321 only by reading the target value.
    f.s()._target_monster_hp = 321.0;
    const MonsterAttributeView v = monster_attribute_view(*f.engine);
    ASSERT_EQ(v.rows.size(), 9u);
    EXPECT_EQ(v.rows[0], strf("生命值：321/%.0f", f.s()._monster_max_hp));
    EXPECT_EQ(v.rows[5], "命中：80.0%");
    ASSERT_TRUE(v.has_monster);
    // Only skill1 was given, so one line appears, indented and with its label. With no mechanism
    // text the view supplies a fallback line.
    EXPECT_EQ(v.skill_lines, std::vector<std::string>{"  技能一：连斩：挥刀三次"});
    EXPECT_EQ(v.mechanism_lines, std::vector<std::string>{"无特殊机制"});
}

// ---- equipment and relic details ---------------------------------------------------------

std::vector<std::string> texts(const std::vector<DetailRowView>& rows) {
    std::vector<std::string> out;
    for (const DetailRowView& r : rows)
        out.push_back(r.text);
    return out;
}

TEST(BattlePopupViews, EquipmentRowsFollowTheRecord) {
    BattleFixture f;
    // The weapon carries both atk and attack, and both effect and special. The keys are not
    // merged: each yields its own row, and the two effects each get their own heading.
    f.hero.equipment = {
        {"zhuwuqi",
         {{"main_weapons",
           {{{"name", "双刃"},
             {"atk", 10},
             {"attack", 12},
             {"durability", 100},
             {"effect", "甲"},
             {"special", "乙"}}}}}},
        {"fushi",
         {{"clothing",
           {{{"name", "布衣"}, {"durability", 80}, {"attrs", {{"life", 50}, {"damage_add", 3}}}}}}}},
        {"fuwuqi", {{"sub_weapons", {{{"name", "袖箭"}, {"effect", "破甲"}}}}}}};
    // A stored 0 is a real value and differs from a missing entry: 双刃 reads 0/100 and its row is
    // marked Bad, while 布衣 without an entry reads a full 80/80.
    f.record.set("equipment_durability", {{"双刃", 0}});
    f.in_reach();
    f.start();
    const auto weapon = equipment_detail_rows(*f.engine, "主武器", "双刃");
    EXPECT_EQ(texts(weapon),
              (std::vector<std::string>{"双刃", "类型：主武器", "耐久：0/100", "攻击力：10", "攻击力：12",
                                        "专属效果：", "甲", "专属效果：", "乙"}));
    EXPECT_EQ(weapon[2].kind, DetailRowKind::Bad);
    // Clothing never enhanced counts as level 1; a full durability when no entry is kept.
    EXPECT_EQ(texts(equipment_detail_rows(*f.engine, "服饰", "布衣")),
              (std::vector<std::string>{"布衣", "类型：服饰", "强化等级：1", "耐久：80/80", "属性加成：",
                                        "生命值+50", "伤害加成+3%"}));
    // This item has no durability in its data, so the row is left out instead of showing a zero.
    EXPECT_EQ(texts(equipment_detail_rows(*f.engine, "副武器", "袖箭")),
              (std::vector<std::string>{"袖箭", "类型：副武器", "效果：", "破甲"}));
    // An item without a record shows its name and slot alone.
    EXPECT_EQ(texts(equipment_detail_rows(*f.engine, "护盾", "无名盾")),
              (std::vector<std::string>{"无名盾", "类型：护盾"}));
}

TEST(BattlePopupViews, RelicDetailShowsTheStoredMechanic) {
    BattleFixture f;
    // The first relic has no rarity and no profession, which gives the four-star text and 通用. Its
    // 30-character description breaks after 22, leaving 8. In the mechanic, 30 becomes 30.0
    // seconds and the multiplier 1.5 becomes 150%.
    f.relics.catalogue = {{"a",
                           {{"name", "月心"},
                            {"description", std::string(30, 'x')},
                            {"mechanic", {{"cooldown", 30}, {"damage", 1.5}}}}},
                          {"b", {{"name", "日冕"}, {"rarity", 5}}}};
    f.in_reach();
    f.start();
    const RelicDetailView a = relic_detail_view(*f.engine, "a");
    ASSERT_TRUE(a.found);
    EXPECT_FALSE(a.five_star);
    EXPECT_EQ(a.rarity_text, "【四星】");
    EXPECT_EQ(a.profession_line, "专属职业: 通用");
    EXPECT_EQ(a.description, std::string(22, 'x') + "\n" + std::string(8, 'x'));
    EXPECT_TRUE(a.has_mechanic);
    EXPECT_EQ(a.mechanic_text, "冷却时间: 30.0秒\n伤害倍率: 150%\n");
    const RelicDetailView b = relic_detail_view(*f.engine, "b");
    EXPECT_TRUE(b.five_star);
    EXPECT_EQ(b.rarity_text, "【五星】");
    EXPECT_FALSE(b.has_mechanic);
    // An unknown id gives a view with found unset, so callers must check that before using the
    // rest.
    EXPECT_FALSE(relic_detail_view(*f.engine, "missing").found);
}

// The dispatcher's popup comes with its buttons; the whip is not offered after 鸠鸠.
TEST(BattlePopupViews, WhipOfferAndTheLayoutContract) {
    BattleFixture f;
    f.in_reach();
    f.start();
    // Raising the flag is enough: the buttons are worked out when the snapshot is taken, so a new
    // snapshot is needed after the source changes below.
    f.s().popups._show_no_drop_popup = true;
    BattleSnapshot snap = f.engine->snapshot();
    ASSERT_EQ(snap.popup_buttons.size(), 2u);
    EXPECT_EQ(snap.popup_buttons[1].button, PopupButton::WhipBody);
    // These positions are fixed values that a change of layout must keep or update here.
    EXPECT_EQ(snap.layout.log_top, 230);
    EXPECT_EQ(snap.layout.relic_slot_top, 655);
    EXPECT_EQ(snap.layout.parry_top, 560);
    f.s()._battle_source = "bounty";
    // With the source set to "bounty" the whip button is left out and one button remains.
    EXPECT_EQ(f.engine->snapshot().popup_buttons.size(), 1u);
}

} // namespace
} // namespace sy::test
