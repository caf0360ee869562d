/*
 * Runs a relic that collects stacks from one particular skill and spends one to cancel a blow that
 * would use up the hero's HP. Skill use adds stacks, the damage hook consumes them and starts the
 * message, heal and visual effects, and each change of the count is copied to the buff list. The
 * per-frame step only advances the flash and refreshes the display.
 */
#include "game/relics/effects/cherry_blossom_effect.h"

#include <algorithm>
#include <cmath>

#include "game/battle/battle_engine.h"
#include "platform/log.h"

namespace sy {

namespace {
// The one-shot petal burst at the screen's centre, for the view's particle layer.
json petal_burst() {
    return {
        {"x", BASE_WIDTH / 2},
        {"y", BASE_HEIGHT / 2},
        {"amount", 80},
        {"lifetime", 0.8},
        {"speed_scale", 2.0},
        {"explosiveness", 0.95},
        {"emission_sphere_radius", 0},
        {"direction", {0, -1}},
        {"spread_degrees", 150},
        {"velocity", {300, 500}},
        {"gravity", {0, 120}},
        {"scale", {4, 8}},
        {"colors", {{1.0, 0.8, 0.86, 1.0}, {1.0, 0.8, 0.86, 0.0}}},
        {"texture",
         {{"size", 16}, {"from", {1.0, 0.9, 0.94, 1.0}}, {"to", {1.0, 0.75, 0.8, 0.0}}, {"offset", {3, 3}}}}};
}
constexpr int SAVE_VIBRATION_MS = 200;
} // namespace

// The limit is read once at construction, with fractions dropped, so 5.9 allows 5 stacks. The heal
// share, by contrast, is read at each save.
CherryBlossomEffect::CherryBlossomEffect(const RelicLookup& relics)
    : RelicEffectBase(ID, relics),
      _max_stacks(saturate_to_int(std::trunc(to_real(get_mechanic("max_stacks", 5), 5.0)))) {}

bool CherryBlossomEffect::is_profession_match(const BattleEngine& battle) const {
    return battle.profession() == "武士";
}

// The limit is kept, and the buff entry is not touched here; create_ui brings it back into line
// with the count.
void CherryBlossomEffect::reset_state() {
    RelicEffectBase::reset_state();
    _sakura_stacks = 0;
}

SkillUseResult CherryBlossomEffect::on_skill_use(BattleEngine& battle, const std::string& skill_id, double) {
    if (skill_id == RELIC_SKILL3_ID && _sakura_stacks < _max_stacks) {
        ++_sakura_stacks;
        _update_buff_display(battle);
        battle._add_battle_message(strf("[color=pink]樱花+1（%lld/%lld）[/color]",
                                        static_cast<long long>(_sakura_stacks),
                                        static_cast<long long>(_max_stacks)));
    }
    return {};
}

// Weighed against the HP alone: a blow the barrier or shield would hold still spends a stack.
std::int64_t CherryBlossomEffect::on_player_damage(BattleEngine& battle, std::int64_t damage) {
    if (_sakura_stacks <= 0) return damage;
    // The HP is cut to a whole number first: with 100.7 HP a blow of 100 counts as lethal and one
    // of 99 passes through unchanged.
    if (static_cast<double>(damage) < std::trunc(battle.state()._target_player_hp)) return damage;
    --_sakura_stacks;
    // Runs after the decrement so that spending the last stack also removes the buff entry.
    _update_buff_display(battle);
    _trigger_sakura_save(battle);
    return 0;
}

void CherryBlossomEffect::_trigger_sakura_save(BattleEngine& battle) {
    BattleState& s = battle.state();
    battle._add_battle_message("[color=pink]「樱花散落！抵挡致命一击！」[/color]");
    if (is_profession_match(battle)) {
        const double share = to_real(get_mechanic("warrior_heal_percent", 60.0), 60.0) / 100.0;
        // The heal is a whole number and cannot be negative: 60% of 1001 gives 600. Added to 500
        // HP, it stops at the maximum of 1001.
        const double heal = std::max(0.0, std::trunc(s._player_max_hp * share));
        s._target_player_hp = std::min(s._target_player_hp + heal, s._player_max_hp);
        battle._add_battle_message(strf("[color=pink]武士专属：生命值恢复%.0f%%（+%lld）[/color]",
                                        share * 100.0, static_cast<long long>(heal)));
    }
    _flash.begin(_battle_timer);
    battle.emit(VisualEvent{"sakura_petals", petal_burst()});
    s._screen_shake_intensity = 20;
    s._screen_shake_end_time = _battle_timer + 0.3;
    battle.vibrate_direct(SAVE_VIBRATION_MS);
}

void CherryBlossomEffect::process(BattleEngine& battle, double) {
    // The clock is taken first because the flash step below works from _battle_timer.
    _take_clock(battle);
    _flash.step(_battle_timer);
    update_ui(battle);
}

void CherryBlossomEffect::create_ui(BattleEngine& battle) {
    _flash.hide();
    _update_buff_display(battle);
}

// Removes only what is displayed. The stacks survive, so a later create_ui shows them again.
void CherryBlossomEffect::cleanup_ui(BattleEngine& battle) {
    _flash.hide();
    battle.state()._player_buffs.erase(BUFF_NAME);
}

void CherryBlossomEffect::_update_buff_display(BattleEngine& battle) const {
    BuffList& buffs = battle.state()._player_buffs;
    // An entry exists only while there are stacks; at zero it is erased instead of being shown
    // with a count of 0.
    if (_sakura_stacks > 0)
        buffs.set_stacks(BUFF_NAME, _sakura_stacks);
    else
        buffs.erase(BUFF_NAME);
}

json CherryBlossomEffect::get_ui_elements() const {
    return {{"flash", _flash.view()}, {"stacks", _sakura_stacks}, {"max_stacks", _max_stacks}};
}

} // namespace sy
