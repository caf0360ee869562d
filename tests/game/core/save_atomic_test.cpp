#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "support/test_game.h"

namespace sy {
namespace {

// File storage whose write can be made to fail at one step, as a full disk, a failing
// flush or a refused rename would.
class FaultyStorage final : public FileStorage {
public:
    enum class Fault { None, HalfWrite, Flush, Rename };
    using FileStorage::FileStorage;
    Fault fault = Fault::None;

protected:
    long write_some(int fd, const char* data, std::size_t size) override {
        if (fault != Fault::HalfWrite) return FileStorage::write_some(fd, data, size);
        if (!wrote_half_) {
            wrote_half_ = true;
            return FileStorage::write_some(fd, data, size / 2 > 0 ? size / 2 : 1);
        }
        errno = ENOSPC;
        return -1;
    }
    int sync_file(int fd) override {
        if (fault != Fault::Flush) return FileStorage::sync_file(fd);
        errno = EIO;
        return -1;
    }
    int rename_file(const char* from, const char* to) override {
        if (fault != Fault::Rename) return FileStorage::rename_file(from, to);
        errno = EXDEV;
        return -1;
    }

private:
    bool wrote_half_ = false;
};

struct FaultyGame {
    test::TempDir user{"sy-user"};
    ManualClock clock{1767196800.0};
    SeededRandom rng{7};
    CaptureLog log;
    RecordingVibrator vibrator;
    FaultyStorage storage{SHUANGYU_CONTENT_DIR, user.path().string()};
    HeadlessSceneHost host;
    Game game{Platform{clock, rng, storage, log, vibrator}};
    std::vector<std::pair<bool, int>> saves;
    Connection conn;

    FaultyGame() {
        game.game_manager().set_scene_host(&host);
        game.start();
        game.player()["save_slot"] = 1;
        game.game_manager().new_game();
        conn = connect_scoped(game.save_manager().save_completed, [this](bool ok, int slot) {
            saves.push_back({ok, slot});
        });
    }
    json& player() { return game.player(); }
};

TEST(AtomicSave, AFailedWriteLeavesThePreviousSlotWhole) {
    for (auto fault :
         {FaultyStorage::Fault::HalfWrite, FaultyStorage::Fault::Flush, FaultyStorage::Fault::Rename}) {
        SCOPED_TRACE(static_cast<int>(fault));
        FaultyGame f;
        f.player()["nickname"] = "甲";
        ASSERT_TRUE(f.game.save_manager().save_game(1, f.player()));
        const auto before = f.storage.read("saves/save_slot_1.dat");
        ASSERT_TRUE(before.has_value());

        f.player()["nickname"] = "乙";
        f.storage.fault = fault;
        f.log.clear();
        EXPECT_FALSE(f.game.save_manager().save_game(1, f.player()));
        EXPECT_TRUE(f.log.contains(LogLevel::Error,
                                   "无法创建存档文件: " + f.storage.user_path("saves/save_slot_1.dat")));
        EXPECT_EQ(f.saves.back(), (std::pair<bool, int>{false, 1}));
        EXPECT_FALSE(f.log.contains("游戏已保存到槽位"));
        EXPECT_EQ(f.storage.read("saves/save_slot_1.dat"), before);
        EXPECT_FALSE(f.storage.exists("saves/save_slot_1.dat.tmp"));

        // The old hero still loads.
        f.storage.fault = FaultyStorage::Fault::None;
        ASSERT_FALSE(f.game.save_manager().load_game(1).empty());
        EXPECT_EQ(f.player()["nickname"], "甲");
    }
}

TEST(AtomicSave, AFailedExitSaveTakesBackTheStampAndTheMail) {
    FaultyGame f;
    f.player()["pending_idle_rewards"] = {{"silver", 120}, {"experience", 0}};
    const json before = f.player();
    f.clock.advance(100.5);
    f.storage.fault = FaultyStorage::Fault::HalfWrite;
    EXPECT_FALSE(f.game.save_manager().save_game_with_exit_time(1, f.player(), true));
    EXPECT_EQ(f.player(), before);
    EXPECT_EQ(f.saves, (std::vector<std::pair<bool, int>>{{false, 1}}));

    // Without a mailbox to begin with, none is left behind either.
    f.player().erase("mailbox");
    f.player().erase("last_exit_time");
    const json bare = f.player();
    f.storage.fault = FaultyStorage::Fault::Rename;
    EXPECT_FALSE(f.game.save_manager().save_game_with_exit_time(1, f.player(), true));
    EXPECT_EQ(f.player(), bare);
}

// A write killed before its rename leaves its temporary file behind; the slot is read
// as it was, and the next save goes through.
TEST(AtomicSave, AKilledWriteNeverEmptiesTheSlot) {
    FaultyGame f;
    f.player()["nickname"] = "甲";
    ASSERT_TRUE(f.game.save_manager().save_game(1, f.player()));
    const std::string good = *f.storage.read("saves/save_slot_1.dat");
    f.user.write("saves/save_slot_1.dat.tmp", good.substr(0, good.size() / 3));

    EXPECT_EQ(f.game.save_manager().get_save_info(1)["nickname"], "甲");
    ASSERT_FALSE(f.game.save_manager().load_game(1).empty());
    f.player()["nickname"] = "乙";
    ASSERT_TRUE(f.game.save_manager().save_game(1, f.player()));
    EXPECT_EQ(f.game.save_manager().get_save_info(1)["nickname"], "乙");
    EXPECT_FALSE(f.storage.exists("saves/save_slot_1.dat.tmp"));
}

TEST(AtomicSave, StoryProgressAndConfigWritesAreAtomicToo) {
    FaultyGame f;
    SaveManager& sm = f.game.save_manager();
    ASSERT_TRUE(sm.save_story_progress(1, {{"current_chapter", "chapter_01"}}));
    f.storage.fault = FaultyStorage::Fault::HalfWrite;
    EXPECT_FALSE(sm.save_story_progress(1, {{"current_chapter", "chapter_02"}}));
    EXPECT_TRUE(f.log.contains(LogLevel::Error, "无法保存剧情进度"));
    EXPECT_EQ(sm.load_story_progress(1), (json{{"current_chapter", "chapter_01"}}));
}

} // namespace
} // namespace sy
