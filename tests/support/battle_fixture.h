/*
 * Lets a test run one battle on in-memory services. A test first adjusts the record, the fakes and
 * the random draws, then calls start(), which builds an engine from services(). After that
 * seconds() advances the fight, and the outcome is read from the engine's state, events and log or
 * from the calls the fakes noted.
 */
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/battle_engine.h"
#include "game/relics/effects/relic_effect_registry.h"
#include "platform/clock.h"
#include "platform/haptics.h"
#include "platform/log.h"
#include "support/scripted_random.h"

namespace sy::test {

// Monsters from a small table; a level above 0 is recorded as the monster's level.
struct FakeMonsters final : BattleMonsters {
    std::map<std::string, json> table;
    // Holds each name and level asked for, in order, including names the table lacks, because the
    // call is noted before the lookup.
    std::vector<std::pair<std::string, std::int64_t>> made;
    std::optional<Monster> create_monster(const std::string& name, std::int64_t level) override {
        made.emplace_back(name, level);
        const auto it = table.find(name);
        if (it == table.end()) return std::nullopt;
        Monster m(it->second);
        // With a level of 0 or below, the monster keeps the level it got when built from the table
        // entry.
        if (level > 0) m.level = level;
        return m;
    }
    json monster_entry(const std::string& name) const override {
        const auto it = table.find(name);
        // An unknown name gives an empty object here, whereas create_monster() gives no monster at
        // all.
        return it == table.end() ? json::object() : it->second;
    }
};

// A fixed attribute sheet in the display texts the game writes.
struct FakeHero final : BattleHero {
    // Life, attack and defence appear twice, as text with a unit and as plain numbers under the
    // final_ keys. A test that changes one form should change the other too, or the sheet
    // contradicts itself.
    json sheet = {{"生命值", "1000 点"},      {"攻击力", "100 点"},   {"防御力", "45.5 点"},
                  {"暴击率", "5.0 %"},        {"暴击伤害", "50.0 %"}, {"伤害加成", "0.0 %"},
                  {"伤害减免", "0.0 %"},      {"攻击范围", "2.5"},    {"战斗恢复", "0.0 点"},
                  {"普攻冷却减少", "0.0 秒"}, {"final_life", 1000},   {"final_attack", 100},
                  {"final_defense", 45.5}};
    json bonuses = json::object();
    bool parry_vibration = true;
    std::int64_t experience = 0;
    int title_checks = 0;
    json equipment = json::object(); // the equipment tables by name ("zhuwuqi", ...)
    // Ignores its argument, so the sheet is the same whatever value is passed in.
    json calc_player_attributes(std::int64_t) const override { return sheet; }
    json calc_profession_potential_bonuses() const override { return bonuses; }
    void add_experience(std::int64_t amount) override { experience += amount; }
    void check_title_unlock_conditions() override { ++title_checks; }
    bool is_parry_vibration_enabled() const override { return parry_vibration; }
    const json& equipment_data() const override { return equipment; }
};

struct FakeAbyss final : BattleAbyss {
    // Returned for any floor and aura; what was asked for shows only in the list below.
    json floor_record = json::object();
    std::vector<std::pair<std::int64_t, std::int64_t>> asked; // floor, aura
    json get_monster_for_floor(std::int64_t floor, std::int64_t aura) override {
        asked.emplace_back(floor, aura);
        return floor_record;
    }
    std::vector<std::int64_t> completed;
    void complete_floor(std::int64_t floor) override { completed.push_back(floor); }
};

// Every report, as "defeated:<type>" or "failed:<type>".
struct FakeBounty final : BattleBounty {
    std::vector<std::string> reports;
    void set_bounty_defeated(const std::string& type) override { reports.push_back("defeated:" + type); }
    void set_bounty_failed(const std::string& type) override { reports.push_back("failed:" + type); }
};

struct FakeRelics final : RelicLookup {
    std::string equipped;
    json catalogue = json::object(); // id -> relic record
    std::int64_t level = 1;          // of every relic
    std::string get_equipped_relic() const override { return equipped; }
    json get_relic_by_id(const std::string& id) const override { return get_object(catalogue, id); }
    std::int64_t get_relic_level(const std::string&) const override { return level; }
};

// A tiny world for one fight: a record, fakes for every service, a scripted random source
// (set the draws before start()).
struct BattleFixture {
    PlayerRecord record;
    FakeMonsters monsters;
    FakeHero hero;
    FakeAbyss abyss;
    FakeBounty bounty;
    FakeRelics relics;
    ScriptedRandom rng = ScriptedRandom::then_seeded();
    ManualClock clock;
    RecordingVibrator vibrator;
    CaptureLog console;
    // Null until start(), so the helpers that go through it must not be called earlier. Declared
    // last so that it is destroyed first, while the services it was given still exist.
    std::unique_ptr<BattleEngine> engine;

    BattleFixture() {
        // The record's battle_monster uses this same name. A test that fights another monster must
        // add an entry under its name, or create_monster() finds nothing.
        monsters.table["山贼"] = {
            {"name", "山贼"}, {"hp", 500}, {"attack", 40}, {"defense", 10}, {"hit", 80.0}};
        record = json{{"level", 10},
                      {"profession", "锦衣卫"},
                      {"nickname", "柳萤"},
                      {"battle_source", "exploration"},
                      {"battle_monster", {{"name", "山贼"}, {"level", 5}}}};
    }

    BattleServices services() {
        // The lambda captures this, so the fixture must not be moved while an engine built from it
        // is in use.
        return BattleServices{[this]() -> PlayerRecord& { return record; },
                              monsters,
                              hero,
                              abyss,
                              bounty,
                              relics,
                              create_relic_effect,
                              rng,
                              clock,
                              vibrator,
                              console};
    }
    // Distance draws that put the monster in reach (2.0 m, no second draw).
    void in_reach() { rng.push({1.0 / 6.0, 0.9}); }
    BattleEngine& start(BattleEngine::RelicFactory f = {}) {
        // A second call replaces the engine, which leaves references from earlier start() or s()
        // calls dangling. The fakes, the record and any unused draws carry over.
        engine = std::make_unique<BattleEngine>(services(), std::move(f));
        return *engine;
    }
    BattleState& s() { return engine->state(); }
    // Runs whole seconds of 60 Hz frames.
    void seconds(double t, double hz = 60.0) {
        // Adding 0.5 rounds to the nearest frame, since the product can fall just under a whole
        // number: 0.29 * 100 comes out slightly below 29 and would be cut to 28 frames. The loop
        // steps the engine only and does not move the manual clock itself.
        const int n = static_cast<int>(t * hz + 0.5);
        for (int i = 0; i < n; ++i)
            engine->step(1.0 / hz);
    }
    std::vector<std::string> log_events() {
        std::vector<std::string> out;
        // Other kinds of event from the same drain_events() call are dropped, so a test that needs
        // them must call it directly.
        for (const BattleEvent& e : engine->drain_events())
            if (const auto* l = std::get_if<LogLineEvent>(&e)) out.push_back(l->text);
        return out;
    }
    int lines_containing(const std::string& text) const {
        int n = 0;
        for (const auto& l : engine->log().lines())
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }
};

} // namespace sy::test
