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

// Close buttons (×) on the world map and the exploration popups.
inline constexpr QColor CLOSE_RED(176, 48, 44);

// Sub pages of the hub (music, switches): the blocks of a list.
inline constexpr QColor SUB_PAGE_BLOCK_FILL(24, 24, 30, 230);

// Still-water mind.
inline constexpr QColor MIND_BOX_FILL(28, 30, 36, 240);
inline constexpr QColor MIND_BOX_FRAME(150, 125, 80);
inline constexpr QColor MIND_CHOSEN_BLUE(40, 96, 178); // the monster picked
inline constexpr QColor MIND_FACE_GREY(48, 48, 56);    // the others

// Illustrated guide.
inline constexpr QColor GUIDE_PURPLE(190, 130, 240);    // group titles, entries not yet met
inline constexpr QColor GUIDE_NAME_CYAN(110, 210, 240); // names of entries met
inline constexpr QColor GUIDE_FIVE_STAR_ROW(70, 48, 26, 235);
inline constexpr QColor GUIDE_OWNED_ROW(36, 50, 70, 235);
inline constexpr QColor GUIDE_ROW_FILL(30, 28, 34, 235);

// Accessories and the pawnshop: jade rows.
inline constexpr QColor JADE(120, 210, 180); // accessory attribute lines
inline constexpr QColor JADE_ROW_BORDER(90, 160, 140);
inline constexpr QColor JADE_ROW_FILL(30, 40, 38, 235);
inline constexpr QColor JADE_BUTTON_FILL(40, 110, 96);
inline constexpr QColor SOLD_ROW_FILL(26, 26, 26, 235); // a pawnshop row already bought

// Story page buttons, and their hover shades.
inline const QColor STORY_OK_GREEN = QColor::fromRgbF(0.3f, 0.5f, 0.3f); // recall, confirm
inline const QColor STORY_OK_GREEN_HOVER = QColor::fromRgbF(0.4f, 0.6f, 0.4f);
inline const QColor STORY_GO_ON_BLUE = QColor::fromRgbF(0.3f, 0.4f, 0.6f);
inline const QColor STORY_GO_ON_BLUE_HOVER = QColor::fromRgbF(0.4f, 0.5f, 0.7f);
inline const QColor STORY_BACK_GREY = QColor::fromRgbF(0.3f, 0.3f, 0.3f);
inline const QColor STORY_BACK_GREY_HOVER = QColor::fromRgbF(0.4f, 0.4f, 0.4f);

// Equipment.
inline constexpr QColor GEAR_HIGHLIGHT_BLUE(140, 200, 255); // the piece to look at
inline constexpr QColor GEAR_ROW_FILL(255, 255, 255, 18);

// Mini games: box pushing, the memory cards, the rhythm dots.
inline constexpr QColor BOX_GAME_WALL(88, 88, 96);
inline constexpr QColor BOX_GAME_FLOOR(52, 52, 58);
inline constexpr QColor BOX_GAME_TARGET(60, 200, 90);
inline constexpr QColor BOX_GAME_BOX(230, 140, 40);
inline constexpr QColor BOX_GAME_BOX_ON_TARGET(60, 200, 90);
inline constexpr QColor BOX_GAME_HERO(60, 130, 235);
inline constexpr QColor CARD_FACE_UP(40, 96, 178);
inline constexpr QColor CARD_FACE_DOWN(84, 84, 92);
inline constexpr QColor RHYTHM_YELLOW(230, 200, 40);
inline constexpr QColor RHYTHM_RED(210, 60, 56);
inline constexpr QColor RHYTHM_BLUE(50, 110, 220);
inline constexpr QColor RHYTHM_GREEN(50, 170, 80);

// Settings and the tutorial.
inline constexpr QColor TUTORIAL_BLUE(44, 96, 170); // the tutorial entry and its topics
inline constexpr QColor SETTINGS_ENTRY_GREY(52, 52, 58);
inline constexpr QColor DEVELOPER_INFO_YELLOW(246, 232, 160);
inline constexpr QColor SETTINGS_POPUP_FILL(28, 26, 32);

// Supernatural merchant.
inline constexpr QColor SOUL_VIOLET(180, 150, 240); // titles, headings
inline constexpr QColor SOUL_FILL(92, 64, 150);     // its buttons

// Stroll.
inline constexpr QColor STROLL_TEXT(240, 240, 240);
inline constexpr QColor STROLL_GO_GREEN(46, 130, 74);
inline constexpr QColor STROLL_PLAIN_FILL(64, 64, 76);
inline constexpr QColor STROLL_CHOICE_FILL(116, 84, 40);

// Safe house.
inline constexpr QColor LOCKED_REWARD_RED(150, 48, 42); // a level reward not yet reached
inline constexpr QColor SAFE_HOUSE_BACK_RED(120, 40, 36);

// Idle rewards.
inline constexpr QColor IDLE_SILVER_TEXT(214, 222, 232);
inline constexpr QColor IDLE_EXP_TEXT(140, 210, 255);

// Redeem code.
inline constexpr QColor REDEEM_RESULT_TEXT(200, 230, 190);

// Mailbox.
inline constexpr QColor MAIL_WAITING_YELLOW(255, 230, 90); // attachments not yet taken
inline constexpr QColor MAIL_WAITING_FILL(122, 86, 36);
inline constexpr QColor MAIL_CLAIMED_FILL(52, 52, 56);

// World map.
inline constexpr QColor MAP_GO_YELLOW(236, 196, 60);
inline constexpr QColor MAP_CONFIRM_GREEN(52, 150, 70);
inline constexpr QColor MAP_CANCEL_GREY(96, 96, 100);
inline constexpr QColor MAP_HINT_YELLOW(255, 226, 110);

// Exploration: popups, the player panel, zone pages.
inline const QColor EXPLORE_OK_GREEN = QColor::fromRgbF(0.2f, 0.5f, 0.3f);
inline const QColor EXPLORE_CANCEL_GREY = QColor::fromRgbF(0.35f, 0.35f, 0.38f);
inline const QColor JOURNEY_BACK_GREY = QColor::fromRgbF(0.35f, 0.35f, 0.38f);
inline constexpr QColor EXPLORE_POPUP_BACK_GREY(90, 90, 96);
inline const QColor ELITE_FIGHT_RED = QColor::fromRgbF(0.6f, 0.15f, 0.12f);
inline const QColor ELITE_FLEE_GREY = QColor::fromRgbF(0.3f, 0.3f, 0.3f);
inline const QColor EXPLORE_BAR_TRACK = QColor::fromRgbF(0.12f, 0.12f, 0.14f);
inline const QColor EXPLORE_HP_RED = QColor::fromRgbF(0.8f, 0.18f, 0.18f);
inline const QColor EXPLORE_SHIELD_BLUE = QColor::fromRgbF(0.25f, 0.45f, 0.9f);
inline const QColor EXPLORE_RELIC_PURPLE = QColor::fromRgbF(0.7f, 0.4f, 0.95f); // a four-star relic
inline constexpr QColor EXPLORE_LIST_FILL(20, 20, 26, 235);
inline const QColor ZONE_PAGE_BUTTON = QColor::fromRgbF(0.22f, 0.3f, 0.42f);
inline const QColor ZONE_HOME_BUTTON = QColor::fromRgbF(0.42f, 0.24f, 0.2f);
inline const QColor ZONE_EXPLORE_BUTTON = QColor::fromRgbF(0.2f, 0.45f, 0.3f);
inline const QColor ZONE_BAR_TRACK = QColor::fromRgbF(0.15f, 0.15f, 0.18f);
inline const QColor DIFFICULTY_CURRENT = QColor::fromRgbF(1.0f, 0.75f, 0.2f);
inline const QColor DIFFICULTY_OPEN = QColor::fromRgbF(0.2f, 0.2f, 0.25f);
inline const QColor DIFFICULTY_LOCKED = QColor::fromRgbF(0.1f, 0.1f, 0.1f);

// Blacksmith.
inline constexpr QColor FORGE_FILL(150, 74, 30); // its buttons
inline constexpr QColor FORGE_ROW_FILL(44, 36, 30, 235);
inline constexpr QColor FORGE_ROW_BORDER(150, 110, 70);

// The farm of 烟花村: wood and field.
inline constexpr QColor FARM_WOOD(58, 40, 24, 235);
inline constexpr QColor FARM_WOOD_EDGE(168, 124, 70);
inline constexpr QColor FARM_FIELD(34, 46, 22, 235);
inline constexpr QColor FARM_FIELD_EDGE(110, 140, 70);
inline constexpr QColor FARM_LEAF_GREEN(70, 140, 60);
inline constexpr QColor FARM_EARTH(120, 84, 46);
inline constexpr QColor FARM_WATER_BLUE(60, 130, 190);
inline constexpr QColor FARM_HARVEST_GOLD(196, 146, 40);
inline constexpr QColor FARM_WITHER_GREY(110, 100, 86);
inline constexpr QColor FARM_QUALITY_PURPLE(190, 120, 240);

// The relic screen: upgrade detail lines, a price the player cannot pay.
inline constexpr QColor RELIC_DETAIL_GREEN(150, 235, 150);
inline constexpr QColor RELIC_SHORT_GREY(96, 96, 100);

} // namespace sy::ui::palette
