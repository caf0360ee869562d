// Any text as the stroll events: the file rule of content loaders, and a stroll at every
// location plays its event through its stages and choices.
#include "fuzz_support.h"
#include "game/core/data_manager.h"
#include "game/exploration/stroll_events.h"

using namespace sy;
using namespace sy::fuzz;

namespace {
constexpr const char* STROLL_FILE = "data/encounters/stroll_events.json";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = world();
    DataManager& dm = w.game->data_manager();
    GameManager& gm = w.game->game_manager();
    static const json baseline = [&] {
        gm.new_game();
        return json(gm.get_player_data().view());
    }();
    const std::string text = as_text(data, size);
    auto put = [&](const std::string* file) { w.put_content(STROLL_FILE, file); };
    check_content_rule(text, [&](const std::string* file, CaptureLog& log) {
        put(file);
        // A new DataManager for each load, so a table read earlier cannot be handed back in place
        // of this file.
        DataManager tables(log, w.storage, w.game->farming_system());
        return dump_json(tables.load_json_file(STROLL_FILE));
    });

    put(&text);
    CaptureLog log;
    DataManager tables(log, w.storage, w.game->farming_system());
    // StrollEvents is given the game's own dm, so the table read by the local manager is handed
    // over here; it stays in dm until the next input replaces it.
    dm.stroll_data = tables.load_json_file(STROLL_FILE);
    gm.get_player_data() = baseline;
    StrollEvents strolls(gm, dm, w.rng, w.clock, log);
    const json locations = strolls.locations();
    // Runs on across stages and locations so that different choices get taken: with two choices at
    // every stage the picks go 0, 1, 0, 1, and the next location carries on from there.
    std::size_t pick = 0;
    // At most 8 locations of 12 steps, 96 choices for one input.
    for (std::size_t i = 0; i < locations.size() && i < 8; ++i) {
        const std::string id = get_text(locations[i], "id");
        (void)strolls.location_name(id);
        const std::optional<json> event = strolls._trigger_random_event(id);
        if (!event) continue;
        std::int64_t stage = 1;
        // A choice may name an earlier stage as the next one, so the steps are limited.
        for (int step = 0; step < 12; ++step) {
            const StrollEvents::Popup shown = strolls.popup(*event, stage);
            // Also keeps the remainder below from dividing by zero when a stage has no choices.
            if (!shown.choices.is_array() || shown.choices.empty()) break;
            const json& choice = shown.choices[pick++ % shown.choices.size()];
            const StrollEvents::Outcome out = strolls._on_choice_pressed(*event, stage, choice);
            // next_stage is read only for this kind; any other outcome ends the event.
            if (out.kind != StrollEvents::Outcome::Kind::NextStage) break;
            stage = out.next_stage;
        }
    }
    (void)strolls.collectibles_panel();
    (void)strolls.multiplier_percent();
    return 0;
}
