// The auto-save writes on the writer thread: in order, reported on the frame thread, and
// finished before any other save, a load, a delete or the end of the game.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "support/faulty_storage.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::GatedStorage;

// A game on gated storage with a hero in slot 1.
struct GatedGame {
    test::TempDir user{"sy-gated"};
    ManualClock clock{1767196800.0};
    SeededRandom rng{7};
    CaptureLog log;
    RecordingVibrator vibrator;
    GatedStorage storage{SHUANGYU_CONTENT_DIR, user.path().string()};
    HeadlessSceneHost host;
    std::vector<std::string> reports; // "slot:ok" or "slot:failed" of each save_completed, in order
    // Made last and gone first; its listener may still report while it goes.
    std::unique_ptr<Game> game = std::make_unique<Game>(Platform{clock, rng, storage, log, vibrator});

    GatedGame() {
        game->game_manager().set_scene_host(&host);
        game->start();
        game->game_manager().new_game();
        player().set("save_slot", 1);
        game->game_manager().set_game_state("playing");
        game->save_manager().save_completed.connect([this](bool ok, int slot) {
            reports.push_back(std::to_string(slot) + (ok ? ":ok" : ":failed"));
        });
    }
    ~GatedGame() {
        storage.open_gate(); // a failed check never leaves the writer stuck
        game.reset();
    }
    PlayerRecord& player() { return game->player(); }
    void frame(double dt) {
        clock.advance(dt);
        game->game_manager().process(dt);
    }
    std::int64_t silver_in_file() {
        const auto text = storage.read("saves/save_slot_1.dat");
        if (!text) return -1;
        return get_int(get_object(*parse_save_text(*text), "player_data"), "silver", -1);
    }
};

TEST(BackgroundSave, TheFrameDoesNotWaitForTheDisk) {
    GatedGame g;
    g.player().set("silver", 111);
    g.frame(10.0); // the auto-save's frame returns with the write still at the gate
    EXPECT_TRUE(g.game->save_manager().has_pending_saves());
    EXPECT_TRUE(g.reports.empty());
    EXPECT_FALSE(g.log.contains("自动存档完成"));
    g.storage.open_gate();
    g.game->save_manager().finish_pending_saves();
    EXPECT_EQ(g.reports, std::vector<std::string>{"1:ok"});
    EXPECT_EQ(g.silver_in_file(), 111);
    EXPECT_TRUE(g.log.contains("游戏已保存到槽位 1"));
    EXPECT_TRUE(g.log.contains("保存的 silver: 111"));
    EXPECT_TRUE(g.log.contains("自动存档完成"));
}

// The text is taken in the auto-save's frame: what the record does afterwards is the next
// save's business, and two quick saves reach the file in their order.
TEST(BackgroundSave, TwoQuickSavesKeepTheirOrder) {
    GatedGame g;
    g.player().set("silver", 1);
    g.frame(10.0);
    g.player().set("silver", 2);
    g.frame(10.0);
    g.player().set("silver", 3); // after both texts were built
    g.storage.open_gate();
    // The reports come on the frame thread, in the frames after the writes end.
    for (int i = 0; i < 500 && g.reports.size() < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        g.frame(0.0);
    }
    ASSERT_EQ(g.reports, (std::vector<std::string>{"1:ok", "1:ok"}));
    EXPECT_EQ(g.silver_in_file(), 2);
    EXPECT_EQ(g.log.count("自动存档完成"), 2);
}

// What the frame took is the write's own: changes made deep inside the record while the
// write waits at the disk, and members taken out, reach only the next save.
TEST(BackgroundSave, AWaitingWriteKeepsTheRecordOfItsFrame) {
    GatedGame g;
    g.player().set("inventory", json::array({{{"name", "木剑"}, {"quantity", 1}}}));
    g.player().set("mailbox", json::array({{{"title", "信"}, {"is_read", false}}}));
    g.frame(10.0);
    const std::string taken = to_save_text(g.player());
    g.player().edit("inventory", [&](json& member) { member[0]["quantity"] = 2; });
    g.player().edit("mailbox", [&](json& member) { member[0]["is_read"] = true; });
    g.player().erase("silver");
    g.player().set("later", "晚");
    g.frame(10.0); // a second save while the first still waits
    const std::string second = to_save_text(g.player());
    g.player().edit("inventory", [&](json& member) { member[0]["quantity"] = 3; });

    g.storage.open_gate();
    g.game->save_manager().finish_pending_saves();
    auto record_in = [&](const std::string& rel) {
        const auto text = g.storage.read(rel);
        const auto file = text ? parse_save_text(*text) : std::nullopt;
        return file ? to_save_text(get_object(*file, "player_data")) : std::string("(none)");
    };
    // The second write kept the first one's file as the backup.
    EXPECT_EQ(record_in("saves/save_slot_1.dat.bak"), taken);
    EXPECT_EQ(record_in("saves/save_slot_1.dat"), second);
    EXPECT_EQ(g.reports, (std::vector<std::string>{"1:ok", "1:ok"}));
}

TEST(BackgroundSave, EveryOtherSaveWaitsForTheOneOnItsWay) {
    GatedGame g;
    g.player().set("silver", 5);
    g.frame(10.0);
    g.player().set("silver", 6);
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        g.storage.open_gate();
    });
    // Synchronous, as its callers expect: the auto-save first, then this one.
    EXPECT_TRUE(g.game->save_manager().save_game(1, g.player()));
    opener.join();
    EXPECT_EQ(g.reports, (std::vector<std::string>{"1:ok", "1:ok"}));
    EXPECT_EQ(g.silver_in_file(), 6);
    EXPECT_FALSE(g.game->save_manager().has_pending_saves());
}

TEST(BackgroundSave, TheEndOfTheGameWaitsForTheWrite) {
    GatedGame g;
    g.player().set("silver", 42);
    g.frame(10.0);
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        g.storage.open_gate();
    });
    g.game.reset();
    opener.join();
    EXPECT_EQ(g.silver_in_file(), 42);
    EXPECT_EQ(g.reports, std::vector<std::string>{"1:ok"}) << "reported before the services go";
}

TEST(BackgroundSave, AFailedWriteStillReachesTheLogAndThePlayer) {
    test::TestGame g;
    g.start();
    g.gm().new_game();
    g.player().set("save_slot", 1);
    g.gm().set_game_state("playing");
    // A folder where the slot file should be: the rename over it fails.
    std::filesystem::create_directories(g.user_root() / "saves/save_slot_1.dat/x");
    std::vector<bool> results;
    auto conn =
        connect_scoped(g.game().save_manager().save_completed, [&](bool ok, int) { results.push_back(ok); });
    g.frames(1, 10.0);
    g.settle_saves();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(g.log().contains(LogLevel::Error, "无法创建存档文件"));
    EXPECT_TRUE(g.log().contains(LogLevel::Error, "自动存档失败: 槽位 1"));
    EXPECT_FALSE(g.log().contains("自动存档完成"));
    EXPECT_FALSE(g.gm().take_notice().empty()) << "the player is told, on the frame thread";
}

} // namespace
} // namespace sy
