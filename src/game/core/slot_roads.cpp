/*
 * Takes the game from save selection into the hub with a loaded record, or into character creation
 * for an empty slot. A used slot is read, loaded, repaired and stamped before the services reload
 * and the scene changes; a failed read or an empty load stops before the repairs.
 */
#include "game/core/slot_roads.h"

#include <utility>

#include "game/game.h"

namespace sy {

std::optional<SaveManager::SlotReading> read_used_slot(Game& game, std::int64_t slot) {
    auto reading = game.save_manager().read_slot(slot);
    if (!reading) game.log().error("加载存档失败");
    return reading;
}

bool continue_from_slot(Game& game, std::int64_t slot) {
    auto reading = read_used_slot(game, slot);
    // The failure is already logged by read_used_slot, and && keeps an empty reading from being
    // dereferenced.
    return reading && continue_from_slot(game, slot, std::move(*reading));
}

bool continue_from_slot(Game& game, std::int64_t slot, SaveManager::SlotReading reading) {
    GameManager& gm = game.game_manager();
    const json loaded = game.save_manager().load_reading(slot, std::move(reading));
    if (loaded.empty()) {
        game.log().error("加载存档失败");
        return false;
    }
    // The load replaced the record: look it up anew.
    PlayerRecord& rec = gm.get_player_data();
    if (!std::as_const(rec)["encyclopedia_got"].is_object()) {
        // A missing key is filled without a warning; a value of the wrong kind is reported, then
        // replaced.
        if (rec.contains("encyclopedia_got"))
            game.log().warning("存档字段类型错误，已重置: encyclopedia_got");
        rec.set("encyclopedia_got", json::object());
    }
    // last_login_time - saved_exit_time is the offline time the idle rewards reckon with.
    const std::int64_t exit_time = get_int(rec, "last_exit_time", 0);
    // Both stamps go in before reload_slot_services, so services taking up the record find this
    // login's values.
    rec.set("last_login_time", game.clock().unix_now());
    rec.set("saved_exit_time", exit_time);

    game.reload_slot_services();
    game.save_manager().take_record_copies();
    gm.set_game_state("playing");
    gm.change_scene_to("main_game");
    return true;
}

void begin_new_hero(Game& game, std::int64_t slot) {
    GameManager& gm = game.game_manager();
    gm.get_player_data().set("save_slot", slot);
    gm.set_game_state("character_creation");
    gm.change_scene_to("character_creation");
}

} // namespace sy
