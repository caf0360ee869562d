// The farm saves the slot after every change and once a second while its screen is
// shown; the writes go to the background writer, so a frame never waits for the disk and
// a write cut off half-way leaves the slot as the last whole save left it.
#include <gtest/gtest.h>

#include <memory>

#include "support/faulty_storage.h"
#include "support/test_game.h"

namespace sy {
namespace {

// A whole game with a fresh hero and farm in slot 1, on storage of the test's choice.
template <class Store> struct FarmOnStorage {
    test::TempDir user{"sy-farm-save"};
    ManualClock clock{1767196800.0};
    SeededRandom rng{7};
    CaptureLog log;
    RecordingVibrator vibrator;
    Store storage{SHUANGYU_CONTENT_DIR, user.path().string()};
    HeadlessSceneHost host;
    std::unique_ptr<Game> game = std::make_unique<Game>(Platform{clock, rng, storage, log, vibrator});

    FarmOnStorage() {
        game->game_manager().set_scene_host(&host);
        game->start();
        game->game_manager().new_game();
        game->player().set("save_slot", 1);
        game->player().set("silver", 1000);
        game->game_manager().seasons()._current_season_name = "春季";
        game->game_manager().seasons()._current_weather_id = "cloudy";
        farm().initialize_player_data();
    }
    FarmingSystem& farm() { return game->farming_system(); }
    // The farm section of the slot file, or null when the file does not load.
    json farm_in_file() {
        const auto text = storage.read(SaveManager::slot_file(1));
        if (!text) return nullptr;
        const auto file = parse_save_text(*text);
        return file ? get_object(*file, "farming_data") : json(nullptr);
    }
};

TEST(FarmSave, TheGrowthStepReturnsBeforeTheWriteAndTheWriteLands) {
    FarmOnStorage<test::GatedStorage> f;
    ASSERT_TRUE(f.farm().plant_crop(0, "spring_tea"));
    ASSERT_TRUE(f.farm().water_plot(0));
    f.clock.advance(7200.0);
    f.farm().update_plot_status(); // returns with every write still at the gate
    EXPECT_TRUE(f.game->save_manager().has_pending_saves());
    EXPECT_FALSE(f.log.contains("游戏已保存到槽位 1"));

    f.storage.open_gate();
    f.game->save_manager().finish_pending_saves();
    EXPECT_FALSE(f.game->save_manager().has_pending_saves());
    EXPECT_EQ(f.log.count("游戏已保存到槽位 1"), 3) << "planting, watering and the growth step";
    EXPECT_EQ(f.farm_in_file(), f.farm().get_save_data());
    EXPECT_EQ(get_text(get_list(f.farm_in_file(), "plots").at(0), "status"), "mature");
}

TEST(FarmSave, AWriteCutOffHalfWayLeavesThePreviousFarmWhole) {
    FarmOnStorage<test::FaultyStorage> f;
    ASSERT_TRUE(f.farm().plant_crop(0, "spring_tea"));
    f.game->save_manager().finish_pending_saves();
    const json planted = f.farm_in_file();
    ASSERT_EQ(planted, f.farm().get_save_data());

    f.storage.fault = test::FaultyStorage::Fault::HalfWrite;
    ASSERT_TRUE(f.farm().water_plot(0));
    f.clock.advance(7200.0);
    f.farm().update_plot_status();
    f.game->save_manager().finish_pending_saves();
    EXPECT_TRUE(f.log.contains(LogLevel::Error, "无法创建存档文件"));
    EXPECT_EQ(f.farm_in_file(), planted) << "the slot still holds the whole farm of the last good save";
    for (const std::string& name : f.storage.list("saves"))
        EXPECT_FALSE(is_temp_file_name(name)) << name;

    // The next write goes through, and loading the slot brings the farm back as it was.
    f.storage.fault = test::FaultyStorage::Fault::None;
    ASSERT_FALSE(f.game->save_manager().load_game(1).empty());
    EXPECT_EQ(f.farm().get_plots().at(0).crop_id, "spring_tea");
    EXPECT_FALSE(f.farm().is_plot_watered(0));
}

} // namespace
} // namespace sy
