// Save selection: slot texts, the load road, the new-hero road and the delete popup.
#include <QAbstractButton>

#include <algorithm>

#include <gtest/gtest.h>

#include "game/gear/inventory.h"
#include "ui/screens/save_select.h"
#include "ui_harness.h"

namespace sy::test {
namespace {

using ui::SaveSelectScreen;

std::string slot_file(int slot) { return SaveManager::slot_file(slot); }

// A slot file as the game writes it, around the given player record.
std::string save_text(const json& player_data, json extra = json::object()) {
    json file = {{"version", "1.0.0"}, {"timestamp", 1767100000.5}, {"player_data", player_data}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        file[it.key()] = it.value();
    return dump_json(file);
}

struct SaveSelectFixture : ::testing::Test {
    UiHarness h;
    void write_slot(int slot, const std::string& text) { h.tg().write_user(slot_file(slot), text); }
    void open() { h.open("save_select"); }
    SaveSelectScreen* screen() { return h.screen_as<SaveSelectScreen>(); }
    QStringList slot_buttons() {
        QStringList out;
        for (QAbstractButton* b : h.buttons())
            if (b->text().startsWith(QString::fromUtf8("存档 "))) out << b->text();
        return out;
    }
    int delete_buttons() {
        int n = 0;
        for (QAbstractButton* b : h.buttons())
            n += b->text() == QString::fromUtf8("删除");
        return n;
    }
};

TEST_F(SaveSelectFixture, FiveEmptySlots) {
    open();
    EXPECT_TRUE(h.has_text(QString::fromUtf8("选择存档")));
    EXPECT_EQ(slot_buttons(), (QStringList{"存档 1 - 新存档", "存档 2 - 新存档", "存档 3 - 新存档",
                                           "存档 4 - 新存档", "存档 5 - 新存档"}));
    EXPECT_EQ(delete_buttons(), 0);
}

// Used, damaged and odd slots: every used one has its delete button; a file that would
// not load says so; what a file does not say reads "未知" and level 1.
TEST_F(SaveSelectFixture, SlotTextsFollowTheFiles) {
    write_slot(2, save_text({{"nickname", "打手"}, {"level", 12.0}}));
    write_slot(3, "{\"player_data\": {\"nickname\": \"半截");                   // cut off mid-write
    write_slot(4, save_text({{"nickname", 7}, {"level", "三十"}}));             // wrong types
    write_slot(5, save_text({{"nickname", "[color=red]侠"}, {"level", 29.9}})); // markup shows as typed
    open();
    EXPECT_EQ(slot_buttons(), (QStringList{"存档 1 - 新存档", "存档 2 - 打手 (Lv.12)", "存档 3 - 存档已损坏",
                                           "存档 4 - 未知 (Lv.1)", "存档 5 - [color=red]侠 (Lv.29)"}));
    EXPECT_EQ(delete_buttons(), 4);
    h.snapshot("save_select");
}

TEST_F(SaveSelectFixture, ListFollowsTheDiskWithinASecond) {
    open();
    write_slot(1, save_text({{"nickname", "李寻"}, {"level", 3}}));
    h.frames(61);
    EXPECT_EQ(slot_buttons().value(0), QString::fromUtf8("存档 1 - 李寻 (Lv.3)"));
    std::filesystem::remove(h.tg().user_root() / slot_file(1));
    h.frames(61);
    EXPECT_EQ(slot_buttons().value(0), QString::fromUtf8("存档 1 - 新存档"));
}

// Each used file is read again only when it changed, not at every rebuild.
TEST_F(SaveSelectFixture, UnchangedFilesAreNotReadAgain) {
    write_slot(1, save_text({{"nickname", "甲"}}));
    write_slot(2, save_text({{"nickname", "乙"}}));
    open();
    const int first = screen()->save_info_reads();
    EXPECT_EQ(first, 2);
    h.frames(5 * 60);
    EXPECT_EQ(screen()->save_info_reads(), 2);
    write_slot(2, save_text({{"nickname", "乙乙"}, {"level", 5}}));
    h.frames(61);
    EXPECT_EQ(screen()->save_info_reads(), 3);
    EXPECT_EQ(slot_buttons().value(1), QString::fromUtf8("存档 2 - 乙乙 (Lv.5)"));
}

// The load road: the record, its stamps and every service rebound, then the hub.
TEST_F(SaveSelectFixture, LoadRoadOpensTheHub) {
    json rec = {{"nickname", "燕南天"},
                {"level", 8},
                {"save_slot", 2},
                {"last_exit_time", 1767190000.75},
                {"silver", 300}};
    json story = {{"story_flags", json::object()},
                  {"completed_chapters", json::array()},
                  {"current_chapter", ""},
                  {"current_scene_index", 0}};
    write_slot(4, save_text(rec, {{"story_data", story}}));
    h.tg().write_user(SaveManager::story_progress_file(4),
                      dump_json({{"completed_chapters", {"chapter_01"}}, {"story_flags", json::object()}}));
    open();
    ASSERT_TRUE(h.tap_button(QString::fromUtf8("存档 4 - 燕南天 (Lv.8)")));

    EXPECT_TRUE(h.log().contains("选择了存档: 4"));
    EXPECT_EQ(h.gm().get_game_state(), "playing");
    EXPECT_EQ(h.gm().current_scene, "scenes/main_game");
    const json& p = h.player();
    EXPECT_EQ(get_text(p, "nickname"), "燕南天");
    EXPECT_EQ(get_int(p, "save_slot"), 4); // the slot loaded, whatever the file said
    EXPECT_EQ(p["saved_exit_time"], json(1767190000));
    EXPECT_DOUBLE_EQ(get_real(p, "last_login_time"), h.tg().clock().unix_now());
    EXPECT_EQ(p["encyclopedia_got"], json::object());
    EXPECT_TRUE(p.contains("relics"));
    EXPECT_TRUE(h.game().abyss_system().is_bound());
    // The story-progress file wins over the slot's story section.
    EXPECT_EQ(h.game().story_manager().get_completed_chapters(), json::array({"chapter_01"}));
    h.frames(1);
    EXPECT_EQ(h.screen_name(), "main_game");
}

TEST_F(SaveSelectFixture, RecordWithoutExitTimeGetsZero) {
    write_slot(1, save_text({{"nickname", "新人"}, {"encyclopedia_got", {{"配饰", {"不知来历的手链"}}}}}));
    open();
    ASSERT_TRUE(h.tap_button(QString::fromUtf8("存档 1 - 新人 (Lv.1)")));
    EXPECT_EQ(h.player()["saved_exit_time"], json(0));
    EXPECT_EQ(h.player()["encyclopedia_got"], (json{{"配饰", {"不知来历的手链"}}}));
}

// A file that holds nothing loadable leaves the screen as it was, but for the popup that
// says the slot is damaged.
TEST_F(SaveSelectFixture, FailedLoadStaysOnTheList) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {{"empty object", "{}"}, {"not JSON", "{\"player_data\": "}, {"array", "[1, 2]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiHarness hh;
        hh.tg().write_user(slot_file(2), c.text);
        hh.open("save_select");
        const std::string state = hh.gm().get_game_state();
        ASSERT_TRUE(hh.tap_button(QString::fromUtf8("存档 2 - 存档已损坏")));
        hh.frames(1);
        EXPECT_TRUE(hh.log().contains("加载存档失败"));
        EXPECT_EQ(hh.screen_as<ui::SaveSelectScreen>()->damaged_popup_slot(), 2);
        EXPECT_EQ(hh.screen_name(), "save_select");
        EXPECT_EQ(hh.gm().get_game_state(), state);
        EXPECT_FALSE(hh.player().contains("save_slot"));
    }
}

// A damaged slot whose backup would not load either: the popup offers no backup.
TEST_F(SaveSelectFixture, AGarbageBackupIsNotOffered) {
    write_slot(3, "{ \"player_data\": ");
    h.tg().write_user(SaveManager::backup_file(3), "\xff\xfe garbage");
    open();
    ASSERT_TRUE(h.tap_button(QString::fromUtf8("存档 3 - 存档已损坏")));
    EXPECT_EQ(screen()->damaged_popup_slot(), 3);
    EXPECT_EQ(h.button(QString::fromUtf8("读取备份")), nullptr);
    EXPECT_TRUE(h.has_text(QString::fromUtf8("存档 3 的文件已损坏，无法读取，\n也没有可用的备份。")));
}

// A backup that stops loading between the offer and the tap: the player is told the
// restore failed, and both files stay as they were.
TEST_F(SaveSelectFixture, AFailedRestoreIsToldAndChangesNothing) {
    write_slot(2, "{ \"player_data\": ");
    h.tg().write_user(SaveManager::backup_file(2), save_text({{"nickname", "甲"}}));
    open();
    ASSERT_TRUE(h.tap_button(QString::fromUtf8("存档 2 - 存档已损坏")));
    ASSERT_NE(h.button(QString::fromUtf8("读取备份")), nullptr);
    h.tg().write_user(SaveManager::backup_file(2), "{ cut");
    ASSERT_TRUE(h.tap_button(QString::fromUtf8("读取备份")));
    h.frames(1);
    EXPECT_EQ(h.screen_name(), "save_select");
    EXPECT_TRUE(h.has_text(QString::fromUtf8("读取备份失败")));
    EXPECT_TRUE(h.has_text(QString::fromUtf8("存档 2 的备份也无法读取，\n存档保持原样，没有做任何改动。")));
    EXPECT_EQ(screen()->damaged_popup_slot(), 2);
    h.snapshot("save_select_restore_failed");
    h.frames(120);
    EXPECT_TRUE(h.has_text(QString::fromUtf8("读取备份失败"))) << "the list does not rebuild under the popup";
    EXPECT_EQ(h.tg().read_user(slot_file(2)), "{ \"player_data\": ");
    EXPECT_EQ(h.tg().read_user(SaveManager::backup_file(2)), "{ cut");

    ASSERT_TRUE(h.tap_button(QString::fromUtf8("确认")));
    h.frames(1);
    EXPECT_EQ(screen()->damaged_popup_slot(), 0);
    EXPECT_EQ(slot_buttons().value(1), QString::fromUtf8("存档 2 - 存档已损坏"));
}

// A save with a part that cannot be read: the player is told before loading it, once —
// the first save writes that part afresh, and the next visit loads straight away.
TEST_F(SaveSelectFixture, APartlyDamagedSaveIsToldOnce) {
    const std::string text = save_text({{"nickname", "甲"}, {"level", 3}}, {{"farming_data", "一亩三分地"}});
    write_slot(1, text);
    open();
    ASSERT_TRUE(h.tap_button(QString::fromUtf8("存档 1 - 甲 (Lv.3)")));
    EXPECT_EQ(h.screen_name(), "save_select");
    EXPECT_TRUE(h.has_text(QString::fromUtf8("存档部分损坏")));
    EXPECT_TRUE(h.has_text(QString::fromUtf8(
        "存档 1 中有部分数据无法读取：\n农场\n读取后这部分将从头开始，\n原文件会另存一份。")));
    h.snapshot("save_select_partly_damaged");

    // "取消" loads nothing.
    ASSERT_TRUE(h.tap_button(QString::fromUtf8("取消")));
    h.frames(1);
    EXPECT_EQ(h.screen_name(), "save_select");
    EXPECT_FALSE(h.player().contains("save_slot"));

    ASSERT_TRUE(h.tap_button(QString::fromUtf8("存档 1 - 甲 (Lv.3)")));
    ASSERT_TRUE(h.tap_button(QString::fromUtf8("继续读取")));
    h.frames(1);
    EXPECT_EQ(h.screen_name(), "main_game");
    EXPECT_EQ(h.player()["nickname"], "甲");
    EXPECT_EQ(h.tg().read_user(SaveManager::damaged_file(slot_file(1))), text);
    ASSERT_TRUE(h.game().save_manager().save_game(1, h.player()));
    ASSERT_TRUE(h.game().save_manager().save_game(1, h.player()));
    EXPECT_EQ(h.tg().read_user(SaveManager::damaged_file(slot_file(1))), text);

    h.gm().change_scene_to("save_select");
    h.frames(1);
    ASSERT_EQ(h.screen_name(), "save_select");
    ASSERT_TRUE(h.tap_button(QString::fromUtf8("存档 1 - 甲 (Lv.3)")));
    h.frames(1);
    EXPECT_EQ(h.screen_name(), "main_game") << "told once: the saved file has nothing to skip";
}

// A member of the hero of the wrong type is told by the game's word for it, and the file is
// kept before the load: after an add to the bag and two auto-saves, which write every member
// afresh, the original value is still in a file on disk.
TEST(SaveSelectDamage, AMistypedHeroMemberIsToldAndKept) {
    const struct {
        const char* key;
        json value;
        const char* label;
    } cases[] = {
        {"inventory", {{"铁剑", 3}, {"金疮药", 5}}, "背包"},
        {"mailbox", "三封家书", "邮箱"},
        {"equipment", 7, "装备"},
        {"silver", "一万两", "银两"},
        {"titles", {{"称号", "江湖散人"}}, "称号"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        UiHarness hh;
        json hero = {{"nickname", "甲"},
                     {"level", 3},
                     {"inventory", json::array({{{"name", "木剑"}, {"quantity", 1}}})}};
        hero[c.key] = c.value;
        const std::string text = save_text(hero);
        hh.tg().write_user(slot_file(1), text);
        hh.open("save_select");
        ASSERT_TRUE(hh.tap_button(QString::fromUtf8("存档 1 - 甲 (Lv.3)")));
        EXPECT_EQ(hh.screen_name(), "save_select");
        EXPECT_TRUE(hh.has_text(QString::fromStdString(strf(
            "存档 1 中有部分数据无法读取：\n%s\n读取后这部分将从头开始，\n原文件会另存一份。", c.label))));
        if (std::string(c.key) == "inventory") hh.snapshot("save_select_mistyped_bag");
        ASSERT_TRUE(hh.tap_button(QString::fromUtf8("继续读取")));
        hh.frames(1);
        ASSERT_EQ(hh.screen_name(), "main_game");

        Inventory(hh.player()).add("金疮药", 1);
        for (int save = 0; save < 2; ++save) {
            hh.gm()._update_auto_save(GameManager::AUTO_SAVE_INTERVAL);
            hh.tg().settle_saves();
            hh.frames(1);
        }
        std::vector<std::string> holding;
        for (const std::string& name : hh.tg().storage().list("saves")) {
            const auto file = parse_json(hh.tg().read_user("saves/" + name));
            if (file && file->is_object() && get_object(*file, "player_data").contains(c.key) &&
                (*file)["player_data"][c.key] == c.value)
                holding.push_back("saves/" + name);
        }
        EXPECT_NE(std::find(holding.begin(), holding.end(), SaveManager::damaged_file(slot_file(1))),
                  holding.end());
        EXPECT_EQ(hh.tg().read_user(SaveManager::damaged_file(slot_file(1))), text);
        if (std::string(c.key) == "inventory") {
            EXPECT_EQ(holding.size(), 1u) << "the add replaced the bag in the slot and its backup";
        }
    }
}

TEST_F(SaveSelectFixture, EmptySlotStartsANewHero) {
    open();
    const json before = h.player();
    ASSERT_TRUE(h.tap_button(QString::fromUtf8("存档 3 - 新存档")));
    EXPECT_EQ(h.player()["save_slot"], json(3));
    json rest = h.player();
    rest.erase("save_slot");
    EXPECT_EQ(rest, before); // the record is not replaced here
    EXPECT_EQ(h.gm().get_game_state(), "character_creation");
    EXPECT_EQ(h.gm().current_scene, "scenes/character_creation");
}

// The delete popup holds the list still, takes every tap beneath it and removes only
// the slot it asked about.
TEST_F(SaveSelectFixture, DeletePopupRemovesOnlyThatSlot) {
    write_slot(1, save_text({{"nickname", "甲"}, {"level", 2}}));
    write_slot(2, save_text({{"nickname", "乙"}, {"level", 9.0}}));
    h.tg().write_user(SaveManager::story_progress_file(2), "{}");
    open();
    QAbstractButton* del2 = h.buttons()[3]; // slot 1, its 删除, slot 2, its 删除, ...
    ASSERT_EQ(del2->text(), QString::fromUtf8("删除"));
    h.tap(del2);
    ASSERT_TRUE(screen()->delete_popup_shown());
    EXPECT_EQ(screen()->delete_slot_num(), 2);
    EXPECT_TRUE(h.has_text(QString::fromUtf8("确认删除")));
    EXPECT_TRUE(h.has_text(QString::fromUtf8("是否删除存档 2？\n角色: 乙 (Lv.9)\n删除后无法恢复！")));
    h.snapshot("save_select_delete_popup");

    // Beneath the popup: nothing reacts, nothing is rebuilt.
    h.tap_at({100, 250}); // where slot 1's button lies
    EXPECT_EQ(h.gm().current_scene, "scenes/save_select");
    write_slot(5, save_text({{"nickname", "丙"}}));
    h.frames(90);
    EXPECT_TRUE(screen()->delete_popup_shown());
    EXPECT_EQ(slot_buttons().value(4), QString::fromUtf8("存档 5 - 新存档"));

    ASSERT_TRUE(h.tap_button(QString::fromUtf8("确认删除")));
    EXPECT_FALSE(screen()->delete_popup_shown());
    EXPECT_EQ(screen()->delete_slot_num(), 0);
    EXPECT_TRUE(h.log().contains("已删除存档: 2"));
    EXPECT_FALSE(h.game().save_manager().has_save(2));
    EXPECT_TRUE(h.game().save_manager().has_save(1));
    EXPECT_EQ(slot_buttons(), (QStringList{"存档 1 - 甲 (Lv.2)", "存档 2 - 新存档", "存档 3 - 新存档",
                                           "存档 4 - 新存档", "存档 5 - 丙 (Lv.1)"}));
    EXPECT_FALSE(h.has_text(QString::fromUtf8("确认删除")));

    // The emptied slot now starts a new hero.
    ASSERT_TRUE(h.tap_button(QString::fromUtf8("存档 2 - 新存档")));
    EXPECT_EQ(h.gm().get_game_state(), "character_creation");
}

TEST_F(SaveSelectFixture, CancelKeepsTheSlot) {
    write_slot(1, save_text({{"nickname", "甲"}}));
    open();
    ASSERT_TRUE(h.tap_button(QString::fromUtf8("删除")));
    ASSERT_TRUE(h.tap_button(QString::fromUtf8("取消")));
    EXPECT_FALSE(screen()->delete_popup_shown());
    EXPECT_TRUE(h.game().save_manager().has_save(1));
    EXPECT_EQ(slot_buttons().value(0), QString::fromUtf8("存档 1 - 甲 (Lv.1)"));
    EXPECT_FALSE(h.has_text(QString::fromUtf8("取消")));
}

} // namespace
} // namespace sy::test
