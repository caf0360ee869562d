/*
 * Pins the training rules: what technique and potential levels cost, how a record is set up and
 * raised, what the one-click walks buy, and how the current gain is worded. Techniques are paid
 * from fight_qi and potentials from fame, with levels kept in two maps of the player record,
 * body_techniques and profession_potentials. The cost tests fix the numbers that the later purses
 * are built from, so a changed base cost moves the expected walks too. Most tests work on a bare
 * PlayerRecord and a CaptureLog; the title check needs a started TestGame. The last tests tie the
 * displayed texts to the gains computed from the same effect strings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/progression/potentials_and_techniques.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

// Dereferences the lookup unchecked, so the name must be one the table holds; a misspelt name here
// breaks the test run instead of failing an expectation.
const BodyTechniqueRow& tech(const char* name) { return *find_body_technique(name); }
const ProfessionPotentialRow& pot(const char* name) { return *find_profession_potential(name); }

// ---- cost rules -------------------------------------------------------------------------

TEST(TrainingCost, TechniqueStepsAndTotals) {
    // The cost grows by a fixed 30 per level already held: 50 + 30 x 3 = 140 for the raise from 3
    // to 4. The five steps add up to the 550 expected for this row below.
    const std::vector<std::int64_t> steps = {50, 80, 110, 140, 170};
    for (std::int64_t l = 0; l < 5; ++l)
        EXPECT_EQ(body_technique_step_cost(tech("金钢拳"), l), steps[l]) << l;
    // The popup shows the rule's value at the maximum as well.
    EXPECT_EQ(body_technique_step_cost(tech("金钢拳"), 5), 200);

    // Full price from level 0 to the maximum. These sums are also the prices the one-click walk
    // compares with the purse.
    const struct {
        const char* name;
        std::int64_t to_max;
    } totals[] = {{"金钢拳", 550},     {"破风掌", 475}, {"震天脚", 650},   {"疾风步", 400},
                  {"幻影分身术", 750}, {"轻云步", 575}, {"铁布衫", 500},   {"金钟罩", 675},
                  {"铜墙铁壁", 600},   {"铁砂掌", 575}, {"连环腿法", 500}, {"霸王拳", 825},
                  {"内功心法", 425},   {"生机诀", 600}, {"复原术", 750}};
    std::int64_t all = 0;
    for (const auto& t : totals) {
        EXPECT_EQ(body_technique_cost_to_max(tech(t.name), 0), t.to_max) << t.name;
        all += body_technique_cost_to_max(tech(t.name), 0);
    }
    // The sum of all fifteen rows, which the technique walk below uses as the purse that buys
    // everything and ends at 0.
    EXPECT_EQ(all, 8850);
    // The cost to the maximum starts at the level already held: from level 3 the raises to 4 and 5
    // remain, 140 + 170 = 310. At the maximum nothing remains, so the next line expects 0 even
    // though the step cost there is still 200.
    EXPECT_EQ(body_technique_cost_to_max(tech("金钢拳"), 3), 140 + 170);
    EXPECT_EQ(body_technique_cost_to_max(tech("金钢拳"), 5), 0);
}

TEST(TrainingCost, PotentialStepsHalveDownOnOddBases) {
    // A step is base x (level + 2) / 2 with the half dropped. With base 45, level 1 gives 67.5,
    // paid as 67, and level 9 gives 247.5, paid as 247.
    const std::vector<std::int64_t> steps = {45, 67, 90, 112, 135, 157, 180, 202, 225, 247};
    for (std::int64_t l = 0; l < 10; ++l) {
        EXPECT_EQ(profession_potential_step_cost(pot("审讯拷问"), l), steps[l]) << l;
    }
    EXPECT_EQ(profession_potential_step_cost(pot("锦衣内功"), 10), 360); // 6 x base at the maximum

    // Rounding happens per step, not on the sum. For 审讯拷问 the unrounded total would be 1462.5, but
    // five of its ten steps lose a half, which gives 1460. An even base such as 60 loses nothing
    // and gives 1950.
    const struct {
        const char* name;
        std::int64_t to_max;
    } totals[] = {{"锦衣内功", 1950}, {"官威震慑", 1785}, {"密探身法", 1625},   {"审讯拷问", 1460},
                  {"锦衣卫魂", 2600}, {"剑道心法", 2110}, {"武士道精神", 1950}, {"居合斩法", 2275},
                  {"流水剑势", 1785}, {"无我无相", 2760}, {"军用体能", 1785},   {"军阵战术", 1625},
                  {"军事器械", 1950}, {"统帅气质", 1460}, {"不灭战魂", 2435},   {"符咒修炼", 1625},
                  {"符文学派", 1785}, {"元素掌控", 1950}, {"符咒连锁", 1625},   {"咒术奥义", 2600}};
    for (const auto& t : totals)
        EXPECT_EQ(profession_potential_cost_to_max(pot(t.name), 0), t.to_max) << t.name;
    EXPECT_EQ(profession_potential_cost_to_max(pot("审讯拷问"), 8), 225 + 247);
}

TEST(TrainingCost, GroupsCoverEveryRowOnce) {
    std::vector<std::string> techs;
    for (const auto& c : BODY_TECHNIQUE_CATEGORIES) {
        for (const char* n : c.techniques) {
            // ASSERT rather than EXPECT, because the next line dereferences the same lookup and
            // must not be reached with a null pointer.
            ASSERT_NE(find_body_technique(n), nullptr) << n;
            EXPECT_EQ(std::string(find_body_technique(n)->category), c.name) << n;
            techs.emplace_back(n);
        }
    }
    // Every listed name was found in the table above; equal counts then show that no row was left
    // out of the categories.
    EXPECT_EQ(techs.size(), BODY_TECHNIQUES.size());
    std::vector<std::string> pots;
    for (const auto& g : PROFESSION_POTENTIAL_CATEGORIES) {
        for (const char* n : g.categories) {
            ASSERT_NE(find_profession_potential(n), nullptr) << n;
            EXPECT_EQ(std::string(find_profession_potential(n)->profession), g.profession) << n;
            pots.emplace_back(n);
        }
    }
    // std::unique drops adjacent duplicates only, so the names are sorted first. Getting end()
    // back means that no name is listed twice, and with the equal size below every row is covered
    // once.
    std::sort(pots.begin(), pots.end());
    EXPECT_EQ(std::unique(pots.begin(), pots.end()), pots.end());
    EXPECT_EQ(pots.size(), PROFESSION_POTENTIALS.size());
    // A profession without a group yields null, which is the case where the one-click potential
    // walk does not run.
    EXPECT_EQ(find_potential_group(""), nullptr);
    EXPECT_EQ(find_potential_group("游侠"), nullptr);
}

// ---- record set-up and single raises --------------------------------------------------------

TEST(TrainingRecord, InitAddsMissingRowsAndKeepsLevels) {
    CaptureLog log;
    PlayerRecord p;
    init_body_techniques(p, log);
    init_profession_potentials(p, log);
    // Starting from an empty record, both maps are created and filled with every row at level 0.
    EXPECT_EQ(p["body_techniques"].size(), 15u);
    EXPECT_EQ(p["profession_potentials"].size(), 20u); // every profession's rows
    EXPECT_EQ(p["profession_potentials"]["咒术奥义"], 0);

    // Levels already stored survive the set-up untouched, including one held as a real number
    // (3.0), while the missing rows are added around them.
    PlayerRecord q(
        json{{"body_techniques", {{"霸王拳", 3.0}}}, {"profession_potentials", {{"军阵战术", 7}}}});
    init_body_techniques(q, log);
    init_profession_potentials(q, log);
    EXPECT_EQ(q["body_techniques"]["霸王拳"], 3.0);
    EXPECT_EQ(q["body_techniques"]["金钢拳"], 0);
    EXPECT_EQ(q["profession_potentials"]["军阵战术"], 7);
    EXPECT_FALSE(log.contains(LogLevel::Warning, ""));

    // A map of the wrong type is replaced, with a warning.
    PlayerRecord bad(json{{"body_techniques", json::array({1, 2})}});
    init_body_techniques(bad, log);
    EXPECT_TRUE(bad["body_techniques"].is_object());
    EXPECT_EQ(bad["body_techniques"].size(), 15u);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "body_techniques"));
}

TEST(TrainingRecord, SingleRaisesPayExactlyAndStopAtLimits) {
    CaptureLog log;
    // Balances and levels can be stored as reals. 130.9 counts as 130, and the raise from level 1
    // costs 80, which leaves exactly 50.
    PlayerRecord p(json{{"fight_qi", 130.9}, {"fame", 100.7}, {"body_techniques", {{"金钢拳", 1}}}});
    auto r = upgrade_body_technique(p, "金钢拳", log);
    EXPECT_TRUE(r.upgraded);
    EXPECT_EQ(r.new_level, 2);
    EXPECT_EQ(r.cost, 80);
    EXPECT_EQ(p["fight_qi"], 50); // the fraction is dropped and the balance written whole
    EXPECT_TRUE(p["fight_qi"].is_number_integer());
    EXPECT_EQ(p["body_techniques"]["金钢拳"], 2);
    EXPECT_TRUE(log.contains("升级体术：金钢拳 到 2 级，消耗 80 斗气"));

    // 50 is short of the next step (110): nothing changes.
    EXPECT_FALSE(upgrade_body_technique(p, "金钢拳", log).upgraded);
    EXPECT_EQ(p["fight_qi"], 50);

    // This record has no potentials map and no profession. The raise takes the missing level as 0,
    // charges the base price of 60 out of 100 and creates the entry itself.
    auto q = raise_profession_potential(p, "锦衣内功", log);
    EXPECT_TRUE(q.upgraded);
    EXPECT_EQ(p["fame"], 40);
    EXPECT_EQ(p["profession_potentials"]["锦衣内功"], 1);
    EXPECT_TRUE(log.contains("升级职业潜能：锦衣内功 到 1 级，消耗 60 名望"));

    // The purse is ample, so these refusals come from the level or the name: a technique at 5, a
    // potential at 10 (stored as 10.0) and a name that is not in the table. Both balances must
    // stay as they were.
    PlayerRecord top(json{{"fight_qi", 100000},
                          {"fame", 100000},
                          {"body_techniques", {{"疾风步", 5}}},
                          {"profession_potentials", {{"军阵战术", 10.0}}}});
    EXPECT_FALSE(upgrade_body_technique(top, "疾风步", log).upgraded);
    EXPECT_FALSE(raise_profession_potential(top, "军阵战术", log).upgraded);
    EXPECT_FALSE(upgrade_body_technique(top, "无名拳", log).upgraded);
    EXPECT_EQ(top["fight_qi"], 100000);
    EXPECT_EQ(top["fame"], 100000);
}

TEST(TrainingRecord, NegativeLevelCountsAsZero) {
    // A tampered level must never turn the cost negative and pay the hero.
    CaptureLog log;
    // By the step rule, level -8 would cost 60 x (-8 + 2) / 2 = -180, and paying that would add
    // fame. Counted as 0, the raise costs 60 and writes level 1, not -7.
    PlayerRecord p(json{{"fame", 60}, {"profession_potentials", {{"锦衣内功", -8}}}});
    EXPECT_EQ(profession_potential_level(p, "锦衣内功"), 0);
    auto r = raise_profession_potential(p, "锦衣内功", log);
    EXPECT_TRUE(r.upgraded);
    EXPECT_EQ(r.cost, 60);
    EXPECT_EQ(p["fame"], 0);
    EXPECT_EQ(p["profession_potentials"]["锦衣内功"], 1);
}

// upgrade_profession_potential works on the running game and follows a successful raise with the
// title check, whereas raise_profession_potential above only touches the record and the log.
TEST(TrainingRecord, SinglePotentialRaiseRunsTheTitleCheck) {
    TestGame g;
    g.start();
    g.gm().new_game();
    g.player().set("profession", "锦衣卫");
    // Exactly the price of the first step, so the raise succeeds and leaves nothing for the second
    // attempt, which would cost 90.
    g.player().set("fame", 60);
    init_profession_potentials(g.player(), g.log());

    EXPECT_TRUE(upgrade_profession_potential(g.gm(), g.log(), "锦衣内功").upgraded);
    EXPECT_TRUE(g.gm().is_title_got("初窥门径"));
    EXPECT_TRUE(g.log().contains("称号解锁: 初窥门径"));

    // Short of fame: no raise and no check.
    g.log().clear();
    EXPECT_FALSE(upgrade_profession_potential(g.gm(), g.log(), "锦衣内功").upgraded);
    EXPECT_FALSE(g.log().contains("称号解锁"));
}

// ---- one-click walks ------------------------------------------------------------------------

struct Walk {
    // One expected walk: the starting balance, the names bought and skipped in the order the walk
    // meets them, and the balance left over.
    std::int64_t purse;
    std::vector<std::string> bought;
    std::vector<std::string> skipped;
    std::int64_t left;
};

TEST(TrainingOneClick, PotentialWalksForSeveralPurses) {
    // A row is bought to its maximum or not at all, and one that is too dear does not stop the
    // walk. With 1500 the rows at 1950, 1785 and 1625 are skipped, 审讯拷问 is bought for 1460, and
    // the remaining 40 cannot pay for 锦衣卫魂. The purse of 9420 is the sum of the five prices.
    const Walk walks[] = {
        {2000, {"锦衣内功"}, {"官威震慑", "密探身法", "审讯拷问", "锦衣卫魂"}, 50},
        {1500, {"审讯拷问"}, {"锦衣内功", "官威震慑", "密探身法", "锦衣卫魂"}, 40},
        // Exactly the first row's price: bought, balance 0, the walk ends after that category.
        {1950, {"锦衣内功"}, {}, 0},
        // Nothing in the purse: one skip line, then the walk ends.
        {0, {}, {"锦衣内功"}, 0},
        {9420, {"锦衣内功", "官威震慑", "密探身法", "审讯拷问", "锦衣卫魂"}, {}, 0},
    };
    for (const auto& w : walks) {
        CaptureLog log;
        PlayerRecord p(json{{"profession", "锦衣卫"}, {"fame", w.purse}});
        init_profession_potentials(p, log);
        const auto out = one_click_upgrade_profession_potentials(p, log);
        // True even for the empty purse: ran tells that the profession has a group to walk, not
        // that something was bought.
        EXPECT_TRUE(out.ran);
        EXPECT_EQ(out.bought, w.bought) << w.purse;
        EXPECT_EQ(out.skipped, w.skipped) << w.purse;
        EXPECT_EQ(get_int(p, "fame"), w.left) << w.purse;
        // Holds because the rows start at 0 here, so a bought row adds its full ten levels.
        EXPECT_EQ(out.levels, static_cast<std::int64_t>(10 * w.bought.size())) << w.purse;
        EXPECT_EQ(out.spent, w.purse - w.left) << w.purse;
        for (const auto& name : w.bought)
            EXPECT_EQ(p["profession_potentials"][name], 10) << name;
        for (const auto& name : w.skipped) {
            EXPECT_EQ(p["profession_potentials"][name], 0) << name;
            EXPECT_TRUE(log.contains("一键升级：名望不足，跳过 " + name)) << name;
        }
        // Counting the lines, on top of finding each name, shows that rows after the walk's end
        // leave no skip line: none for the purse of 1950 and one for the purse of 0.
        EXPECT_EQ(log.count("一键升级：名望不足"), static_cast<int>(w.skipped.size())) << w.purse;
        EXPECT_TRUE(
            log.contains(strf("一键升级完成：共升级 %lld 级职业潜能，消耗 %lld 名望",
                              static_cast<long long>(out.levels), static_cast<long long>(out.spent))));
    }
}

TEST(TrainingOneClick, PotentialWalkPaysOnlyWhatIsLeftAndPassesMaxedRows) {
    CaptureLog log;
    // 居合斩法 has no entry in this record, and a missing level is priced as level 0, so the walk
    // works without the set-up call.
    PlayerRecord p(json{{"profession", "武士"},
                        {"fame", 3000.9},
                        {"profession_potentials", {{"剑道心法", 10}, {"武士道精神", 8}}}});
    const auto out = one_click_upgrade_profession_potentials(p, log);
    // 剑道心法 is passed over silently; 武士道精神 costs 300 + 330 from level 8; the rest of the
    // purse then buys 居合斩法 (2275) and leaves 95, short of 流水剑势 and 无我无相.
    EXPECT_EQ(out.bought, (std::vector<std::string>{"武士道精神", "居合斩法"}));
    EXPECT_EQ(out.skipped, (std::vector<std::string>{"流水剑势", "无我无相"}));
    // Levels gained, not levels reached: 武士道精神 goes from 8 to 10 and adds 2, 居合斩法 goes from 0 to
    // 10 and adds 10.
    EXPECT_EQ(out.levels, 2 + 10);
    EXPECT_EQ(get_int(p, "fame"), 3000 - 630 - 2275);
    EXPECT_FALSE(log.contains("剑道心法"));
    EXPECT_TRUE(log.contains("一键升级：武士道精神 从8级直接升至10级，消耗 630 名望"));
}

TEST(TrainingOneClick, PotentialWalkDoesNothingWithoutAGroup) {
    // Neither value has a potential group, so the purse stays whole and not even the closing
    // summary is logged.
    for (const char* profession : {"", "游侠"}) {
        CaptureLog log;
        PlayerRecord p(json{{"profession", profession}, {"fame", 99999}});
        const auto out = one_click_upgrade_profession_potentials(p, log);
        EXPECT_FALSE(out.ran);
        EXPECT_EQ(p["fame"], 99999);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(TrainingOneClick, TechniqueWalksForSeveralPurses) {
    // In the order the walk visits the techniques, because the expected lists are compared element
    // by element.
    const std::vector<std::string> all = {"金钢拳",   "破风掌", "震天脚",   "疾风步",   "幻影分身术",
                                          "轻云步",   "铁布衫", "金钟罩",   "铜墙铁壁", "铁砂掌",
                                          "连环腿法", "霸王拳", "内功心法", "生机诀",   "复原术"};
    // The names passed in are the ones left out; the rest keep their order, which gives the
    // skipped list of a walk that visits every row.
    auto without = [&](std::vector<std::string> keep) {
        std::vector<std::string> out;
        for (const auto& n : all) {
            if (std::find(keep.begin(), keep.end(), n) == keep.end()) out.push_back(n);
        }
        return out;
    };
    // An empty purse ends the walk at the end of a category, not at once. 550 is used up by 金钢拳,
    // yet 破风掌 and 震天脚 of the same category are still reported as skipped. With 1000 the purse
    // never reaches 0: 550 leaves 450, 疾风步 takes 400, and the last 50 is carried past all the
    // other rows.
    const Walk walks[] = {
        {1000, {"金钢拳", "疾风步"}, without({"金钢拳", "疾风步"}), 50},
        {550, {"金钢拳"}, {"破风掌", "震天脚"}, 0},
        {8850, all, {}, 0},
        {0, {}, {"金钢拳", "破风掌", "震天脚"}, 0},
    };
    for (const auto& w : walks) {
        CaptureLog log;
        PlayerRecord p(json{{"fight_qi", w.purse}});
        init_body_techniques(p, log);
        const auto out = one_click_upgrade_body_techniques(p, log);
        EXPECT_EQ(out.bought, w.bought) << w.purse;
        EXPECT_EQ(out.skipped, w.skipped) << w.purse;
        EXPECT_EQ(get_int(p, "fight_qi"), w.left) << w.purse;
        for (const auto& name : w.bought)
            EXPECT_EQ(p["body_techniques"][name], 5) << name;
        EXPECT_EQ(log.count("一键升级：斗气不足，跳过"), static_cast<int>(w.skipped.size())) << w.purse;
    }

    CaptureLog log;
    // No set-up call here: the walk must cope with a record that has no body_techniques map.
    PlayerRecord p(json{{"fight_qi", 1000}});
    one_click_upgrade_body_techniques(p, log);
    EXPECT_TRUE(log.contains("一键升级：金钢拳 从0级直接升至5级，消耗 550 斗气"));
    EXPECT_TRUE(log.contains("一键升级：斗气不足，跳过 复原术"));
    EXPECT_TRUE(log.contains("一键升级完成：共升级 10 级体术，消耗 950 斗气"));
}

// ---- current-gain texts -----------------------------------------------------------------------

TEST(TrainingEffectText, TechniqueTexts) {
    // The number in the text is the gain of one level. It is multiplied by the level and shown
    // with as many decimals as it was written with, so 0.04 at level 5 reads 0.20.
    const struct {
        const char* effect;
        std::int64_t level;
        const char* shown;
    } cases[] = {
        {"攻击力+10", 3, "攻击力+30"},
        {"暴击率+2%", 3, "暴击率+6%"},
        {"攻击范围+0.2", 3, "攻击范围+0.6"},
        {"攻击范围+0.2", 5, "攻击范围+1.0"}, // a per-level fraction keeps its decimal
        {"普攻冷却减少0.04秒", 3, "普攻冷却减少0.12秒"},
        {"普攻冷却减少0.04秒", 5, "普攻冷却减少0.20秒"},
        {"生命+40", 1, "生命+40"},
        {"暴击伤害+18%", 5, "暴击伤害+90%"},
        {"攻+击+1", 2, "攻+击+1"},     // more than one "+": unchanged
        {"减少0.5秒", 2, "减少0.5秒"}, // "减少" opening the text: unchanged
        {"奇经八脉", 4, "奇经八脉"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(body_technique_effect_value(c.effect, c.level), c.shown) << c.effect;
}

TEST(TrainingEffectText, PotentialTexts) {
    // The gain comes from the per-level number, not from the range before the bracket: 20 x 3
    // gives 60. A whole result loses its decimal in a plain gain (0.3 x 10 shows +3) but keeps it
    // in percentages and seconds written with one (5.0%, 3.0秒).
    const struct {
        const char* effect;
        std::int64_t level;
        const char* shown;
    } cases[] = {
        {"攻击力+20→+200（每级+20）", 3, "攻击力+60"},
        {"眩晕概率+0.5%→+5%（每级+0.5%）", 3, "眩晕概率+1.5%"},
        {"攻击范围+0.3→+3（每级+0.3）", 3, "攻击范围+0.9"},
        {"技能二冷却减少0.3秒→3秒（每级-0.3秒）", 3, "技能二冷却减少0.9秒"},
        {"技能冷却-2%→-20%（每级-2%）", 3, "技能冷却-6%"},
        {"攻击力+20→+200（每级+20）", 10, "攻击力+200"},
        {"眩晕概率+0.5%→+5%（每级+0.5%）", 10, "眩晕概率+5.0%"},
        {"攻击范围+0.3→+3（每级+0.3）", 10, "攻击范围+3"},
        {"技能二冷却减少0.3秒→3秒（每级-0.3秒）", 10, "技能二冷却减少3.0秒"},
        {"技能冷却-2%→-20%（每级-2%）", 10, "技能冷却-20%"},
        {"诏狱令上限+0.7→+7（每级+0.7）", 3, "诏狱令上限+2.1"},
        {"技能一蓄力达到无视防御的蓄力时间减少0.3秒→3秒（每级-0.3秒）", 2,
         "技能一蓄力达到无视防御的蓄力时间减少0.6秒"},
        {"暴击伤害+2.5%→+25%（每级+2.5%）", 4, "暴击伤害+10.0%"},
        // Malformed texts are shown as they stand.
        {"攻击力+20（每级+20）", 3, "攻击力+20（每级+20）"},
        {"→+200（每级+20）", 3, "→+200（每级+20）"},
        {"攻击力+20→+200（每级+20", 3, "攻击力+20→+200（每级+20"},
        {"攻击力（每级+20）+20→+200", 3, "攻击力（每级+20）+20→+200"},
    };
    for (const auto& c : cases) {
        // The level is part of the message because the same text appears at levels 3 and 10.
        EXPECT_EQ(profession_potential_effect_value(c.effect, c.level), c.shown)
            << c.effect << " @" << c.level;
    }
}

TEST(TrainingEffectText, PotentialTextsMatchTheBonusTable) {
    // The popup's gains are the very numbers the attribute sheet adds.
    for (const auto& row : PROFESSION_POTENTIALS) {
        for (std::size_t i = 0; i < row.effect_count(); ++i) {
            const auto gain = profession_potential_effect_gain(row.effects[i], 4, row.max_level);
            // An effect text that yields no numeric gain has nothing to compare.
            if (!gain) continue;
            const std::string shown = profession_potential_effect_value(row.effects[i], 4);
            const std::string number = fixed_decimals(gain->amount, 1);
            const std::string whole = fixed_decimals(gain->amount, 0);
            // Both spellings are accepted because the text may drop a zero decimal: a gain of 80
            // can appear as 80 or as 80.0.
            EXPECT_TRUE(shown.find(number) != std::string::npos || shown.find(whole) != std::string::npos)
                << row.effects[i] << " -> " << shown;
        }
    }
}

} // namespace
} // namespace sy
