/*
 * Gives the relic effects common helpers for placing buttons, caching what the view needs and
 * reaching the hero's layers. The rectangle and button builders only return json, while
 * relic_shake and hide_skill_buttons write to the battle state.
 */
#include "game/relics/effects/relic_controls.h"

#include "game/battle/battle_engine.h"
#include "platform/log.h"

namespace sy {

// Keeps copies, so get_ui_elements can draw without a battle at hand.
void RelicViewCache::take(const BattleEngine& battle) {
    layout = battle.layout();
    popup_up = battle.state().popups.any();
}

json rect_view(double x, double y, double w, double h) { return {{"x", x}, {"y", y}, {"w", w}, {"h", h}}; }

// All four edges count as inside: x 10 with width 50 accepts both 10 and 60.
bool rect_contains(const json& rect, double x, double y) {
    const double rx = get_real(rect, "x"), ry = get_real(rect, "y");
    return x >= rx && x <= rx + get_real(rect, "w") && y >= ry && y <= ry + get_real(rect, "h");
}

// With the log's bottom at 800 the slot runs from y 715 to 765.
json relic_slot_rect(const BattleLayout& layout, double w) {
    return rect_view((BASE_WIDTH - w) / 2.0, layout.log_bottom - 35.0 - 50.0, w, 50.0);
}

json relic_main_button(const BattleLayout& layout, double w, const std::string& text, bool shown,
                       bool popup_up, double cooldown_left) {
    const bool cooling = cooldown_left > 0.0;
    return {{"visible", shown && !popup_up},
            {"rect", relic_slot_rect(layout, w)},
            {"text", text},
            {"cooling", cooling},
            {"cooldown_text", cooling ? strf("(%.1fs)", cooldown_left) : std::string()},
            {"cooldown_visible", shown && cooling && !popup_up}};
}

// Replaces a running shake instead of adding to it, even if the new one is weaker or shorter.
void relic_shake(BattleEngine& battle, int px, double seconds) {
    BattleState& s = battle.state();
    s._screen_shake_intensity = px;
    s._screen_shake_end_time = s._battle_timer + seconds;
}

void hide_skill_buttons(BattleEngine& battle, bool hidden) {
    battle.state().skills._skill_buttons_hidden = hidden;
}

// The value points into s, so writing through it changes the battle, and it must not outlive s.
// Every index other than 0 and 1 gives life.
HeroLayer hero_layer(BattleState& s, int index) {
    switch (index) {
    case 0:
        return {"barrier", "屏障", &s._target_player_barrier, s._player_max_barrier};
    case 1:
        return {"shield", "护盾", &s._target_player_shield, s._player_max_shield};
    default:
        return {"hp", "生命", &s._target_player_hp, s._player_max_hp};
    }
}

// Not clamped: 12 of 10 gives 1.2.
double share_of(double part, double whole) { return whole > 0.0 ? part / whole : 0.0; }

} // namespace sy
