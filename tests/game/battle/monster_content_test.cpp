/*
 * Plays every monster named in the game's own data file through the real game wiring instead of a
 * made-up table entry. Each name gets a fresh game and up to three minutes of frames, while the
 * test answers parries as a player would. State is checked after every frame, so a failure points
 * at the moment it broke, and the counts at the end show that the monster did act.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "game/battle/battle_engine.h"
#include "game/battle/game_battle_services.h"
#include "support/test_game.h"

namespace sy::test {
namespace {

// A file that cannot be read or parsed gives an empty list and no error here; the caller's minimum
// of 14 names turns that into a failure. Entries without a name are skipped.
std::vector<std::string> shipped_monster_names(const TestGame& g) {
    std::ifstream in(g.content_root() / "data" / "monsters.json");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> names;
    const std::optional<json> doc = parse_json(text.str());
    if (!doc) return names;
    for (const json& m : get_list(*doc, "monsters"))
        if (const std::string name = get_text(m, "name", ""); !name.empty()) names.push_back(name);
    return names;
}

// Every monster the game ships, fought for three minutes by a hero who answers each parry
// button 0.2 s after it comes up: the fight stays sound whatever the monster does.
TEST(MonsterContent, EveryShippedMonsterFightsSoundly) {
    TestGame g;
    const std::vector<std::string> names = shipped_monster_names(g);
    ASSERT_GE(names.size(), 14u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        TestGame game;
        game.start();
        game.gm().new_game();
        PlayerRecord& p = game.player();
        p.set("profession", "锦衣卫");
        p.set("level", 10);
        p.set("battle_source", "exploration");
        p.set("battle_monster", {{"name", name}, {"level", 5}});
        GameBattleServices wiring(game.game());
        BattleEngine engine(wiring.services());
        const BattleState& s = engine.state();
        if (!s._monster) continue; // a name the factory cannot make leaves at once
        int pending_frames = 0, parries = 0, blows = 0;
        for (int frame = 0; frame < 180 * 60 && s._battle_active; ++frame) {
            engine.step(1.0 / 60.0);
            const ParryView v = engine.snapshot().parry;
            // Waits until 0.2 s of the window have passed: with a window of 0.5 s it presses once
            // 0.3 s or less are left. The view was taken before the press, so it still tells
            // whether the left button is needed too.
            if (v.phase == ParryPhase::Open && v.right.shown &&
                v.window_left <= s.parry._parry_window_duration - 0.2) {
                engine.parry_press(ParryButton::Right);
                if (v.left.shown) engine.parry_press(ParryButton::Left);
                ++parries;
            }
            // Counts frames in a row with a parry pending and starts again at each pause. The
            // limit is 60 * 2.3 + 2 = 140 frames.
            pending_frames = s.parry._parry_active ? pending_frames + 1 : 0;
            // A cue and the longest window: no parry is left hanging.
            ASSERT_LE(pending_frames, 60 * (0.8 + 1.5) + 2);
            ASSERT_TRUE(std::isfinite(s._player_hp) && std::isfinite(s._monster_hp));
            ASSERT_GE(s._target_player_hp, 0.0);
            ASSERT_LE(s._target_player_hp, s._player_max_hp);
            ASSERT_LE(s.monster_ai.living_summons(), 2u);
            for (const BattleEvent& e : engine.drain_events())
                if (const auto* l = std::get_if<LogLineEvent>(&e);
                    l && l->text.find("伤害") != std::string::npos)
                    ++blows;
        }
        EXPECT_GT(blows, 0) << "the monster acted";
        // A name without rules of its own gets a row whose name differs, so the first test leaves
        // such monsters out. Parries are demanded only where skill 1 has a window.
        if (monster_behaviour(name).name == name && monster_behaviour(name).skill1.window > 0.0) {
            EXPECT_GT(parries, 0) << "its blows were offered";
        }
    }
}

} // namespace
} // namespace sy::test
