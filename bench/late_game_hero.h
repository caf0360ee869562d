/*
 * Starts a new game in slot 1 and then writes a large, fixed body of data over and onto its
 * record. The values written come from loop counters and constants, with no clock or random source
 * read, so runs at one scale add the same data and their timings can be compared. Some members are
 * built in place through poke and edit, others as a local document that is set whole. Story flags
 * and bounties go through their own systems, and the farming and abyss systems are told to read
 * the record at the very end, once their members are written.
 */
#pragma once
// The record of a hero late in the game, shared by the save and screen benchmarks.
#include <string>

#include "game/game.h"
#include "platform/json.h"
#include "support/record_poke.h"

namespace sy::bench {

inline std::string n(int i) { return std::to_string(i); }

// A hero late in the game; scale multiplies every list and map a long play grows (the
// bag, the mail, the gear, the codex, the floors, the relics, the flags), for the figures
// at 10x and 100x.
inline void fill_late_game_hero(Game& game, int scale = 1) {
    GameManager& gm = game.game_manager();
    gm.get_player_data().set("save_slot", 1);
    gm.new_game();
    PlayerRecord& p = gm.get_player_data();
    p.set("nickname", "燕十三");
    p.set("profession", "锦衣卫");
    p.set("level", 30);
    p.set("experience", 178050);
    p.set("silver", 12345678);
    p.set("fame", 98765);
    p.set("fight_qi", 4321);
    p.set("soul_copper", 777);
    p.set("last_exit_time", 1767196800.123);

    // The stacks are appended to what the new game put in the bag, while the mailbox below is
    // emptied first and so holds exactly 50 * scale letters.
    json& inv = test::poke(p, "inventory");
    // The remainder is taken before the 1 is added, so a quantity stays within 1 to 9999: i = 270
    // gives 9991, and i = 271 wraps (10027 % 9999 = 28) to 29.
    for (int i = 0; i < 200 * scale; ++i)
        inv.push_back({{"name", "材料·" + n(i)}, {"quantity", 1 + i * 37 % 9999}});

    json& box = test::poke(p, "mailbox");
    box = json::array();
    for (int i = 0; i < 50 * scale; ++i) {
        // The two flags run on different cycles, so all four pairings occur: letter 0 is read and
        // claimed, 1 neither, 2 only read, 3 only claimed.
        box.push_back(
            {{"title", "层级战斗奖励"},
             {"content", "您有未领取的层级战斗奖励已通过邮件发送给您。\n奖励内容：银两×" + n(i * 10)},
             {"rewards", {{"silver", i * 10}, {"fame", i}, {"fight_qi", i * 3}}},
             {"is_read", i % 2 == 0},
             {"is_claimed", i % 3 == 0},
             {"sender", "系统"},
             {"timestamp", 1767000000.5 + i}});
    }

    json& accessories = test::poke(p, "accessories");
    for (int i = 1; i <= 30 * scale; ++i) {
        json attrs = json::array();
        for (const char* id : {"attack", "defense", "hp_max", "crit_rate"}) {
            attrs.push_back(
                {{"id", id}, {"name", id}, {"value", 12.5 + i}, {"initial_value", 5.0}, {"unit", "%"}});
        }
        // Five upgrades to levels 2 through 6, ending at the level 6 the piece itself carries.
        json history = json::array();
        for (int k = 0; k < 5; ++k)
            history.push_back({{"level", k + 2}, {"cost", 100 * k}, {"time", 1767000000 + k}});
        accessories.push_back({{"id", "acc_" + n(10000 + i)},
                               {"type", "hat"},
                               {"name", "斗笠"},
                               {"level", 6},
                               {"attributes", attrs},
                               {"upgrade_history", history},
                               {"desc", "江湖人常戴的斗笠，遮风挡雨。"}});
    }
    for (const char* slot : {"主武器", "副武器", "护盾", "服饰", "饰品"}) {
        for (int i = 0; i < 8 * scale; ++i)
            p.edit("equipment", [&](json& member) {
                // The list for a slot comes into being with its first push. The explicit
                // std::string is needed because two character pointers cannot be added.
                member["unequipped"][slot].push_back(std::string(slot) + "·" + n(i));
            });
    }
    for (int i = 0; i < 60 * scale; ++i)
        p.edit("equipment_durability", [&](json& member) { member["兵器·" + n(i)] = 650 - i; });
    // This count, like those of the potentials, skills and level rewards below, does not follow
    // scale.
    for (int i = 0; i < 5; ++i)
        p.edit("clothing_levels", [&](json& member) { member["服饰·" + n(i)] = 30; });

    for (const char* cat : {"职业", "主武器", "副武器", "配饰", "护盾", "服饰", "buff", "称号", "农作物"}) {
        for (int i = 0; i < 12 * scale; ++i)
            p.edit("encyclopedia_got", [&](json& member) { member[cat].push_back(std::string(cat) + n(i)); });
    }
    for (int i = 0; i < 22 * scale; ++i)
        p.edit("unlocked_titles", [&](json& member) { member.push_back("称号" + n(i)); });
    for (int i = 0; i < 20; ++i)
        p.edit("profession_potentials", [&](json& member) { member["potential_" + n(i)] = 10; });
    for (int i = 0; i < 15; ++i)
        p.edit("skills", [&](json& member) { member["technique_" + n(i)] = 5; });
    // Rewards 1 to 30 are claimed, in step with the hero's level of 30; change the two together.
    for (int i = 1; i <= 30; ++i)
        p.edit("claimed_level_rewards", [&](json& member) { member.push_back(i); });

    json progress = default_abyss_progress();
    for (int f = 1; f <= 120 * scale; ++f) {
        // Each completed floor opens the one above it: at scale 1, floors 1 to 120 are added as
        // completed and 2 to 121 as unlocked.
        progress["completed_floors"].push_back(f);
        progress["unlocked_floors"].push_back(f + 1);
        if (f % 2) progress["claimed_rewards"].push_back(f);
        // The floor number is turned into text because it serves as an object key here, while the
        // lists above hold it as a number.
        progress["challenged_today"][n(f)] = 1767000000.25 + f;
    }
    progress["max_floor_ever"] = 120 * scale;
    p.set("abyss_progress", progress);
    p.set("abyss_system", {{"last_refresh_time", 1766937600}});

    json relics = {{"equipped", "relic_3"},
                   {"gacha_count", 480},
                   {"pity_counter", 17},
                   {"current_banner", "permanent"},
                   {"guaranteed_up_next", false}};
    // Levels cycle through 1 to 5. The numbering starts at 0, so the equipped relic_3 is among the
    // owned ones at any scale from 1 up, at level 4.
    for (int i = 0; i < 30 * scale; ++i)
        relics["owned"]["relic_" + n(i)] = {{"level", 1 + i % 5}, {"obtained_time", 1767000000}};
    p.set("relics", relics);

    // 25 plots and the rest of the farm's 22 keys.
    json farm = json::object();
    json plots = json::array();
    for (int i = 0; i < 25; ++i) {
        // Plots 0 to 19 cycle through eight crop ids, so plot 19 holds crop_3; the last five get
        // no crop id but keep the other fields.
        plots.push_back({{"crop_id", i < 20 ? "crop_" + n(i % 8) : ""},
                         {"plant_time", 1767100000.75 + i},
                         {"growth", 0.37 * i},
                         {"quality", "优"},
                         {"watered", i % 2 == 0},
                         {"fertilized", i % 3 == 0},
                         {"withered", false},
                         {"season", "冬季"}});
    }
    farm["plots"] = plots;
    farm["unlocked_plots"] = 25;
    for (const char* key :
         {"seeds_inventory", "crops_inventory", "fertilizers_inventory", "collected_crops"}) {
        for (int i = 0; i < 20 * scale; ++i)
            farm[key]["crop_" + n(i)] = i * 3;
    }
    // The same index rules as the watered and fertilized flags in the plots, so the two places
    // agree for every plot; the keys are the plot indexes as text.
    for (int i = 0; i < 25; ++i) {
        farm["plot_water_status"][n(i)] = i % 2 == 0;
        farm["plot_fertilized_status"][n(i)] = i % 3 == 0;
    }
    for (int i = 0; i < 12 * scale; ++i)
        farm["unlocked_achievements"].push_back("achievement_" + n(i));
    farm["lake_water_count"] = 5;
    farm["total_harvest_count"] = 1234;
    farm["seasons_planted"] = {"春季", "夏季", "秋季", "冬季"};
    p.set("farming_data", farm);

    p.set("settings_data", {{"weather_audio_enabled", {true, true, true, true, true, true}},
                            {"weather_audio_volume", {1.0, 0.8, 0.6, 0.9, 1.0, 0.5}},
                            {"click_sound_enabled", true},
                            {"click_sound_volume", 0.5},
                            {"parry_vibration_enabled", true}});
    for (int i = 0; i < 10 * scale; ++i)
        p.edit("collectibles", [&](json& member) { member["rumor_fragments"].push_back("传闻" + n(i)); });

    // The story is taken out, added to and loaded back, so flags and chapters already there are
    // kept.
    json story = game.story_manager().get_save_data();
    for (int i = 0; i < 100 * scale; ++i)
        story["story_flags"]["flag_" + n(i)] = i % 2 == 0;
    // Numbers below 10 get a leading zero: chapter_09, chapter_10, and from scale 5 up
    // chapter_100.
    for (int i = 1; i <= 20 * scale; ++i)
        story["completed_chapters"].push_back("chapter_" + std::string(i < 10 ? "0" : "") + n(i));
    game.story_manager().load_save_data(story);

    game.bounty_system().player_faction_data["bounty_status"] = json::object();
    for (int i = 0; i < 4; ++i) {
        game.bounty_system().player_faction_data["bounty_status"]["type_" + n(i)] = {
            {"status", "completed"}, {"monster", "铁面千户"}, {"level", 30}, {"time", 1767100000.5}};
    }
    // The services that keep their own state take it from the record, as a load has them do.
    game.farming_system().initialize_player_data();
    game.abyss_system().reload_from_save();
}

} // namespace sy::bench
