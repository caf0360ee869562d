#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "game/core/slot_roads.h"
#include "game/progression/character_creation_rules.h"
#include "support/faulty_storage.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::FaultyStorage;
using test::StepStorage;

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
        game.player().set("save_slot", 1);
        game.game_manager().new_game();
        conn = connect_scoped(game.save_manager().save_completed, [this](bool ok, int slot) {
            saves.push_back({ok, slot});
        });
    }
    PlayerRecord& player() { return game.player(); }
};

using Fault = FaultyStorage::Fault;

// Each failing step, with the cause the log names.
const std::vector<std::pair<Fault, std::string>> FAULTS = {
    {Fault::Open, "创建临时文件失败: " + std::generic_category().message(EACCES) + " (errno 13)"},
    {Fault::HalfWrite, "写入临时文件失败: " + std::generic_category().message(ENOSPC) + " (errno 28)"},
    {Fault::FullDisk, "写入临时文件失败: " + std::generic_category().message(ENOSPC) + " (errno 28)"},
    {Fault::Flush, "刷新临时文件失败: " + std::generic_category().message(EIO) + " (errno 5)"},
    {Fault::Rename, "替换目标文件失败: " + std::generic_category().message(EXDEV) + " (errno 18)"},
};

TEST(AtomicSave, AFailedWriteLeavesThePreviousSlotWhole) {
    for (const auto& [fault, cause] : FAULTS) {
        SCOPED_TRACE(cause);
        FaultyGame f;
        f.player().set("nickname", "甲");
        ASSERT_TRUE(f.game.save_manager().save_game(1, f.player()));
        const auto before = f.storage.read("saves/save_slot_1.dat");
        ASSERT_TRUE(before.has_value());

        f.player().set("nickname", "乙");
        f.storage.fault = fault;
        f.log.clear();
        EXPECT_FALSE(f.game.save_manager().save_game(1, f.player()));
        EXPECT_TRUE(f.log.contains(LogLevel::Error,
                                   "无法创建存档文件: " + f.storage.user_path("saves/save_slot_1.dat") +
                                       " (" + cause + ")"));
        EXPECT_EQ(f.saves.back(), (std::pair<bool, int>{false, 1}));
        EXPECT_FALSE(f.log.contains("游戏已保存到槽位"));
        EXPECT_EQ(f.storage.read("saves/save_slot_1.dat"), before);
        for (const std::string& name : f.storage.list("saves"))
            EXPECT_FALSE(is_temp_file_name(name)) << name;

        // The old hero still loads.
        f.storage.fault = FaultyStorage::Fault::None;
        ASSERT_FALSE(f.game.save_manager().load_game(1).empty());
        EXPECT_EQ(f.player()["nickname"], "甲");
    }
}

TEST(AtomicSave, AFailedExitSaveTakesBackTheStampAndTheMail) {
    FaultyGame f;
    f.player().set("pending_idle_rewards", {{"silver", 120}, {"experience", 0}});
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
    f.player().set("nickname", "甲");
    ASSERT_TRUE(f.game.save_manager().save_game(1, f.player()));
    const std::string good = *f.storage.read("saves/save_slot_1.dat");
    f.user.write("saves/save_slot_1.dat.tmp", good.substr(0, good.size() / 3));

    EXPECT_EQ(f.game.save_manager().get_save_info(1)["nickname"], "甲");
    ASSERT_FALSE(f.game.save_manager().load_game(1).empty());
    f.player().set("nickname", "乙");
    ASSERT_TRUE(f.game.save_manager().save_game(1, f.player()));
    EXPECT_EQ(f.game.save_manager().get_save_info(1)["nickname"], "乙");

    // The next start clears what the killed write left.
    Game next(Platform{f.clock, f.rng, f.storage, f.log, f.vibrator});
    next.save_manager().init_systems();
    EXPECT_FALSE(f.storage.exists("saves/save_slot_1.dat.tmp"));
    EXPECT_TRUE(f.log.contains("已清理未完成的临时文件: saves/save_slot_1.dat.tmp"));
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

// The auto-save keeps failing at each step in turn: the slot on disk stays the last good
// hero, every failure is logged with its cause, the player is told at once and then at
// most once a minute, and the first save after the fault clears writes the new state.
TEST(AtomicSave, AFailingAutoSaveLoopKeepsTheOldHeroAndTellsThePlayer) {
    for (const auto& [fault, cause] : FAULTS) {
        SCOPED_TRACE(cause);
        FaultyGame f;
        GameManager& gm = f.game.game_manager();
        f.player().set("nickname", "甲");
        ASSERT_TRUE(f.game.save_manager().save_game(1, f.player()));
        f.player().set("nickname", "乙");
        f.storage.fault = fault;
        f.log.clear();

        std::vector<double> told_at;
        for (int second = 1; second <= 130; ++second) {
            f.clock.advance(1.0);
            gm.process(1.0);
            f.game.save_manager().finish_pending_saves(); // the auto-save's writer thread
            if (!gm.take_notice().empty()) told_at.push_back(second);
        }
        EXPECT_EQ(f.log.count("自动存档失败: 槽位 1"), 13);
        EXPECT_EQ(f.log.count("无法创建存档文件: " + f.storage.user_path("saves/save_slot_1.dat") + " (" +
                              cause + ")"),
                  13);
        EXPECT_FALSE(f.log.contains("自动存档完成"));
        // Saves fail at 10, 20, ... 130 s: told at 10 s, then at 70 s and 130 s.
        EXPECT_EQ(told_at, (std::vector<double>{10, 70, 130}));

        Game reader(Platform{f.clock, f.rng, f.storage, f.log, f.vibrator});
        EXPECT_EQ(reader.save_manager().get_save_info(1)["nickname"], "甲");

        f.storage.fault = Fault::None;
        for (int i = 0; i < 10; ++i)
            gm.process(1.0);
        f.game.save_manager().finish_pending_saves();
        EXPECT_TRUE(f.log.contains("自动存档完成"));
        EXPECT_EQ(reader.save_manager().get_save_info(1)["nickname"], "乙");
        EXPECT_EQ(gm.take_notice(), "");
    }
}

// A new hero whose first save fails still enters the hub, and the player is told.
TEST(AtomicSave, AFailedCreationSaveIsTold) {
    FaultyGame f;
    f.storage.fault = Fault::FullDisk;
    f.game.game_manager().take_notice();
    EXPECT_FALSE(complete_creation(f.game.game_manager(), f.game.abyss_system(), f.game.save_manager(),
                                   f.game.log(), CreationChoice{"燕十三", "锦衣卫", "jinyiwei", FREE_CAMP}));
    EXPECT_TRUE(f.log.contains(LogLevel::Error, "新角色存档失败: 槽位 1"));
    EXPECT_EQ(f.game.game_manager().take_notice(), GameManager::SAVE_FAILED_NOTICE);
    EXPECT_EQ(f.game.game_manager().get_game_state(), "playing");
}

// A save writes the slot only after the file it replaces became the backup, so a slot
// damaged afterwards falls back to the hero before the last save.
TEST(SlotBackup, EverySaveKeepsTheFileItReplaces) {
    FaultyGame f;
    SaveManager& sm = f.game.save_manager();
    EXPECT_FALSE(sm.has_backup(1));
    f.player().set("nickname", "甲");
    ASSERT_TRUE(sm.save_game(1, f.player()));
    EXPECT_FALSE(sm.has_backup(1)) << "the first save has nothing to keep";
    f.player().set("nickname", "乙");
    ASSERT_TRUE(sm.save_game(1, f.player()));
    ASSERT_TRUE(sm.has_backup(1));
    EXPECT_EQ(save_info_from_text(*f.storage.read(SaveManager::backup_file(1)), 1)["nickname"], "甲");

    // A failed save leaves the slot as it was, and so at worst a backup equal to it.
    f.player().set("nickname", "丙");
    f.storage.fault = Fault::FullDisk;
    EXPECT_FALSE(sm.save_game(1, f.player()));
    f.storage.fault = Fault::None;
    EXPECT_EQ(sm.get_save_info(1)["nickname"], "乙");
    EXPECT_EQ(save_info_from_text(*f.storage.read(SaveManager::backup_file(1)), 1)["nickname"], "乙");
}

// Each way a slot file can be damaged: the load fails and changes nothing, the slot reads
// as damaged, and its backup restores the hero; the damaged file is kept aside.
TEST(SlotBackup, ADamagedSlotFallsBackToItsBackup) {
    const std::vector<std::pair<const char*, std::string>> damages = {
        {"cut short", "{\"player_data\": {\"nickname\": \"乙\""},
        {"empty", ""},
        {"raw bytes", std::string("\xff\xfe\x00garbage", 10)},
        {"a list", "[1, 2, 3]"},
        {"no hero", "{\"version\": \"1.0.0\"}"},
    };
    for (const auto& [what, text] : damages) {
        SCOPED_TRACE(what);
        FaultyGame f;
        SaveManager& sm = f.game.save_manager();
        f.player().set("nickname", "甲");
        ASSERT_TRUE(sm.save_game(1, f.player()));
        f.player().set("nickname", "乙");
        ASSERT_TRUE(sm.save_game(1, f.player()));
        f.user.write("saves/save_slot_1.dat", text);

        const json before = f.player();
        EXPECT_TRUE(sm.load_game(1).empty());
        EXPECT_EQ(f.player(), before);
        EXPECT_TRUE(sm.is_damaged(1));
        ASSERT_TRUE(sm.has_backup(1));

        ASSERT_TRUE(sm.restore_backup(1));
        EXPECT_FALSE(sm.is_damaged(1));
        EXPECT_EQ(f.storage.read("saves/save_slot_1.dat.damaged"), text);
        ASSERT_FALSE(sm.load_game(1).empty());
        EXPECT_EQ(f.player()["nickname"], "甲");
    }
}

// A slot this run never loaded may be damaged: saving over it must not push the good
// backup out, and a backup that is itself damaged is never restored.
TEST(SlotBackup, ADamagedFileNeverReplacesAGoodBackup) {
    FaultyGame f;
    SaveManager& sm = f.game.save_manager();
    f.player().set("nickname", "甲");
    ASSERT_TRUE(sm.save_game(1, f.player()));
    ASSERT_TRUE(sm.save_game(1, f.player()));
    const auto good_backup = f.storage.read(SaveManager::backup_file(1));

    // A later run finds the slot damaged and saves over it before any load.
    f.user.write("saves/save_slot_1.dat", "{ broken");
    Game next(Platform{f.clock, f.rng, f.storage, f.log, f.vibrator});
    next.save_manager().init_systems();
    f.log.clear();
    ASSERT_TRUE(next.save_manager().save_game(1, f.player()));
    EXPECT_TRUE(f.log.contains(LogLevel::Warning, "存档 1 已损坏"));
    EXPECT_EQ(f.storage.read(SaveManager::backup_file(1)), good_backup);

    f.user.write(SaveManager::backup_file(1), "{ also broken");
    f.user.write("saves/save_slot_1.dat", "{ broken");
    EXPECT_FALSE(next.save_manager().restore_backup(1));
    EXPECT_TRUE(f.log.contains(LogLevel::Error, "存档 1 的备份也无法读取"));
    EXPECT_EQ(f.storage.read("saves/save_slot_1.dat"), "{ broken");

    // Deleting the slot takes its backup with it.
    EXPECT_TRUE(next.save_manager().delete_save(1));
    EXPECT_FALSE(next.save_manager().has_backup(1));
    EXPECT_FALSE(next.save_manager().restore_backup(1));
}

// One run of the game on a user data folder that an earlier run may have left behind,
// started as the app starts it (start-up clears unfinished temporary files).
struct GameRun {
    ManualClock clock{1767196800.0};
    SeededRandom rng{7};
    CaptureLog log;
    RecordingVibrator vibrator;
    StepStorage storage;
    HeadlessSceneHost host;
    Game game;
    explicit GameRun(const test::TempDir& user)
        : storage(SHUANGYU_CONTENT_DIR, user.path().string()),
          game(Platform{clock, rng, storage, log, vibrator}) {
        game.game_manager().set_scene_host(&host);
        game.start();
    }
    SaveManager& saves() { return game.save_manager(); }
    bool has_temp_files() {
        for (const std::string& name : storage.list(SaveManager::SAVE_DIR))
            if (is_temp_file_name(name)) return true;
        return false;
    }
    // The hero in slot 1, loaded as the player would: straight away, or through the backup
    // the damaged-slot popup offers.
    std::string hero_in_slot_1() {
        if (!saves().has_save(1)) return "(no save)";
        if (saves().is_damaged(1)) {
            if (!saves().has_backup(1)) return "(damaged, no backup)";
            if (!saves().restore_backup(1)) return "(restore failed)";
        }
        if (saves().load_game(1).empty()) return "(load failed)";
        return get_text(game.player(), "nickname");
    }
};

// A restore broken off at any step — the process ends there, or that step fails — leaves
// the slot loadable or its backup untouched, so the next run still finds the hero.
TEST(SlotBackup, ARestoreCutShortAtAnyStepLosesNoHero) {
    using Mode = StepStorage::Mode;
    for (Mode mode : {Mode::EndProcess, Mode::Fail}) {
        bool reached_the_end = false;
        for (int step = 1; !reached_the_end && step < 40; ++step) {
            SCOPED_TRACE(strf("%s at step %d", mode == Mode::EndProcess ? "process end" : "failure", step));
            test::TempDir user{"sy-user"};
            {
                GameRun first(user);
                first.game.player().set("save_slot", 1);
                first.game.game_manager().new_game();
                first.game.player().set("nickname", "甲");
                ASSERT_TRUE(first.saves().save_game(1, first.game.player()));
                first.game.player().set("nickname", "乙");
                ASSERT_TRUE(first.saves().save_game(1, first.game.player()));
            }
            user.write(SaveManager::slot_file(1), "{ broken");
            {
                GameRun second(user);
                ASSERT_TRUE(second.saves().has_backup(1));
                second.storage.arm(step, mode);
                try {
                    second.saves().restore_backup(1);
                } catch (const test::ProcessEnd&) {
                }
                reached_the_end = !second.storage.hit();
                second.storage.arm(0, Mode::None);
            }
            GameRun third(user);
            EXPECT_FALSE(third.has_temp_files());
            EXPECT_EQ(third.hero_in_slot_1(), "甲");
            EXPECT_EQ(
                third.storage.read(SaveManager::damaged_file(SaveManager::slot_file(1))).value_or("{ broken"),
                "{ broken");
        }
        EXPECT_TRUE(reached_the_end);
    }
}

// Every temporary file below the user data folder, by its path there.
std::vector<std::string> temp_files_below(const std::filesystem::path& root) {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (is_temp_file_name(entry.path().filename().string()))
            out.push_back(std::filesystem::relative(entry.path(), root).string());
    return out;
}

// The bounty state is written as the slots are, so a write cut short at any step leaves
// the old state whole or the new one, and the next start clears what it left, wherever
// it lies in the folder.
TEST(AtomicSave, AnInterruptedBountyWriteLeavesNothingBehind) {
    const std::string file = BountySystem::STATE_FILE;
    // The process ends before the write of the data, before the flush, before the rename.
    for (int step = 2; step <= 4; ++step) {
        SCOPED_TRACE(strf("process end at step %d", step));
        test::TempDir user{"sy-user"};
        json before;
        {
            GameRun first(user);
            BountySystem& bounty = first.game.bounty_system();
            bounty.set_bounty_accepted("black_market", "希", 5);
            before = bounty.player_faction_data;
            first.storage.arm(step, StepStorage::Mode::EndProcess);
            EXPECT_THROW(bounty.set_bounty_accepted("official", "鸠鸠", 12), test::ProcessEnd);
            first.storage.arm(0, StepStorage::Mode::None);
        }
        EXPECT_FALSE(temp_files_below(user.path()).empty()) << "the cut write left its file";
        GameRun next(user);
        EXPECT_EQ(temp_files_below(user.path()), std::vector<std::string>{});
        EXPECT_TRUE(next.log.contains("已清理未完成的临时文件: data/bounties/player_faction.json."));
        const auto kept = parse_json(next.storage.read(file).value_or(""));
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(*kept, before);
    }

    // Leftovers in any folder go; everything else stays.
    test::TempDir user{"sy-user"};
    user.write("global_config.json.7-1.tmp", "{");
    user.write("saves/save_slot_2.dat.7-2.tmp", "{");
    user.write("data/bounties/player_faction.json.7-3.tmp", "{");
    user.write("data/bounties/notes.txt", "keep");
    user.write("saves/save_slot_2.dat", "{ not mine to judge");
    GameRun run(user);
    EXPECT_EQ(temp_files_below(user.path()), std::vector<std::string>{});
    EXPECT_EQ(run.storage.read("data/bounties/notes.txt"), "keep");
    EXPECT_EQ(run.storage.read("saves/save_slot_2.dat"), "{ not mine to judge");
}

// A save that loads with a part of the wrong type: the load skips it, and two saves
// later neither the slot nor its backup would hold it, so the file is kept as a copy
// first, byte for byte, and only once.
TEST(DamagedFiles, ASkippedSectionIsKeptBeforeTheSavesReplaceIt) {
    const struct {
        const char* key;
        json extra;  // merged into the file
        json player; // merged into player_data
    } cases[] = {
        {"farming_data", {{"farming_data", "一亩三分地"}}, json::object()},
        {"game_data", {{"game_data", 5}}, json::object()},
        {"story_data", {{"story_data", json::array({"chapter_01"})}}, json::object()},
        {"bounty_data", {{"bounty_data", "x"}}, json::object()},
        {"abyss_data", {{"abyss_data", 3}}, json::object()},
        {"abyss_data.player_progress", {{"abyss_data", {{"player_progress", "第九层"}}}}, json::object()},
        {"abyss_data.last_refresh_time", {{"abyss_data", {{"last_refresh_time", "周一"}}}}, json::object()},
        {"player_data.claimed_level_rewards", json::object(), {{"claimed_level_rewards", "2,3,4"}}},
        {"player_data.encyclopedia_got", json::object(), {{"encyclopedia_got", json::array({1})}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        FaultyGame f;
        SaveManager& sm = f.game.save_manager();
        json hero = f.player();
        hero["nickname"] = "甲";
        hero.update(c.player);
        json file = {{"version", "1.0.0"}, {"timestamp", 1767100000.5}, {"player_data", hero}};
        file.update(c.extra);
        // Written compact, unlike any save the game writes, so the copy shows its bytes.
        const std::string text = file.dump() + "\n";
        f.user.write(SaveManager::slot_file(1), text);
        EXPECT_EQ(sm.skipped_sections(1), std::vector<std::string>{c.key});

        f.log.clear();
        ASSERT_TRUE(continue_from_slot(f.game, 1));
        EXPECT_EQ(f.player()["nickname"], "甲");
        EXPECT_TRUE(f.log.contains(LogLevel::Error, std::string("存档 1 中无法读取的部分: ") + c.key));
        const std::string damaged = SaveManager::damaged_file(SaveManager::slot_file(1));
        EXPECT_EQ(f.storage.read(damaged), text);

        ASSERT_TRUE(sm.save_game(1, f.player()));
        ASSERT_TRUE(sm.save_game(1, f.player()));
        EXPECT_EQ(f.storage.read(damaged), text) << "the saves leave the copy alone";
        EXPECT_TRUE(sm.skipped_sections(1).empty());
        EXPECT_TRUE(parse_json(*f.storage.read(SaveManager::backup_file(1))).has_value());
        EXPECT_TRUE(sm.skipped_sections(*parse_json(*f.storage.read(SaveManager::backup_file(1)))).empty());

        // The next load finds nothing to skip and keeps no second copy.
        f.log.clear();
        f.user.write(damaged, "older copy");
        ASSERT_TRUE(continue_from_slot(f.game, 1));
        EXPECT_FALSE(f.log.contains("无法读取的部分"));
        EXPECT_EQ(f.storage.read(damaged), "older copy");
    }
}

// A backup that would not load is not offered, and restoring it says why.
TEST(SlotBackup, AGarbageBackupIsNotOffered) {
    FaultyGame f;
    SaveManager& sm = f.game.save_manager();
    f.player().set("nickname", "甲");
    ASSERT_TRUE(sm.save_game(1, f.player()));
    ASSERT_TRUE(sm.save_game(1, f.player()));
    ASSERT_TRUE(sm.has_backup(1));
    for (const std::string& garbage :
         {std::string("{ cut"), std::string(), std::string("[1]"), std::string("{\"version\": \"1.0.0\"}")}) {
        SCOPED_TRACE(garbage);
        f.user.write(SaveManager::backup_file(1), garbage);
        EXPECT_FALSE(sm.has_backup(1));
        f.log.clear();
        EXPECT_FALSE(sm.restore_backup(1));
        EXPECT_TRUE(f.log.contains(LogLevel::Error, "存档 1 的备份也无法读取"));
        EXPECT_EQ(sm.get_save_info(1)["nickname"], "甲") << "the slot stays as it was";
    }
}

// Every damage of a file gets a copy of its own, named so that the names sort oldest first
// (past nine copies too); a damage equal to the newest copy is not kept again, and the file
// it came from still goes aside.
TEST(DamagedFiles, EveryDamageIsKeptAndTheNamesSortOldestFirst) {
    FaultyGame f;
    SaveManager& sm = f.game.save_manager();
    const std::string rel = SaveManager::story_progress_file(2);
    const std::vector<std::string> damages = {"{ broken", "{ broken", "[1]", "{ broken", "2", "3",  "4",
                                              "5",        "6",        "7",   "8",        "9", "10", "10"};
    std::vector<std::string> kept; // what the copies should hold, oldest first
    for (const std::string& text : damages) {
        SCOPED_TRACE(text);
        f.user.write(rel, text);
        f.log.clear();
        EXPECT_EQ(sm.load_story_progress(2), json::object());
        EXPECT_FALSE(f.storage.exists(rel)) << "out of the way of the next story save";
        if (kept.empty() || kept.back() != text) kept.push_back(text);
        const std::vector<std::string> copies = SaveManager::damaged_copies(f.storage, rel);
        ASSERT_EQ(copies.size(), kept.size());
        EXPECT_TRUE(f.log.contains(LogLevel::Error, "已另存为 " + f.storage.user_path(copies.back())));
    }
    const std::vector<std::string> copies = SaveManager::damaged_copies(f.storage, rel);
    for (std::size_t i = 0; i < copies.size(); ++i)
        EXPECT_EQ(f.storage.read(copies[i]), kept[i]) << copies[i];
    EXPECT_EQ(copies.front(), rel + ".damaged");
    EXPECT_EQ(copies[1], rel + ".damaged.0002");
    // The folder's own order is the copies' order.
    std::vector<std::string> listed;
    for (const std::string& name : f.storage.list("saves"))
        if (name.rfind("story_progress_slot_2.json.damaged", 0) == 0) listed.push_back("saves/" + name);
    EXPECT_EQ(listed, copies);
}

// A slot that loads with a skipped part twice, each time damaged anew: both damaged files
// are kept, and neither the saves nor a second load of the same damage adds or replaces one.
TEST(DamagedFiles, ASecondDamageOfASlotKeepsTheFirstCopy) {
    FaultyGame f;
    SaveManager& sm = f.game.save_manager();
    json hero = f.player();
    const auto damaged_text = [&hero](const char* bag) {
        json file = {{"version", "1.0.0"}, {"timestamp", 1767100000.5}, {"player_data", hero}};
        file["player_data"]["inventory"] = bag;
        return file.dump();
    };
    const std::string first = damaged_text("铁剑×1");
    const std::string second = damaged_text("长枪×2");
    f.user.write(SaveManager::slot_file(1), first);
    ASSERT_TRUE(continue_from_slot(f.game, 1));
    f.user.write(SaveManager::slot_file(1), first);
    ASSERT_TRUE(continue_from_slot(f.game, 1));
    ASSERT_TRUE(sm.save_game(1, f.player()));
    f.user.write(SaveManager::slot_file(1), second);
    ASSERT_TRUE(continue_from_slot(f.game, 1));
    ASSERT_TRUE(sm.save_game(1, f.player()));
    ASSERT_TRUE(sm.save_game(1, f.player()));
    const std::vector<std::string> copies = SaveManager::damaged_copies(f.storage, SaveManager::slot_file(1));
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(f.storage.read(copies[0]), first);
    EXPECT_EQ(f.storage.read(copies[1]), second);
}

// File storage that counts the reads of each file.
class CountingStorage final : public FileStorage {
public:
    using FileStorage::FileStorage;
    std::optional<std::string> read(const std::string& rel) const override {
        ++reads[rel];
        return FileStorage::read(rel);
    }
    mutable std::map<std::string, int> reads;
};

// The save list's road reads and parses the slot file once, a file with skipped parts too
// (its damaged copy is the text that was read).
TEST(SlotReading, OpeningASlotReadsItsFileOnce) {
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged);
        test::TempDir user{"sy-user"};
        ManualClock clock{1767196800.0};
        SeededRandom rng{7};
        CaptureLog log;
        RecordingVibrator vibrator;
        CountingStorage storage{SHUANGYU_CONTENT_DIR, user.path().string()};
        HeadlessSceneHost host;
        Game game{Platform{clock, rng, storage, log, vibrator}};
        game.game_manager().set_scene_host(&host);
        game.start();
        game.player().set("save_slot", 1);
        game.game_manager().new_game();
        ASSERT_TRUE(game.save_manager().save_game(1, game.player()));
        const std::string rel = SaveManager::slot_file(1);
        if (damaged) {
            json file = *parse_json(*storage.read(rel));
            file["player_data"]["mailbox"] = "三封家书";
            user.write(rel, file.dump());
        }
        storage.reads.clear();
        auto reading = read_used_slot(game, 1);
        ASSERT_TRUE(reading.has_value());
        EXPECT_EQ(reading->skipped.empty(), !damaged);
        ASSERT_TRUE(continue_from_slot(game, 1, std::move(*reading)));
        EXPECT_EQ(storage.reads[rel], 1);
        if (damaged) {
            EXPECT_EQ(storage.read(SaveManager::damaged_file(rel)), storage.read(rel));
        }
    }
}

TEST(DamagedFiles, StoryProgressAndConfigAreKeptAsideBeforeAnyRewrite) {
    FaultyGame f;
    SaveManager& sm = f.game.save_manager();
    f.user.write("saves/story_progress_slot_2.json", "{ broken");
    f.log.clear();
    EXPECT_EQ(sm.load_story_progress(2), json::object());
    EXPECT_TRUE(f.log.contains(LogLevel::Error, "文件已损坏 (剧情进度: "));
    EXPECT_EQ(f.storage.read("saves/story_progress_slot_2.json.damaged"), "{ broken");
    ASSERT_TRUE(sm.save_story_progress(2, {{"current_chapter", "chapter_01"}}));
    EXPECT_EQ(f.storage.read("saves/story_progress_slot_2.json.damaged"), "{ broken");

    f.user.write("global_config.json", "[1, 2]");
    Game next(Platform{f.clock, f.rng, f.storage, f.log, f.vibrator});
    next.save_manager().init_systems();
    EXPECT_TRUE(f.log.contains(LogLevel::Error, "文件已损坏 (全局配置: 顶层不是对象)"));
    next.save_manager().set_global_config("volume", 0.5);
    EXPECT_EQ(f.storage.read("global_config.json.damaged"), "[1, 2]");

    f.storage.fault = Fault::FullDisk;
    next.save_manager().set_global_config("volume", 0.6);
    EXPECT_TRUE(f.log.contains(LogLevel::Error, "无法保存全局配置: 写入临时文件失败"));
}

} // namespace
} // namespace sy
