// The exploration screen played with taps: the road from the hub into a zone and a fight,
// each zone's page, the hero panel with its popups, and the journey panel.
#include <QAbstractButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "game/core/scene_paths.h"
#include "game/exploration/exploration_screen_rules.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/screens/exploration/exploration.h"
#include "ui/screens/main_game.h"
#include "ui/screens/story_dialog.h"
#include "ui/screens/world_map_screen.h"
#include "ui_harness.h"

namespace sy::test {
namespace {

using ui::ExplorationScreen;

QString u(const char* s) { return QString::fromUtf8(s); }
QString u(const std::string& s) { return QString::fromStdString(s); }

// Relic data for the hero panel tests. Rarity 5 is what the relic popup shows as 【五星】, and
// lost_relic must stay out of this list because a test equips it as an unknown relic.
const char* kRelics = R"({"relics": [
  {"id": "twin_dragon", "name": "双龙吟", "rarity": 5, "profession": "通用",
   "description": "龙吟九霄，双龙护体。开启后一段时间内受到的伤害大幅降低，并在结束时按连击数回复生命。"},
  {"id": "moon_heart", "name": "月心", "rarity": 4, "description": "清辉一缕。"}]})";

struct Exploring : ::testing::Test {
    UiHarness h;
    // Tells open_in() whether the game is already running. It is set there alone, so a test that
    // calls h.open() itself leaves it false.
    bool started = false;
    // A fresh hero in the zone; the game starts once, later calls reopen the screen.
    void open_in(const std::string& zone, const json& extra = json::object()) {
        // The order matters: new_game() comes first so that it cannot wipe the fields set here,
        // and extra comes last so that a test can override a default, as with an empty profession.
        const auto hero = [&] {
            h.gm().new_game();
            h.player().set("save_slot", 1);
            h.player().set("nickname", "沈青");
            h.player().set("profession", "锦衣卫");
            h.player().set("current_zone", zone);
            for (const auto& [k, v] : extra.items())
                h.player().set(k, v);
        };
        if (!started) {
            // The relic file has to be written before the game opens, so that the content is there
            // when it starts.
            h.tg().write_content("data/relics/relic_effects.json", kRelics);
            h.open("exploration", hero);
            started = true;
        } else {
            // On a running game the hero is replaced first and the scene changed after it, so the
            // new screen opens on the new record. Applying the pending switch at once means
            // screen() already returns that new screen below.
            hero();
            h.gm().change_scene_to("exploration");
            h.host().apply_pending_switch();
        }
        ASSERT_NE(screen(), nullptr);
    }
    ExplorationScreen* screen() { return h.screen_as<ExplorationScreen>(); }
    bool tap(const char* text) { return h.tap_button(u(text)); }
    bool has(const char* text) { return h.has_text(u(text)); }
    // Runs a fade through to its end.
    void settle() { h.frames(60); }
};

// ---- the road a player takes ---------------------------------------------------------

TEST_F(Exploring, RoadFromTheHubIntoAFightAndHome) {
    // Opens the hub directly instead of calling open_in(), as this test has to reach the
    // exploration screen by way of the map.
    h.open("main_game", [&] {
        h.gm().new_game();
        h.player().set("save_slot", 1);
        h.player().set("nickname", "沈青");
        h.game().story_manager().load_save_data({{"completed_chapters", json::array({"chapter_01"})}});
    });
    // Several titles may be waiting, each in a popup that covers the hub, so they are confirmed
    // one by one until none is left.
    while (h.screen_as<ui::MainGameScreen>()->title_popup_shown())
        ASSERT_TRUE(tap("确认")); // a title unlocked on the way in
    ASSERT_TRUE(tap("地图"));
    settle();
    ASSERT_EQ(h.screen_name(), "map");
    // 路A on the map.
    auto* map = h.screen_as<ui::WorldMapScreen>();
    const json regions = get_list(get_object(h.game().data_manager().map_data, "L1"), "regions");
    bool tapped = false;
    // Each shape names its region by index into the map data's list, so the zone is found by name
    // and not by a fixed position on the map.
    for (const auto& shape : map->view().scaled()) {
        if (get_text(regions[shape.region_index], "name") != "路A") continue;
        world_map::Point c{};
        // Averages the corners to get a point to tap. Corners at x = 100, 200, 200 and 100 add 25,
        // 50, 50 and 25, which gives 150. This needs a shape whose average lies inside its
        // outline.
        for (const auto& p : shape.points)
            c = {c.x + p.x / shape.points.size(), c.y + p.y / shape.points.size()};
        h.tap_at(QPoint(int(c.x), int(c.y)));
        tapped = true;
    }
    ASSERT_TRUE(tapped);
    ASSERT_TRUE(tap("前往"));
    ASSERT_TRUE(tap("确定"));
    settle();
    ASSERT_EQ(h.screen_name(), "exploration");
    EXPECT_TRUE(has("【路A】"));
    EXPECT_TRUE(h.log().contains("探索页面初始化 - 当前区域: 路A"));
    const double full = screen()->player_max_hp();
    EXPECT_GT(full, 0.0);
    // Opening the screen with a fresh hero must also write the full life into the record as the
    // carried value.
    EXPECT_DOUBLE_EQ(get_real(h.player(), CARRIED_HP), full);
    h.snapshot("exploration_explore_page");

    // Explore until something shows up; a plain find counts a miss.
    bool found = false;
    // What an exploration finds varies, so up to 40 tries are made and each popup is answered
    // before the next. found is read after the answer, so an elite accepted with 迎战 can end the
    // loop as well.
    for (int i = 0; i < 40 && !found; ++i) {
        ASSERT_TRUE(tap("探索"));
        if (screen()->drawn() == "nothing") {
            ASSERT_TRUE(tap("确定"));
        } else if (screen()->drawn() == "elite") {
            ASSERT_TRUE(tap("迎战"));
            // The fallback of -1 keeps a missing counter from passing as a reset one.
            EXPECT_EQ(get_int(get_object(h.player(), "elite_progress"), "consecutive_misses", -1), 0);
        }
        found = screen()->drawn() == "found_enemy";
    }
    ASSERT_TRUE(found);
    EXPECT_TRUE(has("发现敌人！"));
    EXPECT_TRUE(has("即将前往战斗"));
    h.snapshot("exploration_found_enemy");
    // Copied before the tap, so the record's battle_monster can be compared with what the popup
    // announced.
    const json monster = screen()->encounters()._found_monster;
    EXPECT_TRUE(h.has_text(
        u(get_text(monster, "name") + "（等级 " + std::to_string(get_int(monster, "level")) + "）")));

    // 确定 hands the fight to the battle at once; a second tap starts nothing more.
    QAbstractButton* ok = h.button(u("确定"));
    ASSERT_NE(ok, nullptr);
    h.tap(ok);
    EXPECT_EQ(h.player()["battle_source"], "exploration");
    EXPECT_EQ(h.player()["battle_monster"], monster);
    EXPECT_DOUBLE_EQ(get_real(h.player(), "exploration_battle_hp"), full);
    EXPECT_DOUBLE_EQ(get_real(h.player(), "exploration_battle_shield"), 0.0);
    // The test-fight fields must be back at their neutral values, or the battle could start with
    // settings from a practice fight.
    EXPECT_EQ(h.player()["damage_test_mode"], false);
    EXPECT_EQ(h.player()["test_monster_name"], "");
    EXPECT_EQ(h.player()["test_monster_level"], 3);
    EXPECT_FALSE(h.gm().fade_blocks_input()); // no fade into the battle
    h.frames(2);

    // The fight's end writes what is left of the life and fades back here.
    h.player().set(CARRIED_HP, full / 2);
    h.gm().change_scene_to_with_fade("exploration");
    settle();
    ASSERT_EQ(h.screen_name(), "exploration");
    EXPECT_DOUBLE_EQ(screen()->player_hp(), full / 2);
    // Both numbers lose their fraction: a full life of 125 would leave 62.5 and read 62/125.
    EXPECT_TRUE(h.has_text(u(std::to_string(int(full / 2)) + "/" + std::to_string(int(full)))));

    // 回家: asked, then the carried life resets and the hub fades in.
    ASSERT_TRUE(tap("回家"));
    EXPECT_TRUE(has("是否回家？"));
    h.snapshot("exploration_home_confirm");
    ASSERT_TRUE(tap("取消"));
    EXPECT_DOUBLE_EQ(get_real(h.player(), CARRIED_HP), full / 2);
    ASSERT_TRUE(tap("回家"));
    ASSERT_TRUE(tap("确定"));
    EXPECT_TRUE(h.log().contains("退出探索页面，重置探索战斗状态"));
    EXPECT_TRUE(h.log().contains("探索页面停止天气音频"));
    EXPECT_TRUE(h.gm().fade_blocks_input());
    // The result is ignored on purpose, since what counts is that the hub still arrives once the
    // fade has run.
    tap("回家"); // a tap during the fade reaches nothing
    settle();
    EXPECT_EQ(h.screen_name(), "main_game");
    // All four carried values go back to -1.0, which marks that nothing is carried. 0.0 would not
    // do, as it is a real state: a hero with no life left.
    for (const char* k : {CARRIED_HP, CARRIED_MAX_HP, CARRIED_SHIELD, CARRIED_MAX_SHIELD})
        EXPECT_DOUBLE_EQ(get_real(h.player(), k), -1.0) << k;
}

// ---- zone pages ----------------------------------------------------------------------

TEST_F(Exploring, EachZonePageRoutesItsButtons) {
    // One row for each kind of page, with buttons that must all be present. The cases share one
    // running game, so open_in() starts it for the first row and only reopens the screen for the
    // rest.
    const struct {
        const char* zone;
        std::vector<const char*> buttons;
        const char* snapshot;
    } zones[] = {
        {"霜雨城", {"铁匠铺", "典当行", "江湖悬赏", "我的商铺", "灵异商人", "回家"}, "exploration_city"},
        {"落霞洞", {"进入落霞洞", "回家"}, "exploration_cave"},
        {"烟花村", {"闲逛", "种植", "回家", "继续旅途"}, "exploration_village"},
        {"玫瑰山", {"探索", "回家"}, "exploration_rose_mountain"},
    };
    for (const auto& z : zones) {
        SCOPED_TRACE(z.zone);
        open_in(z.zone);
        for (const char* b : z.buttons)
            EXPECT_NE(h.button(u(b)), nullptr) << b;
        // Of these four zones only 玫瑰山 can be explored, so the button and the durability note must
        // appear there and be absent on the other three.
        EXPECT_EQ(h.button(u("探索")) != nullptr, std::string(z.zone) == "玫瑰山");
        EXPECT_EQ(has("[探索战斗装备耐久消耗降低90%]"), std::string(z.zone) == "玫瑰山");
        h.snapshot(z.snapshot);
    }

    // The city's shops fade to their screens; the cave switches at once.
    open_in("霜雨城");
    ASSERT_TRUE(tap("我的商铺"));
    EXPECT_TRUE(h.log().contains("点击按钮: my_shop"));
    EXPECT_TRUE(h.gm().fade_blocks_input());
    settle();
    EXPECT_EQ(h.screen_name(), "my_shop");

    // fades records whether the button leaves through a fade or switches directly, as the cave
    // does.
    const struct {
        const char* zone;
        const char* button;
        const char* screen_name;
        bool fades;
    } roads[] = {{"霜雨城", "铁匠铺", "blacksmith", true},
                 {"霜雨城", "江湖悬赏", "bounty", true},
                 {"烟花村", "闲逛", "stroll", true},
                 {"烟花村", "种植", "farming_entry", true},
                 {"落霞洞", "进入落霞洞", "luoxia_cave", false}};
    for (const auto& r : roads) {
        SCOPED_TRACE(r.button);
        open_in(r.zone);
        ASSERT_TRUE(tap(r.button));
        // Has to be checked before settle(), which runs the fade to its end and would make every
        // road look the same.
        EXPECT_EQ(h.gm().fade_blocks_input(), r.fades);
        settle();
        // Routed by name, whether or not that screen exists yet.
        EXPECT_EQ(scene_name_of(h.gm().current_scene), r.screen_name);
    }
}

TEST_F(Exploring, DifficultyBarOpensByAbyssFloorAndLockedOnesExplain) {
    // Floor 30 is enough for 困难 but short of the 60 that 噩梦 asks for, so one open and one locked
    // difficulty stand side by side.
    open_in("玫瑰山", {{"abyss_progress", {{"max_floor_ever", 30}}}});
    EXPECT_NE(h.button(u("困难")), nullptr);
    EXPECT_NE(h.button(u("[锁]噩梦")), nullptr);
    ASSERT_TRUE(tap("[锁]噩梦"));
    EXPECT_TRUE(has("通关深渊60层解锁"));
    h.snapshot("exploration_unlock_hint");
    // Seventy frames are long enough to cover the screen's once-a-second redraw, which must not
    // close the hint.
    h.frames(70); // the hint stands still
    EXPECT_EQ(screen()->drawn(), "unlock_hint");
    ASSERT_TRUE(tap("确定"));
    EXPECT_EQ(screen()->current_difficulty(), "normal");
    // Passes if the field is missing or holds normal: a tap on a locked difficulty must not store
    // it.
    EXPECT_FALSE(has_key(h.player(), "exploration_difficulty") &&
                 h.player()["exploration_difficulty"] != "normal");
    ASSERT_TRUE(tap("困难"));
    EXPECT_EQ(h.player()["exploration_difficulty"], "hard");
    EXPECT_EQ(screen()->current_difficulty(), "hard");

    // A saved difficulty that is locked now still shows as chosen.
    open_in("玫瑰山", {{"exploration_difficulty", "hell"}});
    EXPECT_NE(h.button(u("[锁]地狱")), nullptr);
    EXPECT_EQ(screen()->current_difficulty(), "hell");
}

TEST_F(Exploring, EliteBarAndTheEliteOnItsFifteenthMiss) {
    open_in("路A", {{"elite_progress", {{"consecutive_misses", 14}}}});
    EXPECT_TRUE(has("当前概率: 30% (累积+14)"));
    // The bar shows progress towards the fifteenth miss: 14 / 15 = 0.933, so 93%.
    EXPECT_TRUE(has("93%"));
    // A plain exploration (the chance held at 0) makes it the fifteenth miss.
    screen()->encounters()._elite_current_probability = 0.0;
    ASSERT_TRUE(tap("探索"));
    EXPECT_NE(screen()->drawn(), "elite");
    // The miss that completes the count brings no elite by itself. The encounter is due on the
    // next exploration, which the second half of the test opens with 15 already stored.
    EXPECT_EQ(get_int(get_object(h.player(), "elite_progress"), "consecutive_misses"), 15);

    open_in("路A", {{"elite_progress", {{"consecutive_misses", 15}}}});
    EXPECT_TRUE(has("必定触发！"));
    h.snapshot("exploration_elite_due");
    ASSERT_TRUE(tap("探索"));
    ASSERT_EQ(screen()->drawn(), "elite");
    EXPECT_TRUE(has("[精英怪出现!]"));
    h.snapshot("exploration_elite_popup");
    h.frames(70); // the elite popup holds the timed rebuild
    EXPECT_EQ(screen()->drawn(), "elite");
    h.gm().seasons().weather_changed.emit("雨天"); // a weather change still redraws it
    EXPECT_EQ(screen()->drawn(), "elite");
    EXPECT_TRUE(has("[精英怪出现!]"));
    EXPECT_TRUE(h.log().contains("探索页面收到天气更换信号: 雨天"));
    EXPECT_EQ(get_int(get_object(h.player(), "elite_progress"), "consecutive_misses"),
              15); // waits for the answer
    // Fleeing settles the encounter just as fighting does: the counter returns to 0 and the chance
    // to its base of 5%.
    ASSERT_TRUE(tap("逃跑"));
    EXPECT_EQ(get_int(get_object(h.player(), "elite_progress"), "consecutive_misses", -1), 0);
    EXPECT_EQ(screen()->drawn(), "main");
    EXPECT_TRUE(has("当前概率: 5%"));
}

// The screen logs each weather sound it asks for, with that weather's own volume; a weather
// switched off or without a sound of its own asks for nothing.
TEST_F(Exploring, LogsTheWeatherSoundItAsksFor) {
    // 雨天 uses the first entry of both lists, so 0.45 has to appear as 45% in the log. The rain_off
    // settings below switch off that same entry and no other.
    const json half_rain = {{"weather_audio_enabled", {true, true, true, true, true, true}},
                            {"weather_audio_volume", {0.45, 1.0, 1.0, 1.0, 1.0, 1.0}}};
    const json rain_off = {{"weather_audio_enabled", {false, true, true, true, true, true}}};
    open_in("路A", {{"current_weather", "雨天"}, {"settings_data", half_rain}});
    EXPECT_EQ(h.log().count("探索页面播放天气音频"), 1);
    EXPECT_TRUE(h.log().contains("探索页面播放天气音频: 雨天, 音量: 45%")) << "on opening";

    struct Case {
        const char* weather;
        json settings;
        const char* logged; // "" when nothing is asked for
    };
    for (const Case& c : {
             Case{"大风", json::object(), "探索页面播放天气音频: 大风, 音量: 100%"},
             Case{"雨天", half_rain, "探索页面播放天气音频: 雨天, 音量: 45%"},
             Case{"雨天", rain_off, ""},
             Case{"萤火虫之夜", json::object(), ""},
         }) {
        h.player().set("current_weather", c.weather);
        h.player().set("settings_data", c.settings);
        // Cleared after the record is set and right before the signal, so the count covers just
        // the lines this weather change causes.
        h.log().clear();
        h.gm().seasons().weather_changed.emit(c.weather);
        EXPECT_EQ(h.log().count("探索页面播放天气音频"), *c.logged ? 1 : 0) << c.weather;
        if (*c.logged) {
            EXPECT_TRUE(h.log().contains(c.logged)) << c.weather;
        }
    }
}

TEST_F(Exploring, NoLifeLeftRefusesToExplore) {
    // The carried life is a real 0.0 out of 100, unlike the -1.0 of an unset value, so the screen
    // must keep it and not refill it.
    open_in("路A",
            {{CARRIED_HP, 0.0}, {CARRIED_MAX_HP, 100.0}, {CARRIED_SHIELD, 0.0}, {CARRIED_MAX_SHIELD, 0.0}});
    ASSERT_TRUE(tap("探索"));
    EXPECT_TRUE(has("你没有力气探索了！"));
    // A refused exploration must not count as a miss, so the counter is either missing or still 0.
    EXPECT_FALSE(has_key(h.player(), "elite_progress") &&
                 get_int(get_object(h.player(), "elite_progress"), "consecutive_misses") != 0);
    h.snapshot("exploration_zero_hp");
    ASSERT_TRUE(tap("确定"));
    EXPECT_EQ(screen()->drawn(), "main");
}

// ---- the hero panel and its popups -------------------------------------------------------

json geared() {
    // The accessory sits in the second slot with the first one empty, which shows whether lists
    // keep slot numbers. The shield's sturdiness of 0 and the relic's level 2 come back as lines
    // in their popups.
    return {
        {"equipment",
         {{"equipped",
           {{"主武器", {"绣春刀"}},
            {"副武器", {"袖箭", "无", "无"}},
            {"护盾", {"木盾"}},
            {"服饰", {"无"}},
            {"饰品", {"无", "acc_10001", "无"}}}},
          {"unequipped", json::object()}}},
        {"accessories",
         {{{"id", "acc_10001"},
           {"name", "青玉佩"},
           {"level", 2},
           {"desc", "温润青玉，佩之心定。"},
           {"attributes",
            {{{"name", "攻击力"}, {"value", 12.6}}, {{"name", "暴击率"}, {"value", 3.46}, {"unit", "%"}}}}}}},
        {"equipment_sturdy", {{"木盾", 0}}},
        {"relics", {{"equipped", "twin_dragon"}, {"owned", {{"twin_dragon", {{"level", 2}}}}}}}};
}

TEST_F(Exploring, HeroPanelShowsTheGearAndOpensEachDetail) {
    open_in("玫瑰山", geared());
    EXPECT_TRUE(has("【锦衣卫】 沈青  Lv.1"));
    // The fold-outs count worn pieces, not slots: each has three slots and one piece here. ▶ marks
    // a closed list and ▼ an open one, so the arrow is part of the text to tap.
    EXPECT_TRUE(has("配饰: 1件 ▶"));
    EXPECT_TRUE(has("副武器: 1件 ▶"));
    EXPECT_TRUE(has("护盾: 50/50"));
    EXPECT_TRUE(has("残响: 双龙吟"));
    h.snapshot("exploration_hero_panel");

    ASSERT_TRUE(tap("配饰: 1件 ▶"));
    EXPECT_TRUE(has("2.青玉佩")); // the slot keeps its number
    h.snapshot("exploration_accessory_list");
    ASSERT_TRUE(tap("副武器: 1件 ▶")); // the other list takes its place
    EXPECT_FALSE(has("2.青玉佩"));
    EXPECT_TRUE(has("1.袖箭"));
    ASSERT_TRUE(tap("1.袖箭"));
    EXPECT_TRUE(has("耐久：100/100"));
    // A side weapon's popup has no sturdiness line at all, unlike the shield's further down.
    EXPECT_FALSE(h.has_text(u("坚固：")));
    h.snapshot("exploration_sub_weapon_detail");
    h.frames(70);
    EXPECT_EQ(screen()->drawn(), "equip");
    ASSERT_TRUE(tap("返回"));
    EXPECT_TRUE(has("副武器: 1件 ▼")); // the fold-out survives the popup

    ASSERT_TRUE(tap("木盾"));
    // The 0 is the stored sturdiness, which must not be taken for missing and shown as full. The
    // shield value stays at 50 all the same.
    EXPECT_TRUE(has("坚固：0/150"));
    EXPECT_TRUE(has("护盾值：50"));
    h.snapshot("exploration_shield_detail");
    ASSERT_TRUE(tap("×"));

    ASSERT_TRUE(tap("副武器: 1件 ▼"));
    ASSERT_TRUE(tap("配饰: 1件 ▶"));
    ASSERT_TRUE(tap("2.青玉佩"));
    // Plain values are rounded to whole numbers, 12.6 to +13, and percentages to one decimal, 3.46
    // to +3.5%.
    EXPECT_TRUE(has("- 攻击力 +13"));
    EXPECT_TRUE(has("- 暴击率 +3.5%"));
    EXPECT_TRUE(has("介绍："));
    h.snapshot("exploration_accessory_detail");
    ASSERT_TRUE(tap("返回"));

    ASSERT_TRUE(tap("残响: 双龙吟"));
    EXPECT_TRUE(has("【五星】"));
    EXPECT_TRUE(has("等级: 2"));
    h.snapshot("exploration_relic_detail");
    h.frames(70);
    EXPECT_EQ(screen()->drawn(), "relic");
    ASSERT_TRUE(tap("关闭"));
    EXPECT_EQ(screen()->drawn(), "main");
}

TEST_F(Exploring, UnknownRelicAndEmptySlots) {
    open_in("玫瑰山", {{"profession", ""}, {"relics", {{"equipped", "lost_relic"}}}});
    EXPECT_TRUE(has("【】 沈青  Lv.1"));
    EXPECT_TRUE(has("副武器: 0件 "));
    // With nothing worn the line is plain text with no arrow and no button, so there is no empty
    // list to unfold.
    EXPECT_EQ(h.button(u("副武器: 0件 ")), nullptr);
    EXPECT_TRUE(has("护盾: 0/0"));
    // The relic is equipped but has no data, so it is listed as 未知 and can still be tapped.
    ASSERT_TRUE(tap("残响: 未知"));
    EXPECT_EQ(screen()->drawn(), "main"); // no record: the popup closes itself

    open_in("玫瑰山");
    EXPECT_TRUE(has("残响: 未装备"));
}

TEST_F(Exploring, AttributePopupListsTheSheetAndFollowsADrag) {
    open_in("玫瑰山");
    // The expected values come from the game's own calculation, so the test holds when the balance
    // of a new hero changes.
    const json sheet = h.gm().calc_player_attributes(1);
    const std::string life =
        screen()->player_max_hp() > 0 ? std::to_string(int(screen()->player_max_hp())) : "";
    // The health bar is not found by a button text, so it is tapped by its position on the canvas.
    h.tap_at(QPoint(270, 186)); // the health bar
    ASSERT_EQ(screen()->drawn(), "attr");
    EXPECT_TRUE(has("当前等级：Lv.1"));
    EXPECT_TRUE(has("基础属性："));
    // Walks the same table of rows that names the attributes, checking label and value for each.
    // An attribute the sheet lacks must show its row's fallback.
    for (const auto& group : ATTRIBUTE_POPUP_GROUPS)
        for (const AttributeRow& row : group) {
            EXPECT_TRUE(h.has_text(u(std::string(row.key) + "："))) << row.key;
            EXPECT_TRUE(h.has_text(u(get_text(sheet, row.key, row.fallback)))) << row.key;
        }
    h.snapshot("exploration_attribute_popup");
    ui::DragScrollArea* area = screen()->attr_scroll();
    ASSERT_NE(area, nullptr);
    // The scroll range depends on the finished layout, so two frames pass before it is read.
    h.frames(2);
    QScrollBar* bar = area->verticalScrollBar();
    // The drag goes up 40 pixels, and 40 x 1.5 = 60. With a shorter range the bar would stop at
    // its end and the check below would fail for the wrong reason.
    ASSERT_GE(bar->maximum(), 60); // fifteen rows do not fit the popup
    bar->setValue(0);
    h.drag(QPoint(270, 60), QPoint(270, 20), 4); // above the popup, the list still follows at 1.5 times
    EXPECT_EQ(bar->value(), 60);
    ASSERT_TRUE(tap("×"));
    // Closing the popup takes its scroll area along, so area and bar must not be used from here
    // on.
    EXPECT_EQ(screen()->attr_scroll(), nullptr);
}

// ---- the journey panel -------------------------------------------------------------------

TEST_F(Exploring, JourneyPanelListsChaptersAndStartsAnActInTheOverlay) {
    open_in("烟花村");
    ASSERT_TRUE(tap("继续旅途"));
    EXPECT_TRUE(has("【继续旅途】"));
    EXPECT_TRUE(has("第三章：未完待续！"));
    EXPECT_TRUE(has("[未开始]")); // chapter 1
    EXPECT_TRUE(has("[未解锁]")); // chapter 2 needs level 3
    h.snapshot("exploration_journey_panel");

    // A locked chapter's header explains and returns to the panel.
    const std::string second = get_text(h.game().story_manager().get_chapter_info("chapter_02"), "title");
    // The arrow belongs to the header's text: ▶ while the chapter is folded, ▼ once it is open.
    ASSERT_TRUE(h.tap_button(u("▶ " + second)));
    EXPECT_TRUE(has("需要等级达到3级"));
    h.frames(70);
    EXPECT_EQ(screen()->drawn(), "unlock_hint");
    ASSERT_TRUE(tap("确定"));
    // The hint was opened from the journey panel, so closing it leads back there and not to the
    // zone's page.
    EXPECT_EQ(screen()->drawn(), "journey");

    const std::string first = get_text(h.game().story_manager().get_chapter_info("chapter_01"), "title");
    ASSERT_TRUE(h.tap_button(u("▶ " + first)));
    EXPECT_NE(h.button(u("▼ " + first)), nullptr);
    h.frames(70); // redrawn every second, the fold kept
    EXPECT_NE(h.button(u("▼ " + first)), nullptr);
    h.snapshot("exploration_journey_unfolded");
    const json acts = h.game().story_manager().get_chapter_acts("chapter_01");
    // The first two acts are read by index below, so a shorter list has to stop the test here.
    ASSERT_GE(acts.size(), 2u);
    const std::string act1 = get_text(acts[0], "act"), title1 = get_text(acts[0], "act_title");
    const std::string act2 = get_text(acts[1], "act"), title2 = get_text(acts[1], "act_title");
    // A row's text is built from four spaces, act, title and a state in brackets. An act that can
    // be started has no state, which is why the first act is tapped below without one.
    ASSERT_TRUE(h.tap_button(u("    " + act2 + " " + title2 + " [未解锁]")));
    EXPECT_EQ(screen()->drawn(), "journey"); // a locked row does nothing

    ASSERT_TRUE(h.tap_button(u("    " + act1 + " " + title1)));
    EXPECT_TRUE(h.log().contains("选择继续: chapter_01 - " + act1));
    EXPECT_NE(screen()->findChild<QWidget*>(ExplorationScreen::STORY_FADE_NAME), nullptr);
    h.frames(40);
    // The overlay belongs to the canvas and not to the exploration screen, which is why it can
    // outlive a change of scene. Searching direct children only keeps the lookup to that level.
    auto* dialog = h.host().canvas()->findChild<ui::StoryDialog*>(ui::StoryDialog::OBJECT_NAME,
                                                                  Qt::FindDirectChildrenOnly);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(h.log().contains("StoryDialog 节点不存在，尝试创建"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(screen()->isVisible()); // the overlay hides the screen while it plays
    // The chapter begins some time after the overlay appears, so the test waits for the condition,
    // up to a limit, instead of counting frames.
    ASSERT_TRUE(h.run_until([&] { return dialog->chapter_begun(); }, 15.0)); // after the chapter card
    EXPECT_EQ(h.game().story_manager().current_chapter(), "chapter_01");

    // A new exploration screen finds the same overlay again.
    dialog->hide();
    h.gm().change_scene_to("exploration");
    h.frames(2);
    ASSERT_TRUE(tap("继续旅途"));
    ASSERT_TRUE(h.tap_button(u("▶ " + first)));
    EXPECT_TRUE(has("[进行中]"));
    // The act has been started by now, so its row carries [进行中] and must react to a tap, unlike
    // locked and completed rows.
    QAbstractButton* current = h.button(u("    " + act1 + " " + title1 + " [进行中]"));
    ASSERT_NE(current, nullptr);
    h.tap(current);
    h.frames(40);
    // Exactly one dialog: continuing the act must reuse the existing overlay and not put a second
    // one on the canvas.
    EXPECT_EQ(h.host().canvas()->findChildren<ui::StoryDialog*>(QString(), Qt::FindDirectChildrenOnly).size(),
              1);
}

TEST_F(Exploring, JourneyHintsForACompletedChapter) {
    open_in("烟花村");
    // Loaded after open_in(), because that starts a new game, and before the panel opens, so that
    // its rows are drawn from the completed chapter.
    h.game().story_manager().load_save_data({{"completed_chapters", {"chapter_01"}}});
    ASSERT_TRUE(tap("继续旅途"));
    const std::string first = get_text(h.game().story_manager().get_chapter_info("chapter_01"), "title");
    ASSERT_TRUE(h.tap_button(u("▶ " + first)));
    EXPECT_TRUE(has("[已通关]"));
    const json acts = h.game().story_manager().get_chapter_acts("chapter_01");
    const std::string row =
        "    " + get_text(acts[0], "act") + " " + get_text(acts[0], "act_title") + " [已通关]";
    ASSERT_TRUE(h.tap_button(u(row)));
    EXPECT_EQ(screen()->drawn(), "journey"); // done rows do nothing
    h.snapshot("exploration_journey_completed");
    ASSERT_TRUE(tap("返回"));
    EXPECT_EQ(screen()->drawn(), "main");
}

TEST_F(Exploring, BackClosesWhatItsCancelWouldAndNothingElse) {
    open_in("路A");
    // On the bare page there is nothing to cancel, so back must neither leave the screen nor open
    // the 回家 question.
    h.host().back_request();
    EXPECT_EQ(h.screen_name(), "exploration");
    EXPECT_EQ(screen()->drawn(), "main");
    ASSERT_TRUE(tap("回家"));
    h.host().back_request();
    EXPECT_EQ(screen()->drawn(), "main");
    EXPECT_EQ(h.screen_name(), "exploration");
    h.tap_at(QPoint(270, 186));
    ASSERT_EQ(screen()->drawn(), "attr");
    h.host().back_request();
    EXPECT_EQ(screen()->drawn(), "main");
    // Double taps: the second lands on the popup the first opened, never on the page.
    QAbstractButton* home = h.button(u("回家"));
    ASSERT_NE(home, nullptr);
    // The position is taken before the first tap, since opening the popup may remove the button.
    // Both taps then hit the same spot, whatever lies there by the second.
    const QPoint at = home->mapTo(h.host().canvas(), home->rect().center());
    h.tap_at(at);
    h.tap_at(at);
    EXPECT_EQ(screen()->drawn(), "home_confirm");
}

} // namespace
} // namespace sy::test
