// Character creation rules: the nickname check, the profession and camp tables, the grid
// and zoom geometry, and the completion that builds and saves the new hero.
#include <gtest/gtest.h>

#include <set>

#include "game/progression/character_creation_rules.h"
#include "platform/text.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

bool begins(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

TEST(CreationNickname, TrimsCountsCharactersAndFiltersInThatOrder) {
    TestGame g;
    g.write_content("resources/sensitive_words.json", R"({"words": ["恶贼", "ab"]})");
    g.start();
    struct Case {
        const char* typed;
        bool ok;
        const char* stored_or_message;
    } cases[] = {
        {"", false, NICKNAME_EMPTY},
        {"   \t ", false, NICKNAME_EMPTY},
        {"　", false, NICKNAME_EMPTY}, // a full-width space only
        {"李寻欢", true, "李寻欢"},
        {"  李寻欢  ", true, "李寻欢"},
        {"霜雨江湖一剑寒光照九州", false, NICKNAME_TOO_LONG},       // 11 characters
        {"霜雨江湖一剑寒光照州", true, "霜雨江湖一剑寒光照州"},     // 10 characters, 30 bytes
        {"  霜雨江湖一剑寒光照州  ", true, "霜雨江湖一剑寒光照州"}, // spaces do not count
        {"abcdefghij", false, NICKNAME_BANNED},
        {"Abcdefghij", true, "Abcdefghij"}, // no case folding
        {"a b", true, "a b"},
        {"江湖恶贼", false, NICKNAME_BANNED},
        {"恶 贼", true, "恶 贼"},
        {"恶贼恶贼恶贼恶贼恶贼恶", false, NICKNAME_TOO_LONG}, // the length is tested first
        // Bytes that are no UTF-8, and control characters, never pass.
        {"a\xc0\x80"
         "b",
         false, NICKNAME_BANNED}, // an overlong NUL would hide "ab"
        {"a\xed\xa0\x80"
         "b",
         false, NICKNAME_BANNED},               // a surrogate half
        {"李\xe5\xaf", false, NICKNAME_BANNED}, // a character cut short
        {"\xff\xfe", false, NICKNAME_BANNED},
        {"a\tb", false, NICKNAME_BANNED},
        {"a\x7f", false, NICKNAME_BANNED},
        {"a\xc2\x85"
         "b",
         false, NICKNAME_BANNED},                 // a C1 control
        {"李\u202e寻欢", false, NICKNAME_BANNED}, // turns the text around on screen
        {" 李寻欢\n", true, "李寻欢"},            // white space at the ends is trimmed first
        {"🐉龙吟", true, "🐉龙吟"},
    };
    for (const Case& c : cases) {
        const NicknameCheck r = check_nickname(g.game().sensitive_word_manager(), c.typed);
        EXPECT_EQ(r.ok, c.ok) << c.typed;
        if (c.ok) {
            EXPECT_EQ(r.nickname, c.stored_or_message) << c.typed;
            EXPECT_EQ(r.message, "");
        } else {
            EXPECT_EQ(r.message, c.stored_or_message) << c.typed;
        }
    }
}

// Without a word list only the empty and length rules refuse.
TEST(CreationNickname, MissingWordListLetsEveryNamePass) {
    TestGame g(test::Content::Empty);
    g.start();
    EXPECT_TRUE(check_nickname(g.game().sensitive_word_manager(), "傻逼").ok);
    EXPECT_EQ(check_nickname(g.game().sensitive_word_manager(), " ").message, NICKNAME_EMPTY);
}

TEST(CreationTables, ProfessionsInGridOrderWithTheirIdsAndPictures) {
    const std::vector<std::array<std::string, 4>> expected{
        {"锦衣卫", "jinyiwei", "assets/images/jyw.jpg", "assets/images/jyw_bg.jpg"},
        {"武士", "warrior", "assets/images/ws.jpg", "assets/images/ws_bg.jpg"},
        {"特辖军", "texiagu", "assets/images/txj.jpg", "assets/images/txj_bg.jpg"},
        {"符咒术士", "fuzhou_master", "assets/images/fzss.jpg", "assets/images/fzss_bg.jpg"},
    };
    ASSERT_EQ(PROFESSION_DATA.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ProfessionEntry& e = PROFESSION_DATA[i];
        EXPECT_EQ((std::array<std::string, 4>{e.name, e.id, e.select_img, e.bg_img}), expected[i]);
        EXPECT_EQ(profession_entry(e.name), &e);
    }
    EXPECT_EQ(profession_entry("刺客"), nullptr);
}

// The detail page has its fixed form: counts, headers, the skills by name with the cost,
// cooldown and multiplier the battle uses, the mechanism block, and the attribute lines.
TEST(CreationTables, DetailPagesFollowTheirFormAndTheBattle) {
    struct Page {
        const char* name;
        std::size_t lines;
        std::array<const char*, 3> skills;
        std::array<int, 3> sub_lines; // sub-lines under each skill
        bool resource_line;
        const char* mechanism; // header, or "" when none
        int mechanism_lines;
        int mechanism_sub_lines;
        // What the battle does: each skill's cooldown and multiplier text.
        std::array<const char*, 3> cooldowns;
        std::array<const char*, 3> multipliers;
        std::array<const char*, 3> own_values; // 命中, 闪避, 攻击范围
    };
    const Page pages[] = {
        {"锦衣卫",
         27,
         {"飞鱼突袭", "绣春连斩", "鸳鸯断魂"},
         {0, 0, 0},
         false,
         "★诏狱·令系统：",
         2,
         0,
         {"冷却1秒", "冷却1秒", "冷却1秒"},
         {"170%", "150%/180%/210%", "400%"},
         {"65%", "15%", "1.0米"}},
        {"武士",
         29,
         {"居合·一闪", "龙槌闪", "心之一方"},
         {0, 0, 2},
         false,
         "★气",
         2,
         0,
         {"冷却15秒", "冷却2秒", "冷却40秒"},
         {"200%", "200%", "350%"},
         {"70%", "8%", "1.0米"}},
        {"特辖军",
         27,
         {"钢铁之躯", "沙皇之鞭", "血色红场"},
         {0, 0, 4},
         false,
         "",
         0,
         0,
         {"冷却15秒", "冷却6秒", "冷却15秒"},
         {"1000%", "200%", "300%"},
         {"60%", "3%", "5.0米"}},
        {"符咒术士",
         30,
         {"定身符", "炎爆符", "百符缭乱·阴兵借道"},
         {0, 0, 0},
         true,
         "★符纸绘制系统:",
         2,
         2,
         {"冷却10秒", "冷却8秒", "冷却30秒"},
         {"150%", "200%", "350%"},
         {"80%", "5%", "20.0米"}},
    };
    for (const Page& pg : pages) {
        SCOPED_TRACE(pg.name);
        const ProfessionEntry* e = profession_entry(pg.name);
        ASSERT_NE(e, nullptr);
        const std::vector<std::string>& d = e->detail;
        ASSERT_EQ(d.size(), pg.lines);
        std::size_t i = 0;
        EXPECT_EQ(d[i++], std::string("【") + pg.name + "】");
        EXPECT_EQ(d[i++], "");
        EXPECT_EQ(d[i++], "独有技能:");
        if (pg.resource_line) {
            EXPECT_NE(d[i].find("灵力"), std::string::npos);
            EXPECT_NE(d[i].find("100"), std::string::npos);
            EXPECT_NE(d[i].find("符纸"), std::string::npos);
            EXPECT_NE(d[i].find("10张"), std::string::npos);
            EXPECT_FALSE(begins(d[i], "·"));
            ++i;
        }
        for (std::size_t s = 0; s < 3; ++s) {
            EXPECT_TRUE(begins(d[i], std::string("· 【") + pg.skills[s] + "】：")) << d[i];
            EXPECT_NE(d[i].find(pg.cooldowns[s]), std::string::npos) << d[i];
            EXPECT_NE(d[i].find(pg.multipliers[s]), std::string::npos) << d[i];
            ++i;
            for (int k = 0; k < pg.sub_lines[s]; ++k)
                EXPECT_TRUE(begins(d[i++], "  ·"));
        }
        EXPECT_EQ(d[i++], "");
        if (*pg.mechanism) {
            EXPECT_TRUE(begins(d[i++], pg.mechanism));
            for (int k = 0; k < pg.mechanism_lines; ++k)
                EXPECT_TRUE(begins(d[i++], "·"));
            for (int k = 0; k < pg.mechanism_sub_lines; ++k)
                EXPECT_TRUE(begins(d[i++], "  ·"));
            EXPECT_EQ(d[i++], "");
        }
        EXPECT_EQ(d[i++], "初始属性：");
        const std::vector<std::string> attributes{
            "· 基础生命：100点",
            "· 基础攻击：10点",
            "· 基础防御：2点",
            "· 基础伤害减免：5%",
            "· 基础伤害加成：10%",
            "· 基础暴击率：10%",
            "· 基础暴击伤害：20%",
            "· 基础速度：100",
            std::string("· 基础命中：") + pg.own_values[0],
            std::string("· 基础闪避：") + pg.own_values[1],
            "· 基础眩晕概率：5.5%",
            "· 基础攻击速度：1.0",
            "· 基础战斗恢复：0",
            std::string("· 基础攻击范围：") + pg.own_values[2],
        };
        for (const std::string& a : attributes)
            EXPECT_EQ(d[i++], a);
        EXPECT_EQ(d[i++], "");
        EXPECT_EQ(i, d.size());
    }
    // The battle's own numbers for the resources.
    const std::vector<std::string>& jyw = profession_entry("锦衣卫")->detail;
    EXPECT_NE(jyw[8].find("2.5秒恢复1点"), std::string::npos);
    EXPECT_NE(jyw[9].find("15点"), std::string::npos);
    const std::vector<std::string>& ws = profession_entry("武士")->detail;
    EXPECT_NE(ws[10].find("3点"), std::string::npos);
    EXPECT_NE(ws[11].find("+50%"), std::string::npos);
}

TEST(CreationTables, CampsPerProfessionEndWithFreedom) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"锦衣卫", {"为皇帝效力", "只求自由"}},
        {"武士", {"为幕府将军效力", "只求自由"}},
        {"特辖军", {"为军队效力", "只求自由"}},
        {"符咒术士", {"只求自由"}},
        {"", {"只求自由"}},
        {"刺客", {"只求自由"}},
    };
    for (const auto& [profession, camps] : cases)
        EXPECT_EQ(camps_of(profession), camps) << profession;
}

TEST(CreationGeometry, GridCellsAreCentredOnTheCanvas) {
    const std::array<std::array<double, 2>, 4> origins{{{25, 205}, {315, 205}, {25, 505}, {315, 505}}};
    for (std::size_t i = 0; i < 4; ++i) {
        const CanvasRect r = grid_cell_rect(i);
        EXPECT_EQ((std::array<double, 4>{r.x, r.y, r.w, r.h}),
                  (std::array<double, 4>{origins[i][0], origins[i][1], 200, 250}))
            << i;
    }
}

TEST(CreationGeometry, ZoomFitsWithin500By700AndNeverEnlarges) {
    struct Case {
        double w, h;
        std::array<double, 4> target; // x, y, w, h
    } cases[] = {
        {0, 0, {20, 167.5, 500, 625}},     // no picture: 540 x 675
        {300, 400, {120, 280, 300, 400}},  // small: kept at its size
        {1000, 500, {20, 355, 500, 250}},  // wide: width bound
        {540, 1400, {135, 130, 270, 700}}, // tall: height bound
        {1080, 1920, {73.125, 130, 393.75, 700}},
    };
    for (const Case& c : cases) {
        const CanvasRect r = zoom_target(c.w, c.h);
        EXPECT_EQ((std::array<double, 4>{r.x, r.y, r.w, r.h}), c.target) << c.w << " x " << c.h;
    }
}

struct Completion : ::testing::Test {
    TestGame g;
    // The record as save selection leaves it, with the keys the stages wrote.
    void creation_record(const json& slot) {
        g.start();
        json rec = {
            {"nickname", "旧名"}, {"profession", "武士"}, {"profession_id", "warrior"}, {"camp", "x"}};
        if (!slot.is_null()) rec["save_slot"] = slot;
        g.gm().get_player_data() = rec;
        // The opening chapter was played before the grid.
        ASSERT_TRUE(g.game().story_manager().start_chapter("chapter_01"));
        g.game().story_manager().end_chapter();
    }
    json saved(int slot) { return parse_json(g.read_user(SaveManager::slot_file(slot))).value_or(json()); }
};

// The saved hero is a fresh record but for the four keys, in the chosen slot, with the
// opening chapter finished and the abyss section bound to this very record.
TEST_F(Completion, BuildsSavesBindsTheAbyssAndOpensTheHub) {
    creation_record(3);
    const CreationChoice choice{"燕南天", "锦衣卫", "jinyiwei", "为皇帝效力"};
    EXPECT_TRUE(complete_creation(g.gm(), g.game().abyss_system(), g.game().save_manager(), g.log(), choice));

    const json& p = g.player();
    EXPECT_EQ(p["nickname"], "燕南天");
    EXPECT_EQ(p["profession"], "锦衣卫");
    EXPECT_EQ(p["profession_id"], "jinyiwei");
    EXPECT_EQ(p["camp"], "为皇帝效力");
    EXPECT_EQ(get_int(p, "save_slot"), 3);
    EXPECT_EQ(g.gm().get_game_state(), "playing");
    EXPECT_EQ(g.gm().current_scene, "scenes/main_game");

    // Every key of a new hero, and profession_id beside them.
    TestGame fresh;
    fresh.start();
    fresh.gm().new_game();
    std::set<std::string> keys, fresh_keys;
    for (auto it = p.begin(); it != p.end(); ++it)
        keys.insert(it.key());
    for (auto it = fresh.player().view().begin(); it != fresh.player().view().end(); ++it)
        fresh_keys.insert(it.key());
    fresh_keys.insert("profession_id");
    EXPECT_EQ(keys, fresh_keys);
    EXPECT_EQ(p["silver"], 100);
    EXPECT_EQ(p["mailbox"].size(), 1u);

    const json file = saved(3);
    ASSERT_TRUE(file.is_object());
    EXPECT_EQ(file["player_data"]["nickname"], "燕南天");
    EXPECT_EQ(file["player_data"]["profession_id"], "jinyiwei");
    EXPECT_EQ(file["player_data"]["camp"], "为皇帝效力");
    EXPECT_EQ(file["story_data"]["completed_chapters"], json::array({"chapter_01"}));
    EXPECT_EQ(file["abyss_data"]["player_progress"], p["abyss_progress"]);
    EXPECT_EQ(file["abyss_data"]["player_progress"]["unlocked_floors"], json::array({1}));
    EXPECT_GT(get_int(file["abyss_data"], "last_refresh_time"), 0);
    EXPECT_TRUE(g.game().abyss_system().is_bound());
    EXPECT_FALSE(g.game().save_manager().has_save(1));
}

TEST_F(Completion, RecordWithoutSlotGoesToSlotOne) {
    creation_record(json());
    EXPECT_TRUE(complete_creation(g.gm(), g.game().abyss_system(), g.game().save_manager(), g.log(),
                                  {"阿飞", "特辖军", "texiagu", "只求自由"}));
    EXPECT_EQ(get_int(g.player(), "save_slot"), 1);
    EXPECT_EQ(saved(1)["player_data"]["profession"], "特辖军");
}

// A save that cannot be written still leads to the hub; the auto-save tries again.
TEST_F(Completion, FailedSaveStillOpensTheHub) {
    creation_record(2);
    g.write_user(SaveManager::slot_file(2) + "/in_the_way", "");
    EXPECT_FALSE(complete_creation(g.gm(), g.game().abyss_system(), g.game().save_manager(), g.log(),
                                   {"阿飞", "武士", "warrior", "只求自由"}));
    EXPECT_EQ(g.gm().get_game_state(), "playing");
    EXPECT_EQ(g.gm().current_scene, "scenes/main_game");
    EXPECT_TRUE(g.log().has_errors());
}

} // namespace
} // namespace sy
