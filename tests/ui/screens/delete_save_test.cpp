// The delete-save screen: the slot in play is protected, every other one goes behind a
// confirm popup.
#include <QAbstractButton>

#include <gtest/gtest.h>

#include "ui/screens/delete_save.h"
#include "ui_harness.h"

namespace sy::test {
namespace {

using ui::DeleteSaveScreen;

// GoogleTest builds a new fixture, harness included, for each test, so a test has to write every
// slot file it relies on.
struct DeleteSaveFixture : ::testing::Test {
    UiHarness h;
    // A record holding just a nickname is enough for the slot to count as used. The tests call
    // this before open(), so the files are there when the list is first drawn.
    void write_slot(int slot) {
        h.tg().write_user(SaveManager::slot_file(slot), dump_json({{"player_data", {{"nickname", "某人"}}}}));
    }
    // std::nullopt leaves save_slot out of the setup altogether, which is a different case from
    // passing 1.
    void open(std::optional<int> current) {
        h.open("delete_save", [&] {
            if (current) h.player().set("save_slot", *current);
        });
    }
    DeleteSaveScreen* screen() { return h.screen_as<DeleteSaveScreen>(); }
    QStringList slot_buttons() {
        QStringList out;
        // The prefix ends in a space and keeps 返回设置 out. The buttons stay in the harness's order,
        // so slot N is expected at index N - 1.
        for (QAbstractButton* b : h.buttons())
            if (b->text().startsWith(QString::fromUtf8("存档 "))) out << b->text();
        return out;
    }
};

TEST_F(DeleteSaveFixture, ListShowsTheSlotInPlayAndTheUsedOnes) {
    for (int s : {1, 2, 4})
        write_slot(s);
    open(2);
    ASSERT_NE(screen(), nullptr);
    EXPECT_TRUE(h.has_text(QString::fromUtf8("【删除存档】")));
    // Slot 2 has a file too, yet reads 当前: being in play wins over being used. Slots 3 and 5 have
    // no file and are still listed, as 空.
    EXPECT_EQ(slot_buttons(), (QStringList{"存档 1 (已有存档)", "存档 2 (当前)", "存档 3 (空)",
                                           "存档 4 (已有存档)", "存档 5 (空)"}));
    EXPECT_NE(h.button(QString::fromUtf8("返回设置")), nullptr);
    h.snapshot("delete_save");
}

TEST_F(DeleteSaveFixture, RecordWithoutSlotTakesSlotOne) {
    open(std::nullopt);
    EXPECT_EQ(screen()->current_slot(), 1);
    // No file was written, so slot 1 gets its 当前 label from the fallback alone.
    EXPECT_EQ(slot_buttons().value(0), QString::fromUtf8("存档 1 (当前)"));
}

// The slot in play only shows its popup, once, and "确认" closes it.
TEST_F(DeleteSaveFixture, SlotInPlayCannotBeDeleted) {
    write_slot(3);
    open(3);
    ASSERT_TRUE(h.tap_button(QString::fromUtf8("存档 3 (当前)")));
    EXPECT_TRUE(screen()->current_slot_popup_shown());
    EXPECT_TRUE(h.has_text(QString::fromUtf8("不可选择当前存档！")));
    EXPECT_FALSE(screen()->confirm_popup_shown());
    // The list beneath takes no tap while the popup stands.
    h.tap_at({270, 400});
    EXPECT_EQ(h.texts().count(QString::fromUtf8("不可选择当前存档！")), 1);
    ASSERT_TRUE(h.tap_button(QString::fromUtf8("确认")));
    EXPECT_FALSE(screen()->current_slot_popup_shown());
    // The flag drops with the tap itself, while the popup's text is looked for one frame later.
    h.frames(1);
    EXPECT_FALSE(h.has_text(QString::fromUtf8("不可选择当前存档！")));
    EXPECT_TRUE(h.game().save_manager().has_save(3));
}

TEST_F(DeleteSaveFixture, ConfirmDeletesTheOtherSlot) {
    for (int s : {1, 4})
        write_slot(s);
    open(1);
    ASSERT_TRUE(h.tap_button(QString::fromUtf8("存档 4 (已有存档)")));
    ASSERT_TRUE(screen()->confirm_popup_shown());
    EXPECT_EQ(screen()->pending_delete_slot(), 4);
    EXPECT_TRUE(h.has_text(QString::fromUtf8("是否要删除存档 4？\n删除后该存档数据将被销毁且无法恢复！")));
    h.snapshot("delete_save_confirm");
    // A tap beneath does not open a second popup or change the pending slot.
    h.tap_at({270, 250});
    EXPECT_EQ(screen()->pending_delete_slot(), 4);

    ASSERT_TRUE(h.tap_button(QString::fromUtf8("删除")));
    EXPECT_FALSE(screen()->confirm_popup_shown());
    // A pending slot of 0 means none, so the deletion must clear it along with the popup.
    EXPECT_EQ(screen()->pending_delete_slot(), 0);
    EXPECT_FALSE(h.game().save_manager().has_save(4));
    EXPECT_TRUE(h.game().save_manager().has_save(1));
    EXPECT_EQ(slot_buttons().value(3), QString::fromUtf8("存档 4 (空)"));
}

TEST_F(DeleteSaveFixture, CancelAndEmptySlotsDeleteNothing) {
    write_slot(2);
    open(1);
    ASSERT_TRUE(h.tap_button(QString::fromUtf8("存档 2 (已有存档)")));
    ASSERT_TRUE(h.tap_button(QString::fromUtf8("取消")));
    EXPECT_FALSE(screen()->confirm_popup_shown());
    EXPECT_TRUE(h.game().save_manager().has_save(2));

    // An empty slot passes through the same popup as a used one. The deletion then finds no file,
    // which logs a warning and leaves the row as it was.
    ASSERT_TRUE(h.tap_button(QString::fromUtf8("存档 5 (空)")));
    ASSERT_TRUE(h.tap_button(QString::fromUtf8("删除")));
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "存档不存在: "));
    EXPECT_EQ(slot_buttons().value(4), QString::fromUtf8("存档 5 (空)"));
}

TEST_F(DeleteSaveFixture, BackReturnsToTheSettings) {
    open(1);
    ASSERT_TRUE(h.tap_button(QString::fromUtf8("返回设置")));
    EXPECT_EQ(h.gm().current_scene, "scenes/settings");
}

} // namespace
} // namespace sy::test
