// Any text as the relic catalogue: the file rule of content loaders, and the banner draws,
// owning, equipping and upgrading work on whatever relics and banners it gives.
#include "fuzz_support.h"
#include "game/relics/relic_manager.h"

using namespace sy;
using namespace sy::fuzz;

namespace {
// The catalogue with its two tuning sections as the service took them.
std::string table_of(const RelicManager& relics) {
    // A copy, so writing the sections below leaves the manager's catalogue alone.
    json t = relics.relic_data();
    const UpgradeConfig& u = relics.upgrade_config();
    json& up = t["upgrade_config"];
    // A file may hold text or a list under this key, and setting a named member on those throws,
    // so anything but an object is replaced by an empty one.
    if (!up.is_object()) up = json::object();
    // Only the members the service holds are overwritten; other keys of the section stay as the
    // catalogue has them.
    up["max_level"] = u.max_level;
    up["currency"] = u.currency;
    up["cost_per_level"] = u.cost_per_level;
    const GachaConfig& g = relics.gacha_config();
    json& ga = t["gacha_config"];
    if (!ga.is_object()) ga = json::object();
    ga["probabilities"] = {
        {"5star", g.p_5star}, {"4star", g.p_4star}, {"material", g.p_material}, {"currency", g.p_currency}};
    ga["guaranteed_5star_pulls"] = g.guaranteed_5star_pulls;
    ga["up_probability"] = g.up_probability;
    for (const auto& [key, r] :
         {std::pair{"material_reward", g.material_reward}, std::pair{"currency_reward", g.currency_reward}})
        ga[key] = {{"id", r.id}, {"name", r.name}, {"amount", r.amount}};
    return dump_json(t);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = world();
    GameManager& gm = w.game->game_manager();
    // The large amounts let draws and upgrades that cost one of these be paid for, so the code
    // behind the payment is reached.
    static const json baseline = [&] {
        gm.new_game();
        gm.get_player_data().set("silver", 100000);
        gm.get_player_data().set("soul_copper", 100000);
        gm.get_player_data().set("rift_particles", 100000);
        return json(gm.get_player_data().view());
    }();
    const std::string text = as_text(data, size);
    auto put = [&](const std::string* file) { w.put_content(RelicManager::RELIC_DATA_PATH, file); };
    // The table of a missing file is computed once, on the first input, and compared with later
    // ones, so every input has to start from the same hero.
    gm.get_player_data() = baseline;
    check_content_rule(text, [&](const std::string* file, CaptureLog& log) {
        put(file);
        RelicManager relics(gm, w.storage, w.clock, w.rng, log);
        relics.init_systems();
        return table_of(relics);
    });

    put(&text);
    CaptureLog log;
    // The managers built in the rule check worked on this same record, so it is set back once
    // more.
    gm.get_player_data() = baseline;
    RelicManager relics(gm, w.storage, w.clock, w.rng, log);
    relics.init_systems();
    for (const json& banner : relics.get_all_banners()) {
        // One draw on each banner; the ten draws after the loop use whichever banner was set last.
        relics.set_current_banner(get_text(banner, "id"));
        (void)relics.perform_gacha();
    }
    (void)relics.perform_ten_gacha();
    // A named copy, because items() refers to the object it walks and because equipping and
    // upgrading may change the hero's relics during the loop.
    const json owned_relics = relics.get_owned_relics();
    for (const auto& [id, owned] : owned_relics.items()) {
        (void)relics.equip_relic(id);
        (void)relics.upgrade_relic(id);
        (void)relics.get_equipped_relic_data();
    }
    return 0;
}
