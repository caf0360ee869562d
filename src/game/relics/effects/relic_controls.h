#pragma once
#include <string>

#include "game/battle/battle_snapshot.h"
#include "platform/json.h"

namespace sy {

class BattleEngine;

// What the mode and stance effects share: their controls as plain view values, placed by
// the battle's layout, and the small feedback every press gives.

// What the last refresh saw of the battle: its layout and whether a popup is up (the
// controls hide and input is ignored under any popup flag).
struct RelicViewCache {
    BattleLayout layout;
    bool popup_up = false;
    void take(const BattleEngine& battle);
};

// {x, y, w, h} in canvas pixels.
json rect_view(double x, double y, double w, double h);
bool rect_contains(const json& rect, double x, double y);

// The relic action slot: w x 50, centred across the screen, its bottom 35 above the log's.
json relic_slot_rect(const BattleLayout& layout, double w);

// The main button of an effect in the relic slot, never disabled: while cooling it takes
// its dark face and the label over it reads "(%.1fs)". {visible, rect, text, cooling,
// cooldown_text, cooldown_visible}.
json relic_main_button(const BattleLayout& layout, double w, const std::string& text, bool shown,
                       bool popup_up, double cooldown_left);

// Screen shake of px pixels until the battle clock + seconds.
void relic_shake(BattleEngine& battle, int px, double seconds);

// A mode's hidden skill row: the four buttons go, and come back when it ends.
void hide_skill_buttons(BattleEngine& battle, bool hidden);

// One of the hero's three layers in the order barrier, shield, life, on the true values.
struct HeroLayer {
    const char* key;  // "barrier", "shield", "hp"
    const char* name; // 屏障, 护盾, 生命
    double* value;
    double max;
};
HeroLayer hero_layer(BattleState& s, int index);

// A ratio over a duration, 0 (never NaN) for a duration of 0 or less.
double share_of(double part, double whole);

} // namespace sy
