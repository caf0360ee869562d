#include "game/relics/relic_manager.h"

#include "game/core/currency.h"
#include "game/game.h"

namespace sy {

json RelicManager::default_relic_state() {
    return {{"owned", json::object()},
            {"equipped", ""},
            {"gacha_count", 0},
            {"pity_counter", 0},
            {"current_banner", "permanent"},
            {"guaranteed_up_next", false}};
}

void RelicManager::init_systems() {
    if (auto text = game_.storage().read_content("data/relics/relic_effects.json")) {
        if (auto parsed = parse_json(*text); parsed && parsed->is_object()) {
            catalogue_ = std::move(*parsed);
            game_.log().info("RelicManager: 残响数据加载成功");
        }
    }
    _load_player_relics();
}

void RelicManager::_load_player_relics() {
    json& rec = game_.player();
    if (rec.is_object() && rec.contains("relics") && rec["relics"].is_object()) {
        detached_state_ = rec["relics"];
        return;
    }
    rec["relics"] = detached_state_.is_object() ? detached_state_ : default_relic_state();
}

void RelicManager::save_player_relics() {
    json& rec = game_.player();
    if (rec.is_object() && rec.contains("relics") && rec["relics"].is_object()) return; // already live there
    rec["relics"] = detached_state_;
}

const json& RelicManager::relic_state() const {
    const json& rec = game_.player();
    if (rec.is_object() && rec.contains("relics") && rec["relics"].is_object()) return rec["relics"];
    return detached_state_;
}

json& RelicManager::live_relic_state() {
    json& rec = game_.player();
    if (rec.is_object() && rec.contains("relics") && rec["relics"].is_object()) return rec["relics"];
    return detached_state_;
}

json RelicManager::get_all_relics() const {
    const json& relics = get_list(catalogue_, "relics");
    return relics.is_array() ? relics : json::array();
}

json RelicManager::own_relic(const std::string& relic_id) {
    json& state = live_relic_state();
    if (!state.contains("owned") || !state["owned"].is_object()) state["owned"] = json::object();
    json& owned = state["owned"];
    const std::int64_t rarity = get_int(get_relic_by_id(relic_id), "rarity", 4);
    if (owned.contains(relic_id)) {
        const std::int64_t particles = rarity == 4 ? 100 : 2000;
        add_to_balance(game_.player(), currency::RIFT_PARTICLES, particles);
        save_player_relics();
        return {{"is_duplicate", true}, {"converted_particles", particles}, {"is_new", false}};
    }
    owned[relic_id] = {{"level", 1}, {"count", 1}};
    save_player_relics();
    return {{"is_duplicate", false}, {"converted_particles", 0}, {"is_new", true}};
}

std::string RelicManager::get_equipped_relic() const { return get_text(relic_state(), "equipped", ""); }

json RelicManager::get_relic_by_id(const std::string& relic_id) const {
    const json& relics = get_object(catalogue_, "relics");
    if (relics.contains(relic_id) && relics[relic_id].is_object()) return relics[relic_id];
    for (const auto& r : get_list(catalogue_, "relics")) {
        if (get_text(r, "id") == relic_id) return r;
    }
    return json::object();
}

std::int64_t RelicManager::get_relic_level(const std::string& relic_id) const {
    const json& owned = get_object(relic_state(), "owned");
    if (!owned.contains(relic_id)) return 0;
    return get_int(owned[relic_id], "level", 1);
}

} // namespace sy
