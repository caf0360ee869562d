#pragma once
#include <QColor>

namespace sy::ui::palette {

// The theme's named colours. Screens take theirs from here; a colour a screen needs and
// this list lacks is added here, so two screens never drift apart on the same role.

// Text on the dark ground.
inline constexpr QColor GOLD(255, 204, 64);         // headings, numbers that matter
inline constexpr QColor PALE_GOLD(235, 215, 160);   // page titles
inline constexpr QColor TITLE_GOLD(240, 200, 110);  // popup and choice titles
inline constexpr QColor TEXT(228, 226, 220);        // body text
inline constexpr QColor DETAIL_TEXT(242, 234, 216); // long descriptions
inline constexpr QColor DIM(160, 156, 148);         // secondary text
inline constexpr QColor HINT_GREY(170, 170, 170);   // "tap to go on" hints
inline constexpr QColor MUTED_GREY(150, 150, 150);  // footers, version lines
inline constexpr QColor GREEN(96, 220, 110);        // affordable, gained
inline constexpr QColor RED(240, 86, 76);           // short of, at risk
inline constexpr QColor MESSAGE_RED(236, 72, 60);   // refusals under a form
inline constexpr QColor AURA_RED(255, 84, 72);      // the hero's aura
inline constexpr QColor CYAN(80, 220, 235);
inline constexpr QColor ORANGE(255, 160, 50);
inline constexpr QColor STORY_YELLOW(255, 220, 80); // story page titles and plain speakers
inline constexpr QColor CHOSEN_YELLOW(255, 222, 0); // the option picked
inline constexpr QColor DARK_INK(40, 28, 8);        // text on gold fills

// Silver on the relic screen.
inline constexpr QColor SILVER_YELLOW(255, 226, 90);

// Fills.
inline constexpr QColor GOLD_FILL(186, 138, 34);
inline constexpr QColor GREY_FILL(74, 74, 80);
inline constexpr QColor UPGRADE_GREEN(40, 150, 64);
inline constexpr QColor SWITCH_RED(178, 48, 44);     // a switch that is off
inline constexpr QColor PANEL_GREY(40, 40, 44);      // the challenge screens' boxes and popups
inline constexpr QColor FRAME_WHITE(235, 235, 235);  // their frames and button borders
inline constexpr QColor CLAIM_YELLOW(204, 164, 36);  // a reward waiting to be taken, a floor won
inline constexpr QColor DARK_RED_FILL(118, 28, 28);  // a lost fight
inline constexpr QColor ORANGE_FILL(196, 108, 28);   // a win that paid nothing
inline constexpr QColor NEAR_BLACK_FILL(22, 22, 24); // out of reach
inline constexpr QColor SCRIM(0, 0, 0, 179);         // 70 % black behind a popup
inline constexpr QColor DEEP_SCRIM(0, 0, 0, 204);    // 80 % black
inline constexpr QColor SOFT_SCRIM(0, 0, 0, 153);    // 60 % black

// The fight.
inline constexpr QColor BATTLE_GOLD(255, 214, 0);           // frames of popups, the timer bar
inline constexpr QColor BATTLE_FRAME_FILL(26, 26, 26, 204); // stat panels, log area
inline constexpr QColor BATTLE_POPUP_FILL(26, 26, 38);
inline constexpr QColor BATTLE_RELIC_FILL(26, 26, 31);
inline constexpr QColor SKILL_BLUE(51, 102, 204);
inline constexpr QColor SKILL_BLUE_HOVER(77, 128, 230);
inline constexpr QColor SKILL_GREY(77, 77, 77);
inline constexpr QColor SKILL_DARK_RED(102, 51, 51);
inline constexpr QColor BAR_TRACK(60, 60, 64);
inline constexpr QColor HP_GREEN(60, 190, 80);
inline constexpr QColor HP_RED(210, 50, 50);
inline constexpr QColor SHIELD_BLUE(60, 130, 230);
inline constexpr QColor SHIELD_BLUE_GREY(110, 130, 160);
inline constexpr QColor BARRIER_WHITE(235, 235, 235);
inline constexpr QColor PARRY_RED(153, 26, 26);
inline constexpr QColor PARRY_RED_HOVER(204, 51, 51);
inline constexpr QColor PARRY_RED_PRESSED(102, 13, 13);
inline constexpr QColor BUFF_PURPLE(190, 120, 255);
inline constexpr QColor BUFF_PINK(255, 191, 204);
inline constexpr QColor LIGHT_GREY(200, 200, 200);
inline constexpr QColor LIGHT_YELLOW(255, 240, 160);
inline constexpr QColor LIGHT_BLUE(150, 200, 255);
inline constexpr QColor SUB_WEAPON_ROW(51, 51, 51);
inline constexpr QColor WHIP_BROWN(140, 90, 40);
inline constexpr QColor POPUP_GREEN(50, 150, 70);
inline constexpr QColor RELIC_PURPLE(170, 90, 230);
inline constexpr QColor CUE_YELLOW(255, 230, 102, 77); // the parry cue's flash, 30 %

// Ink of the drawn profession pictures.
inline constexpr QColor ANTIQUE_GOLD(214, 178, 100);
inline constexpr QColor SEAL_GOLD(236, 204, 128);

} // namespace sy::ui::palette
