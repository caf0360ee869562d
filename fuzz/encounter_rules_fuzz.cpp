// Any text as the encounter rules: the file rule of content loaders on the tuning the
// exploration takes from it, and an exploration at every difficulty draws under it.
#include "fuzz_support.h"
#include "game/core/data_manager.h"
#include "game/exploration/exploration_encounters.h"

using namespace sy;
using namespace sy::fuzz;

namespace {
constexpr const char* RULES_FILE = "data/encounters/encounter_rules.json";

// A row for levels 3 to 5 with weight 2 becomes {"range": [3, 5], "weight": 2}: the inner braces
// stay an array because they hold no key and value pairs. No rows give [] and not null.
json weights_of(const std::vector<LevelWeightRow>& rows) {
    json out = json::array();
    for (const LevelWeightRow& r : rows)
        out.push_back({{"range", {r.first, r.last}}, {"weight", r.weight}});
    return out;
}

// Walks DIFFICULTIES and not the file's own keys, so each known difficulty gets an entry even when
// the rules lack it, and an unknown one adds nothing to the text.
std::string table_of(const json& rules, Log& log) {
    json t = {{"difficulty_settings", json::object()}};
    for (const DifficultyEntry& d : DIFFICULTIES) {
        const DifficultySettings s = read_difficulty_settings(rules, d.id, log);
        json e = {{"aura_multiplier", {s.aura_multiplier_low, s.aura_multiplier_high}},
                  {"reward_bonus", s.reward_bonus},
                  {"variance_type", s.variance_type},
                  {"aura_variance", s.aura_variance},
                  {"boss_aura_variance", s.boss_aura_variance},
                  {"level_variance", s.level_variance},
                  {"max_level", s.max_level},
                  {"level_weights", weights_of(s.level_weights)}};
        // Left out when unset, which keeps "no value" apart from a value of 0 in the compared
        // text.
        if (s.boss_level_variance) e["boss_level_variance"] = *s.boss_level_variance;
        t["difficulty_settings"][d.id] = e;
    }
    const EliteSettings e = read_elite_settings(rules, log);
    t["elite_monster_settings"] = {{"base_probability", e.base_probability},
                                   {"increment_per_miss", e.increment_per_miss},
                                   {"max_accumulated", e.max_accumulated},
                                   {"difficulty_bonus", e.difficulty_bonus},
                                   {"guaranteed_after", e.guaranteed_after},
                                   {"aura_multiplier_range", {e.aura_multiplier_low, e.aura_multiplier_high}},
                                   {"reward_bonus", e.reward_bonus},
                                   {"level_variance", e.level_variance}};
    return dump_json(t);
}
} // namespace

// Works in two stages: the rule check reads the settings through tables of its own, then the draws
// run on the shared world's DataManager.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = world();
    DataManager& dm = w.game->data_manager();
    w.ensure_hero();
    const std::string text = as_text(data, size);
    auto put = [&](const std::string* file) { w.put_content(RULES_FILE, file); };
    check_content_rule(text, [&](const std::string* file, CaptureLog& log) {
        put(file);
        DataManager tables(log, w.storage, w.game->farming_system());
        return table_of(tables.load_json_file(RULES_FILE), log);
    });

    // The check may have left another text, or no file, in storage, so the input is put back
    // before the draws.
    put(&text);
    CaptureLog log;
    DataManager tables(log, w.storage, w.game->farming_system());
    // The explorer is handed dm, not these tables, so the parsed rules are placed there by hand.
    // The assignment replaces the rules of the previous input.
    dm.encounter_data["rules"] = tables.load_json_file(RULES_FILE);
    ExplorationEncounters explore(w.game->game_manager(), dm, w.rng, log);
    explore._current_zone = "玫瑰山";
    // One explorer serves every difficulty, with the zone fixed above. The drawn monsters are
    // dropped: what counts is that both calls get through under whatever rules were read.
    for (const DifficultyEntry& d : DIFFICULTIES) {
        explore._current_difficulty = d.id;
        (void)explore._match_monster_for_exploration();
        (void)explore._generate_elite_monster();
    }
    return 0;
}
