/*
 * Drives RelicManager through owning, equipping, upgrading, spending, saving and catalogue lookup,
 * and checks what each call leaves in the player's record. A typical test builds a RelicWorld,
 * which writes a catalogue and runs init_systems, then sets balances with player() and relic state
 * with state(). The record is the state shared by test and manager, so a value poked into it shows
 * up in the next getter. The save test uses the game's own manager instead, because saving and
 * continuing go through the game.
 */
#include <gtest/gtest.h>

#include "game/core/slot_roads.h"
#include "relic_fixture.h"

namespace sy::test {
namespace {

// The first own_relic creates the entry at level 1; each later one pays particles and must leave
// that entry alone.
TEST(RelicOwnership, DuplicatesPayRiftParticlesAndKeepLevelAndCount) {
    struct Case {
        const char* id;
        std::int64_t particles;
    };
    // The payout follows the catalogue rarity: 100 for the 4-star a4, 2000 for the 5-star s5. An
    // id the catalogue lacks is paid like a 4-star.
    for (const Case c : {Case{"a4", 100}, Case{"s5", 2000}, Case{"not_in_catalogue", 100}}) {
        SCOPED_TRACE(c.id);
        RelicWorld w;
        // A balance other than zero shows that the payout is added, not stored over it: two
        // duplicates of s5 end at 7 + 2 * 2000 = 4007.
        w.player().set("rift_particles", 7);
        EXPECT_EQ(w.rm.own_relic(c.id),
                  json({{"is_duplicate", false}, {"converted_particles", 0}, {"is_new", true}}));
        EXPECT_EQ(w.rm.get_relic_level(c.id), 1);
        // Level 3 is written straight into the record, so a duplicate that reset the entry to
        // level 1 would be noticed.
        w.state()["owned"][c.id]["level"] = 3;
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(
                w.rm.own_relic(c.id),
                json({{"is_duplicate", true}, {"converted_particles", c.particles}, {"is_new", false}}));
        EXPECT_EQ(w.rm.get_rift_particles(), 7 + 2 * c.particles);
        EXPECT_EQ(w.rm.get_relic_level(c.id), 3);
        EXPECT_EQ(w.rm.get_relic_count(c.id), 1);
    }
}

TEST(RelicOwnership, EquipNeedsOwnedAndCatalogued) {
    RelicWorld w;
    std::vector<std::string> equipped, unequipped;
    w.rm.relic_equipped.connect([&](const std::string& id) { equipped.push_back(id); });
    w.rm.relic_unequipped.connect([&](const std::string& id) { unequipped.push_back(id); });

    EXPECT_FALSE(w.rm.equip_relic("a4")) << "not owned";
    // own_relic accepts an id without a catalogue entry, so equip_relic has to check the catalogue
    // as well as ownership.
    w.rm.own_relic("ghost");
    EXPECT_FALSE(w.rm.equip_relic("ghost")) << "owned, but the catalogue lacks it";
    EXPECT_EQ(w.rm.get_equipped_relic(), "");

    w.rm.own_relic("a4");
    w.rm.own_relic("s5");
    EXPECT_TRUE(w.rm.equip_relic("a4"));
    EXPECT_TRUE(w.rm.equip_relic("s5"));
    EXPECT_EQ(w.rm.get_equipped_relic(), "s5");
    EXPECT_EQ(get_text(w.rm.get_equipped_relic_data(), "name"), "丙");
    EXPECT_EQ(equipped, (std::vector<std::string>{"a4", "s5"}));
    EXPECT_TRUE(unequipped.empty()) << "a second equip replaces the first silently";

    w.rm.unequip_relic();
    EXPECT_EQ(w.rm.get_equipped_relic(), "");
    EXPECT_EQ(w.rm.get_equipped_relic_data(), json::object());
    // With nothing equipped the signal still fires, carrying an empty id, so listeners must cope
    // with "".
    w.rm.unequip_relic();
    EXPECT_EQ(unequipped, (std::vector<std::string>{"s5", ""}));
}

TEST(RelicOwnership, UpgradeStepsCostsAndLimits) {
    RelicWorld w;
    EXPECT_FALSE(w.rm.upgrade_relic("a4")) << "not owned";
    w.rm.own_relic("a4");
    // 1500 is exactly 100 + 200 + 400 + 800, the four steps from level 1 to level 5.
    w.player().set("rift_particles", 1500);
    for (const std::int64_t cost : {100, 200, 400, 800}) {
        EXPECT_EQ(w.rm.upgrade_cost("a4"), cost);
        const std::int64_t before = w.rm.get_rift_particles();
        EXPECT_TRUE(w.rm.upgrade_relic("a4"));
        EXPECT_EQ(w.rm.get_rift_particles(), before - cost);
    }
    EXPECT_EQ(w.rm.get_relic_level("a4"), 5);
    EXPECT_EQ(w.rm.get_rift_particles(), 0) << "exactly the cost in hand leaves 0";
    w.player().set("rift_particles", 9999);
    EXPECT_FALSE(w.rm.upgrade_relic("a4")) << "at the top level";
    EXPECT_EQ(w.rm.get_rift_particles(), 9999);

    w.rm.own_relic("s5");
    // 99 does not cover the first step of s5. A refused upgrade must leave both the level and the
    // balance as they were.
    w.player().set("rift_particles", 99);
    EXPECT_FALSE(w.rm.can_upgrade("s5"));
    EXPECT_FALSE(w.rm.upgrade_relic("s5")) << "too poor";
    EXPECT_EQ(w.rm.get_relic_level("s5"), 1);
    EXPECT_EQ(w.rm.get_rift_particles(), 99);
}

TEST(RelicOwnership, UpgradeConfigFromTheFile) {
    json cat = small_catalogue();
    // The list prices only the step from level 1 to 2. The steps to 3 and 4 cost nothing, so 300
    // particles reach the file's top level of 4.
    cat["upgrade_config"] = {{"max_level", 4}, {"cost_per_level", {{"5star", {300}}}}};
    RelicWorld w(cat);
    w.rm.own_relic("s5");
    w.player().set("rift_particles", 300);
    EXPECT_TRUE(w.rm.upgrade_relic("s5"));
    EXPECT_TRUE(w.rm.upgrade_relic("s5")) << "a step beyond a short list is free";
    EXPECT_TRUE(w.rm.upgrade_relic("s5"));
    EXPECT_EQ(w.rm.get_relic_level("s5"), 4);
    EXPECT_FALSE(w.rm.upgrade_relic("s5")) << "the file's top level";
    EXPECT_EQ(w.rm.get_rift_particles(), 0);
    // A 凡铭 keeps the default list.
    w.rm.own_relic("a4");
    // The file prices only "5star", and a missing rarity falls back on its own without disturbing
    // the one given.
    EXPECT_EQ(w.rm.upgrade_cost("a4"), 100);

    // A currency the relic screens do not deal in reads as 0: only a free step goes.
    cat["upgrade_config"] = {{"currency", "gold_leaf"}, {"cost_per_level", {{"4star", {50, 0}}}}};
    // Level 1 to 2 costs 50 here and is refused although the record holds 1000 gold_leaf, because
    // the balance is read as 0.
    RelicWorld v(cat);
    v.rm.own_relic("a4");
    v.player().set("gold_leaf", 1000);
    EXPECT_FALSE(v.rm.upgrade_relic("a4"));
    // Rift particles do not stand in for the configured currency, even when they would cover the
    // price.
    v.player().set("rift_particles", 50);
    EXPECT_FALSE(v.rm.upgrade_relic("a4"));
    // Level 2 selects the second cost, 0, which a balance read as 0 can pay.
    v.state()["owned"]["a4"]["level"] = 2;
    EXPECT_TRUE(v.rm.upgrade_relic("a4"));
    EXPECT_EQ(get_int(v.player(), "gold_leaf"), 1000);
}

TEST(RelicOwnership, CurrenciesByIdNeverBelowZero) {
    RelicWorld w;
    w.player().set("silver", 30);
    // The name 银两 reaches the silver balance too, and 30 - 50 stops at 0.
    w.rm._spend_currency("银两", 50);
    EXPECT_EQ(w.rm.get_silver(), 0);
    w.rm._add_currency("soul_copper", 5);
    w.rm._add_currency("soul_copper", -3); // a negative credit is no spend
    EXPECT_EQ(w.rm.get_soul_copper(), 5);
    // An unknown currency is dropped without creating a member in the record.
    w.rm._add_currency("fame", 5);
    EXPECT_FALSE(w.player().contains("fame"));
    EXPECT_EQ(w.rm._get_currency_amount("fame"), 0);
    w.player().set("rift_particles", -40); // a damaged save
    // The currency id is the singular rift_particle while the record's key is rift_particles.
    // Spending 10 from -40 lifts the balance to 0 instead of sinking it to -50.
    w.rm._spend_currency("rift_particle", 10);
    EXPECT_EQ(w.rm.get_rift_particles(), 0);
}

// A stored state lacking fields, or holding wrong types, reads with its defaults and
// mends itself on the first change.
TEST(RelicOwnership, PartialOrBrokenStoredStateWorks) {
    RelicWorld w;
    w.player().set("relics", {{"equipped", "s5"}});
    w.rm._load_player_relics();
    EXPECT_EQ(w.rm.get_equipped_relic(), "s5");
    EXPECT_EQ(w.rm.get_owned_relics(), json::object());
    EXPECT_EQ(w.rm.get_pity_remaining(), 80);
    EXPECT_EQ(w.rm.get_current_banner_id(), "permanent");
    // The stored state has no "owned" member at this point, so own_relic has to create it.
    w.rm.own_relic("a4");
    EXPECT_EQ(w.rm.get_relic_level("a4"), 1);

    // No reload follows this write: the getters read the record itself and must tolerate wrong
    // types on every call.
    w.player().set("relics", {{"owned", {{"a4", {{"level", 2.9}}}, {"b4", 7}}}, {"pity_counter", "lots"}});
    EXPECT_EQ(w.rm.get_relic_level("a4"), 2) << "a save's real is read whole";
    EXPECT_EQ(w.rm.get_relic_level("b4"), 1) << "an entry without a level counts as 1";
    EXPECT_EQ(w.rm.get_pity_counter(), 0);

    w.player().set("relics", "garbage");
    // A value that is not an object cannot be mended field by field, so loading logs a warning and
    // replaces it with the default state.
    w.rm._load_player_relics();
    EXPECT_TRUE(w.g.log().contains(LogLevel::Warning, "relics 不是对象"));
    EXPECT_EQ(w.state(), RelicManager::default_relic_state());
}

// The state lives in the record: a save and a load keep ownership, levels, the equipped
// relic and the draw counters, and the service follows the loaded record at once.
TEST(RelicOwnership, SaveAndReloadKeepTheRelicState) {
    TestGame g(Content::Empty);
    g.write_content(RelicManager::RELIC_DATA_PATH, small_catalogue().dump());
    RelicManager& rm = g.game().relic_manager();
    rm.init_systems();
    g.player().set("nickname", "柳萤");
    // Exactly the first upgrade step of a4, which brings it to level 2 before the save.
    g.player().set("rift_particles", 100);
    g.player().set("silver", 500);
    rm.own_relic("a4");
    rm.upgrade_relic("a4");
    rm.equip_relic("a4");
    rm.set_current_banner("up");
    g.player().edit("relics", [&](json& member) { member["pity_counter"] = 41; });
    g.player().edit("relics", [&](json& member) { member["guaranteed_up_next"] = true; });
    ASSERT_TRUE(g.game().save_manager().save_game(1, g.player()));

    // Another hero in play first, so nothing can come from memory.
    g.gm().get_player_data() = json{{"nickname", "别人"}};
    rm._load_player_relics();
    // Level 0 means not owned, which proves that the first hero's state is gone before the slot is
    // loaded.
    EXPECT_EQ(rm.get_relic_level("a4"), 0);

    // _load_player_relics is not called afterwards; continuing from the slot must be enough for
    // the manager to see the new record.
    ASSERT_TRUE(continue_from_slot(g.game(), 1));
    EXPECT_EQ(rm.get_relic_level("a4"), 2);
    EXPECT_EQ(rm.get_equipped_relic(), "a4");
    EXPECT_EQ(rm.get_pity_counter(), 41);
    // The pity limit of 80 less the 41 draws stored.
    EXPECT_EQ(rm.get_pity_remaining(), 39);
    EXPECT_TRUE(rm.is_guaranteed_up_next());
    EXPECT_EQ(rm.get_current_banner_id(), "up");
    rm.own_relic("b4");
    EXPECT_TRUE(g.player()["relics"]["owned"].contains("b4")) << "changes land in the loaded record";
}

TEST(RelicCatalogue, LookupsAndBadFiles) {
    RelicWorld w;
    EXPECT_EQ(w.rm.get_all_relics().size(), 5u);
    EXPECT_EQ(get_text(w.rm.get_relic_by_id("t5"), "name"), "丁");
    EXPECT_EQ(w.rm.get_relic_by_id("nope"), json::object());
    EXPECT_EQ(w.rm.get_relics_by_rarity(5).size(), 3u);
    EXPECT_EQ(w.rm.get_relics_by_profession("").size(), 5u) << "no profession matches \"\"";
    EXPECT_TRUE(w.g.log().contains("RelicManager: 残响数据加载成功"));

    struct Bad {
        const char* what;
        const char* text; // nullptr: no file
        const char* logged;
    };
    for (const Bad b :
         {Bad{"missing", nullptr, "找不到残响数据"}, Bad{"truncated", "{\"relics\": [", "无法解析"},
          Bad{"not an object", "[1, 2]", "无法解析"},
          Bad{"relics of the wrong type", "{\"relics\": 3}", "relics 不是列表"}}) {
        SCOPED_TRACE(b.what);
        // A null catalogue writes no file, so the constructor's init_systems already logs the
        // missing-file warning. The other cases then write their bad text and initialise again.
        RelicWorld v(json(nullptr));
        if (b.text) {
            v.g.write_content(RelicManager::RELIC_DATA_PATH, b.text);
            v.rm.init_systems();
        }
        EXPECT_TRUE(v.g.log().contains(LogLevel::Warning, b.logged));
        EXPECT_TRUE(v.rm.get_all_relics().empty());
        v.rm.own_relic("a4");
        EXPECT_EQ(v.rm.get_relic_level("a4"), 1) << "ownership is kept without a catalogue";
        EXPECT_FALSE(v.rm.equip_relic("a4"));
        EXPECT_EQ(v.rm.upgrade_cost("a4"), 100) << "default costs";
    }
}

} // namespace
} // namespace sy::test
