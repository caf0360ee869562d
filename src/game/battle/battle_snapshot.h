#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/battle/battle_buffs.h"
#include "game/battle/battle_input.h"
#include "game/battle/battle_state.h"
#include "platform/json.h"

namespace sy {

// The ten popups the dispatcher draws, in its order; None while the battle view stands.
enum class BattlePopup {
    None,
    BuffDetail,
    PigeonEnd,
    WhipConfirm,
    WhipEndConfirm,
    DropReward,
    NoDrop,
    FloorNext,
    Escape,
    Victory,
    Defeat,
};

struct BarView {
    bool present = false; // the bar exists in the view
    double shown = 0.0;
    double max = 0.0;
    std::string text; // "生命: 120/500"
    // Fill as a share of the bar (0 when the maximum is not above 0).
    double fill() const;
};

enum class SkillFace { Grey, DarkRed, Ready };

struct SkillButtonView {
    std::string key; // "skill1", "skill2", "skill3", "normal_attack"
    std::string text;
    SkillFace face = SkillFace::Grey;
    bool enabled = false;
    bool stun_mark = false;
};

struct SummonRowView {
    std::string name, hp, shield; // blank when the row has no living summon
};

// The layout numbers the relic effects and the parry buttons place themselves by.
struct BattleLayout {
    int player_panel_height = 80;
    int monster_panel_height = 80;
    int panel_height = 80; // the larger one, both panels take it
    int log_top = 230;
    int log_bottom = 740;
    int skill_row_top = 785;
    // The relic effect's main button: 50 high, its bottom 35 above the log's bottom.
    int relic_slot_top = 655;
    int relic_slot_bottom = 705;
    // The parry buttons (180 square) stand on the log's bottom.
    int parry_top = 560;
    int parry_right_x = 340;
    int parry_left_x = 20;
    int parry_size = 180;
};

// A button of the popup in force, left to right; its face gives its colour.
enum class PopupButtonFace { Confirm, Cancel, Whip, Exit };
struct PopupButtonView {
    std::string text;
    PopupButton button;
    PopupButtonFace face = PopupButtonFace::Confirm;
};

// The sub-weapon area: the toggle and, while open, one row per worn sub-weapon.
struct SubWeaponRowView {
    std::size_t slot = 0; // 0..2; the row stands 325 + 36 x slot below the log area's top
    std::string name;
    std::string label;         // "柳叶飞刀袋 (15/15)"
    std::string cooldown_text; // "3.5s" while cooling, else empty
    bool enabled = false;      // stock left and no cooldown
    bool stun_stroke = false;  // the hero is stunned
};
struct SubWeaponPanelView {
    std::string toggle_text; // "副武器 [折叠]" while folded, "副武器 [展开]" while open
    bool expanded = false;
    std::vector<SubWeaponRowView> rows;
};

// The two parry buttons (180 x 180, tops at y 560) and the pending parry.
struct ParryButtonView {
    bool shown = false;
    int x = 340, y = 560;
    std::string text = "振刀";
};
struct ParryView {
    ParryPhase phase = ParryPhase::Idle;
    ParryButtonView right;           // _parry_button; stands on the left for 鸠鸠's odd steps
    ParryButtonView left{false, 20}; // _parry_button2, dual mode only
    bool dual = false;
    bool desperate = false;
    double window_left = 0.0; // battle seconds until an open window closes
};

// Everything a screen draws of a fight at one moment.
struct BattleSnapshot {
    BattlePopup popup = BattlePopup::None;
    bool view_built = false;
    bool battle_active = false;
    std::string battle_source;

    std::string clock_text; // "01:15"
    std::string env_desc;
    std::string player_name, monster_name;
    BarView player_hp, player_shield, player_barrier, monster_hp, monster_shield;
    BattleLayout layout;

    std::vector<SkillButtonView> skills;
    bool skills_hidden = false; // a relic mode has put its own buttons in the skill row's place
    bool escape_shown = false;
    std::string escape_text; // "逃跑", or "结束鞭尸" in whip mode
    bool escape_stun_mark = false;
    bool attract_shown = false;
    std::string equip_main, equip_shield, equip_clothing, relic_line;
    std::string resource_line;
    std::vector<SummonRowView> summons; // two rows

    std::vector<BuffEntry> player_buffs, monster_buffs;
    BuffDetail buff_detail; // while popup == BuffDetail (or drawn over the view)
    bool buff_help_open = false;
    bool player_attr_open = false, monster_attr_open = false, relic_detail_open = false;

    // The shown log, oldest first, as logged; log_serial counts every line ever shown,
    // so a screen can tell which are new.
    std::vector<std::string> log_lines;
    std::uint64_t log_serial = 0;

    int shake_x = 0, shake_y = 0; // the whole view's offset this frame

    // Texts of the popup in force (its title and lines), filled by the rule that owns it.
    std::string popup_title;
    std::vector<std::string> popup_lines;
    std::vector<PopupButtonView> popup_buttons;
    // Set once an end is confirmed: the screen fades back to this one ("exploration",
    // "abyss", "bounty", "still_water_mind") and takes no more presses.
    std::string leaving_to;
    // The relic effect's own view model (its get_ui_elements), empty without an effect.
    json relic_view = json::object();

    SubWeaponPanelView sub_weapons;
    ParryView parry;
};

} // namespace sy
