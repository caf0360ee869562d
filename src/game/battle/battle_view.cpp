/*
 * Decides whether the fight shows its main view or a popup, and copies the engine's state into a
 * plain snapshot for a screen to draw. Both parts choose the popup through the same ordered test
 * of the flags, so the view is down exactly when a popup from that list is in force at set-up.
 * Raising such a flag tears the view down once, and the first set-up after the flags clear builds
 * it again. The snapshot is filled from a const engine and holds finished texts, positions and
 * button states, so a screen needs no rules of its own.
 */
#include <algorithm>
#include <cmath>

#include "game/battle/battle_engine.h"
#include "game/battle/battle_time.h"
#include "platform/log.h"

namespace sy {

namespace {
// The dispatcher's order: the first raised flag is the popup drawn.
BattlePopup dispatcher_popup(const PopupFlags& f) {
    // When several flags are up the earlier test wins: with both the escape and the buff detail
    // flags raised, BuffDetail is returned. The attribute and relic detail flags are not tested,
    // so opening those leaves the view standing.
    if (f._show_buff_detail_popup) return BattlePopup::BuffDetail;
    if (f._show_pigeon_end_popup) return BattlePopup::PigeonEnd;
    if (f._show_whip_confirm_popup) return BattlePopup::WhipConfirm;
    if (f._show_whip_end_confirm_popup) return BattlePopup::WhipEndConfirm;
    if (f._show_drop_reward_popup) return BattlePopup::DropReward;
    if (f._show_no_drop_popup) return BattlePopup::NoDrop;
    if (f._show_floor_next_popup) return BattlePopup::FloorNext;
    if (f._show_escape_popup) return BattlePopup::Escape;
    if (f._show_victory_popup) return BattlePopup::Victory;
    if (f._show_defeat_popup) return BattlePopup::Defeat;
    return BattlePopup::None;
}

// A maximum of 0 gives the fixed text "0/0" whatever is shown. Otherwise both numbers are rounded
// to whole ones, so 0.4 of 500 reads "0/500" while something is still left.
BarView bar(bool present, double shown, double max, const char* label) {
    BarView b;
    b.present = present;
    b.shown = shown;
    b.max = max;
    b.text = max > 0.0 ? strf("%s: %.0f/%.0f", label, shown, max) : strf("%s: 0/0", label);
    return b;
}

// Seconds are floored, not rounded: 75.9 gives 75, then 75 / 60 = 1 and 75 % 60 = 15, so "01:15".
// A negative time reads "00:00", and minutes run on past 59 because there is no hour field.
std::string clock_text(double t) {
    const auto whole = static_cast<long long>(std::max(0.0, std::floor(t)));
    return strf("%02lld:%02lld", whole / 60, whole % 60);
}
} // namespace

// Clamped only from below: -5 of 500 gives 0, but 600 of 500 gives 1.2, so a caller cannot count
// on a share of at most 1.
double BarView::fill() const { return max > 0.0 ? std::max(0.0, shown / max) : 0.0; }

// Safe to call repeatedly: _ui_created records which side of the switch the view is on, so the
// teardown and the build each run only on a change, while a standing view just gets _update_ui.
void BattleEngine::_setup_ui() {
    if (dispatcher_popup(s_.popups) != BattlePopup::None) {
        // Drawing a popup alone tears the view down; only the first drawing does the rules'
        // side of it.
        if (s_._ui_created) _clear_children_except_bg();
        // Clearing the flag is what makes the next popup-free call build the view again.
        s_._ui_created = false;
        return;
    }
    if (!s_._ui_created) {
        _create_ui_once();
        s_._ui_created = true;
    }
    _update_ui();
}

// Besides the drawing, this ends what hung on the view: the pending parry, running parry sequences
// and skill presses. The three overlay flags go down too, so no overlay comes back by itself when
// the view is rebuilt.
void BattleEngine::_clear_children_except_bg() {
    emit(ViewTornDownEvent{});
    _log.tear_down();
    _cancel_pending_parry();
    _abandon_parry_sequences();
    _drop_skill_presses();
    s_.popups._show_player_attr_popup = false;
    s_.popups._show_monster_attr_popup = false;
    s_.popups._show_relic_detail_popup_flag = false;
}

// Runs once per build, not once per fight: every popup that tore the view down leads here again,
// and so to another _init_relic_effect.
void BattleEngine::_create_ui_once() {
    _log._create_battle_messages_ui();
    emit(ViewBuiltEvent{});
    _init_relic_effect();
}

// Goes by the maxima, not the current values, so a shield beaten down to 0 keeps its row. With
// both a shield and a barrier the height is 80 + 22 + 22 = 124.
int BattleEngine::_get_player_panel_height() const {
    return 80 + (s_._player_max_shield > 0.0 ? 22 : 0) + (s_._player_max_barrier > 0.0 ? 22 : 0);
}

int BattleEngine::_get_monster_panel_height() const { return 80 + (s_._monster_max_shield > 0.0 ? 22 : 0); }

// Works down from the panels and up from the screen's foot. At a panel height of 80 the log starts
// at 140 + 80 + 10 = 230; the skill row is at 960 - 175 = 785, the log ends at 740, the relic slot
// spans 655 to 705 and the parry buttons start at 740 - 180 = 560. A taller panel moves only the
// log's top: 124 puts it at 274.
BattleLayout BattleEngine::layout() const {
    BattleLayout l;
    l.player_panel_height = _get_player_panel_height();
    l.monster_panel_height = _get_monster_panel_height();
    l.panel_height = std::max(l.player_panel_height, l.monster_panel_height);
    l.log_top = 140 + l.panel_height + 10;
    l.skill_row_top = BASE_HEIGHT - 175;
    l.log_bottom = l.skill_row_top - 45;
    l.relic_slot_bottom = l.log_bottom - 35;
    l.relic_slot_top = l.relic_slot_bottom - 50;
    l.parry_top = l.log_bottom - l.parry_size;
    return l;
}

// Each overlay has its own flag, so opening one does not close another. None of them stops the
// clock, but PopupFlags::any() counts them.
void BattleEngine::set_overlay(Overlay overlay, bool open) {
    PopupFlags& f = s_.popups;
    switch (overlay) {
    case Overlay::PlayerAttributes:
        f._show_player_attr_popup = open;
        break;
    case Overlay::MonsterAttributes:
        f._show_monster_attr_popup = open;
        break;
    case Overlay::RelicDetail:
        f._show_relic_detail_popup_flag = open;
        break;
    }
}

BattleSnapshot BattleEngine::snapshot() const {
    const BattleState& s = s_;
    BattleSnapshot snap;
    snap.popup = dispatcher_popup(s.popups);
    snap.view_built = s._ui_created;
    snap.battle_active = s._battle_active;
    snap.battle_source = s._battle_source;
    snap.clock_text = clock_text(s._battle_timer);

    const std::string& name = s.monster_name();
    // The monster entry's own text is used only if it is a string; a missing key or another type
    // falls back to the generated sentence.
    const auto env = s._monster_data.find("env_desc");
    if (env != s._monster_data.end() && env->is_string())
        snap.env_desc = env->get<std::string>();
    else
        snap.env_desc = strf("你踏入了荒野，与%s不期而遇...", s._monster ? name.c_str() : "敌人");
    snap.player_name = get_text(player(), "nickname", "打手");
    snap.monster_name = s._monster ? name : "???";

    snap.player_hp = bar(true, s._player_hp, s._player_max_hp, "生命");
    snap.player_shield = bar(s._player_max_shield > 0.0, s._player_shield, s._player_max_shield, "护盾");
    snap.player_barrier = bar(s._player_max_barrier > 0.0, s._player_barrier, s._player_max_barrier, "屏障");
    snap.monster_hp = bar(true, s._monster_hp, s._monster_max_hp, "生命");
    snap.monster_shield = bar(s._monster_max_shield > 0.0, s._monster_shield, s._monster_max_shield, "护盾");
    snap.layout = layout();

    const bool stunned = s.player_stunned_now();
    const std::vector<std::string> names = skill_names();
    static const char* const KEYS[] = {"skill1", "skill2", "skill3", "normal_attack"};
    // Reach is tested before the skill's own state, so an out-of-reach button is grey and disabled
    // even while cooling. A skill refused within reach turns dark red but stays enabled.
    for (std::size_t i = 0; i < 4; ++i) {
        SkillButtonView b;
        b.key = KEYS[i];
        b.text = i < names.size() ? names[i] : "";
        b.stun_mark = stunned;
        if (!s.in_reach()) {
            b.face = SkillFace::Grey;
            b.enabled = false;
        } else if (!_can_use_skill(b.key)) {
            b.face = SkillFace::DarkRed;
            b.enabled = true;
            const auto cd = s.skills._skill_cooldowns.find(b.key);
            // Time left is the cooldown less the time since last use: 8 s, used at 10.0 and read
            // at 12.5, leaves 5.5. A skill with no entry counts as 0 and keeps its plain name.
            const double left = cd == s.skills._skill_cooldowns.end()
                                    ? 0.0
                                    : cd->second.cooldown - (s._battle_timer - cd->second.last_used);
            // Refused only by a stun: the stroke over the button says why.
            if (left > battle_time::SLACK) b.text = strf("%s\n(%.1fs)", b.text.c_str(), left);
        } else {
            b.face = SkillFace::Ready;
            b.enabled = true;
        }
        snap.skills.push_back(std::move(b));
    }
    snap.skills_hidden = s.skills._skill_buttons_hidden;
    snap.escape_shown = s._battle_source != "floor";
    snap.escape_text = s.outcome._whip_mode ? "结束鞭尸" : "逃跑";
    snap.escape_stun_mark = snap.escape_shown && stunned;
    snap.attract_shown = s._show_attract_button;

    auto slot_text = [this](const char* slot) { return equipped_first(slot); };
    snap.equip_main = "主武器: " + slot_text("主武器");
    snap.equip_shield = "护盾: " + slot_text("护盾");
    snap.equip_clothing = "服饰: " + slot_text("服饰");
    const std::string relic = _svc.relics.get_equipped_relic();
    snap.relic_line =
        relic.empty() ? "残响: 无" : "残响: " + get_text(_svc.relics.get_relic_by_id(relic), "name", "未知");

    // The resource line.
    const std::string prof = profession();
    const SkillState& k = s.skills;
    // This branch is taken even at 0 stacks, which leaves the line blank instead of falling
    // through to the general resource. Once the armour's durability is 0 the later branches
    // decide.
    if (prof == "特辖军" && player_level() >= 30 && equipped_first("服饰") == "铁血禁卫铠" &&
        equipment_durability("铁血禁卫铠", 500) > 0) {
        if (s._blood_rage_stacks > 0)
            snap.resource_line = strf("血怒: %lld层", static_cast<long long>(s._blood_rage_stacks));
    } else if (k._special_resource_name.empty() || !(k._special_resource_max > 0.0)) {
    } else if (prof == "特辖军") {
        // Fractions are cut off here, so 7.9 of 100 reads "7/100"; the last branch keeps one
        // decimal and also shows a resource at 0.
        if (k._special_resource_current > 0.0)
            snap.resource_line = strf("血怒: %lld/%lld", static_cast<long long>(k._special_resource_current),
                                      static_cast<long long>(k._special_resource_max));
    } else {
        snap.resource_line = strf("%s: %.1f/%.1f", k._special_resource_name.c_str(),
                                  k._special_resource_current, k._special_resource_max);
    }

    // Two rows always exist, blank until filled. The dead are skipped without using up a row, so
    // if the first of three summons is dead, the other two are numbered 1 and 2.
    snap.summons.resize(2);
    std::size_t row = 0;
    for (const Summon& g : s.monster_ai._summons) {
        if (!(g.hp > 0.0) || row >= 2) continue;
        SummonRowView& v = snap.summons[row];
        v.name = strf("%s %zu", g.name.empty() ? "鬼魂" : g.name.c_str(), row + 1);
        v.hp = strf("生命: %.0f/%.0f", g.hp, g.max_hp);
        if (g.shield > 0.0) v.shield = strf("护盾: %.0f", g.shield);
        ++row;
    }

    snap.player_buffs = player_buff_entries(s);
    snap.monster_buffs = monster_buff_entries(s);
    snap.buff_help_open = s.popups._show_buff_detail_popup;
    snap.buff_detail = s._current_buff_detail;
    snap.player_attr_open = s.popups._show_player_attr_popup;
    snap.monster_attr_open = s.popups._show_monster_attr_popup;
    snap.relic_detail_open = s.popups._show_relic_detail_popup_flag;

    // The lines are copied, so the snapshot stays as it was when the log moves on.
    snap.log_lines.assign(_log.lines().begin(), _log.lines().end());
    snap.log_serial = _log.serial();
    snap.shake_x = _shake_x;
    snap.shake_y = _shake_y;
    _describe_popup(snap);
    if (_current_relic_effect) snap.relic_view = _current_relic_effect->get_ui_elements();
    snap.sub_weapons = sub_weapon_panel();
    snap.parry = parry_view();
    return snap;
}

} // namespace sy
