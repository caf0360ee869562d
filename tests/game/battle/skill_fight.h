#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/battle_fixture.h"

namespace sy::test {

// A relic effect that can open a free-skill window and records the third skills it sees.
struct FakeRelicEffect final : RelicEffectBase {
    explicit FakeRelicEffect(const RelicLookup& r) : RelicEffectBase("twin_dragon", r) {}
    bool free = false;
    std::vector<std::pair<std::string, double>> skill_uses;
    std::optional<bool> is_skill_free() const override { return free; }
    SkillUseResult on_skill_use(BattleEngine&, const std::string& id, double multiplier) override {
        skill_uses.emplace_back(id, multiplier);
        return {};
    }
};

// A training fight against a sturdy 山贼 (10000 life; attack 100 on defense 10: a base of 90)
// that never strikes back, in reach, at 10 s on the clock, with no crits unless a case asks.
struct SkillFight : BattleFixture {
    FakeRelicEffect* relic = nullptr;

    // `before` edits the record and the fakes before set-up reads them.
    explicit SkillFight(const std::string& profession, const std::function<void(SkillFight&)>& before = {}) {
        record.set("profession", profession);
        record.set("damage_test_mode", true);
        record.set("test_monster_name", "山贼");
        record.set("test_monster_level", 5);
        record.set("monster_no_attack", true);
        relics.equipped = "twin_dragon";
        monsters.table["山贼"]["hp"] = 10000;
        if (before) before(*this);
        in_reach();
        start([this](const std::string&, const RelicLookup& r) {
            auto e = std::make_unique<FakeRelicEffect>(r);
            relic = e.get();
            return e;
        });
        s()._battle_timer = 10.0;
        s()._player_crit_rate = 0.0;
        engine->drain_events();
    }

    void wear(const std::string& slot, const std::string& name) {
        record.edit("equipment", [&](json& member) { member["equipped"][slot] = {name}; });
    }
    void wear(const std::string& slot, const std::string& name, std::int64_t durability) {
        wear(slot, name);
        record.edit("equipment_durability", [&](json& member) { member[name] = durability; });
    }
    double& resource() { return s().skills._special_resource_current; }
    double last_used(const std::string& key) { return s().skills._skill_cooldowns.at(key).last_used; }
    bool cooled_down_from_now(const std::string& key) { return last_used(key) == s()._battle_timer; }

    // A press held for `hold` seconds of battle clock (no frames run in between).
    void press(const std::string& key, double hold = 0.0) {
        engine->skill_down(key);
        s()._battle_timer += hold;
        engine->skill_up(key);
    }
    void tap(const std::string& key) { engine->skill_tap(key); }
    // Any skill key: held ones by press and release, the others by a tap.
    void use(const std::string& key, double hold = 0.0) {
        if (key == "skill1" || key == "skill3")
            press(key, hold);
        else
            tap(key);
    }
    bool logged(const std::string& line) {
        const auto& lines = engine->log().lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    int vibrations() const { return static_cast<int>(vibrator.calls().size()); }
};

// Table rows for the kits: one action, the resource before and after, whether it ran (its
// cooldown started), the lines it must and must not log, and any further check.
using Set = std::function<void(SkillFight&)>;

inline Set resource_at(double n) {
    return [n](SkillFight& f) { f.resource() = n; };
}
inline Set weapon(const char* name, std::int64_t durability = 100) {
    return [=](SkillFight& f) { f.wear("主武器", name, durability); };
}
inline Set all(std::vector<Set> steps) {
    return [steps](SkillFight& f) {
        for (const Set& s : steps)
            if (s) s(f);
    };
}
inline void crits(SkillFight& f) { f.s()._player_crit_rate = 100.0; }

struct KitCase {
    const char* what = "";
    const char* key = "";
    double hold = 0.0;
    Set before_start = {}; // the record and fakes as set-up reads them
    Set set = {};          // the fight just before the action
    std::vector<double> draws = {};
    bool ran = true;
    double resource_after = 0.0;
    std::vector<std::string> lines = {};
    std::vector<std::string> not_lines = {};
    Set check = {};
};

inline void run_kit_case(const std::string& profession, const KitCase& c) {
    SCOPED_TRACE(c.what);
    SkillFight f(profession, c.before_start);
    if (c.set) c.set(f);
    for (double d : c.draws)
        f.rng.push(d);
    f.use(c.key, c.hold);
    EXPECT_EQ(f.cooled_down_from_now(c.key), c.ran);
    EXPECT_NEAR(f.resource(), c.resource_after, 1e-9);
    for (const std::string& line : c.lines)
        EXPECT_TRUE(f.logged(line)) << line;
    for (const std::string& line : c.not_lines)
        EXPECT_EQ(f.lines_containing(line), 0) << line;
    EXPECT_EQ(f.rng.remaining(), 0u) << "draws left over";
    if (c.check) c.check(f);
}

} // namespace sy::test
