#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/json.h"

namespace sy {

class BattleEngine;
class RelicLookup;
struct PointerEvent;

// What on_skill_use answers (the battle does not use it).
struct SkillUseResult {
    double damage_multiplier = 1.0;
    double cost_multiplier = 1.0;
};

// The battle side of a relic: one object per fight, made from the registry by the equipped
// relic's id, driven through these hooks. The views of an effect live in the UI and draw
// from get_ui_elements. `battle` is always the fight that owns the effect.
class RelicEffectBase {
public:
    // _init: keeps the id and its catalogue record.
    RelicEffectBase(std::string id, const RelicLookup& relics);
    virtual ~RelicEffectBase() = default;
    RelicEffectBase(const RelicEffectBase&) = delete;
    RelicEffectBase& operator=(const RelicEffectBase&) = delete;

    // The relic's tuning value for key at its current level.
    json get_mechanic(const std::string& key, const json& def = nullptr) const;
    std::string get_name() const;
    std::int64_t get_rarity() const;
    std::string get_profession() const;

    virtual bool can_activate(BattleEngine&) { return true; }
    virtual void on_battle_start(BattleEngine&) {}
    virtual void on_battle_end(BattleEngine&) {}
    // Every hero hit on the monster; the result is the damage from then on.
    virtual std::int64_t on_player_attack(BattleEngine&, std::int64_t damage, bool /*is_crit*/) {
        return damage;
    }
    // Every blow on the hero that reaches barrier, shield and life.
    virtual std::int64_t on_player_damage(BattleEngine&, std::int64_t damage) { return damage; }
    // After a third skill, before the death check.
    virtual SkillUseResult on_skill_use(BattleEngine&, const std::string& /*skill_id*/,
                                        double /*multiplier*/) {
        return {};
    }
    virtual void on_monster_kill(BattleEngine&) {}
    // Every rule step while the clock runs, after the shown values have eased.
    virtual void process(BattleEngine&, double /*delta*/) {}
    // The battle view was built again: the effect re-arms its own controls' state.
    virtual void create_ui(BattleEngine&) {}
    // Every refresh of the view.
    virtual void update_ui(BattleEngine&) {}
    virtual void cleanup_ui(BattleEngine&) {}
    virtual void reset_state() { is_active = false; }
    // The effect's view model for its controls.
    virtual json get_ui_elements() const { return json::object(); }

    // A press on one of the effect's own buttons (its view names them).
    virtual void on_button(BattleEngine&, const std::string& /*button*/) {}

    // Optional operations: nullopt means the effect has none, and the battle goes on as
    // without it.
    virtual std::optional<double> get_attack_modifier() const { return std::nullopt; }
    virtual std::optional<double> get_defense_modifier() const { return std::nullopt; }
    virtual std::optional<double> get_damage_bonus_modifier() const { return std::nullopt; }
    virtual std::optional<double> get_damage_reduction_modifier() const { return std::nullopt; }
    // True when the effect saves the hero from this blow.
    virtual std::optional<bool> check_fatal_damage(BattleEngine&, std::int64_t /*damage*/) {
        return std::nullopt;
    }
    virtual std::optional<bool> can_trigger_dragon_body() const { return std::nullopt; }
    virtual std::optional<bool> trigger_dragon_body_save(BattleEngine&) { return std::nullopt; }
    // Sees every pointer event of the battle; true marks it handled.
    virtual std::optional<bool> handle_input(BattleEngine&, const PointerEvent&) { return std::nullopt; }
    // The 锦衣卫's skills cost nothing now (only the twin-dragon effect answers).
    virtual std::optional<bool> is_skill_free() const { return std::nullopt; }

    std::string relic_id;
    json relic_data = json::object();
    bool is_active = false;

protected:
    const RelicLookup& relics_;
};

} // namespace sy
