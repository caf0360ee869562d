/*
 * Settles the end of a fight in two stages. A kill, a fall or an escape press first raises a popup
 * flag; the press on that popup then runs a confirmation, which writes the bars back, updates
 * counters and services and leaves for the screen the fight came from. The battle source string
 * picks the branch at both stages. Whip mode is a detour that reopens a won fight and counts kills
 * until it is ended. Once a target screen is recorded, further presses are ignored.
 */
#include "game/battle/battle_engine.h"
#include "game/battle/battle_handoff.h"
#include "platform/log.h"

// How a fight ends and what it hands back: victory, defeat, escape, whip mode, the next
// floor, the 鸠鸠 end and the write-back.
namespace sy {

namespace {

// Counters the titles read; damage tests count nothing.
std::int64_t bump(PlayerRecord& player, const char* key) {
    // A counter not yet in the record starts from 0, so its first bump returns 1; the addition
    // saturates instead of wrapping.
    const std::int64_t now = saturating_add(get_int(player, key, 0), 1);
    player.set(key, now);
    return now;
}

// Asked both when the drop popups get their buttons and when the whip button is pressed, so the
// offer and its acceptance follow one rule.
bool whip_offered(const BattleState& s) {
    return s.monster_name() != "鸠鸠" &&
           (s._battle_source == "exploration" || s._battle_source == "damage_test");
}

constexpr CarryOver FULL_NEXT_TIME{-1.0, -1.0, -1.0, -1.0};
} // namespace

void BattleEngine::_on_monster_defeated() {
    // This branch comes before the one-victory latch: whip kills happen after the latch is set and
    // must still be counted. The target life is refilled so that the next round can begin, and no
    // reward is rolled.
    if (s_.outcome._whip_mode) {
        ++s_.outcome._whip_kill_count;
        _add_battle_message(strf("[color=gold]鞭尸第 %lld 次！[/color]", ll(s_.outcome._whip_kill_count)));
        s_._monster_hp = 0.0;
        s_._target_monster_hp = s_._monster_max_hp;
        _setup_ui();
        return;
    }
    // One victory a fight, whichever rule reports the kill: the drops are rolled once.
    if (s_.outcome._victory_reached) return;
    s_.outcome._victory_reached = true;
    s_._battle_active = false;
    _add_battle_message("[color=gold]宵小狂徒，竟敢班门弄斧！[/color]");
    const std::string& source = s_._battle_source;
    if (source == "damage_test") {
        s_.popups._show_no_drop_popup = true;
    } else if (source == "exploration") {
        // The drops have to be rolled before the list is looked at, as the list decides which of
        // the two popups is raised.
        _process_drop_rewards();
        if (s_.outcome._drop_reward_items.empty())
            s_.popups._show_no_drop_popup = true;
        else
            s_.popups._show_drop_reward_popup = true;
    } else if (source == "floor") {
        // The record still holds the floor just cleared; it is raised in _on_floor_next, once the
        // player chooses to go on.
        const std::int64_t floor = get_int(player(), "battle_floor", 1);
        _svc.log.info(strf("[Battle] 战斗胜利! _battle_source=floor, floor_level=%lld", ll(floor)));
        _svc.abyss.complete_floor(floor);
        s_.popups._show_floor_next_popup = true;
    } else {
        // Sources without a branch of their own, bounties among them, get the plain victory popup.
        s_.popups._show_victory_popup = true;
    }
    _setup_ui();
}

// Turns false for good within a fight once the end has been triggered, so it can be asked after
// any blow.
bool BattleEngine::_can_trigger_pigeon_end() const {
    return s_.monster_name() == "鸠鸠" && !s_.monster_ai._pigeon_end_triggered;
}

// No victory is recorded here. The fight stands still until the popup is confirmed, and that press
// goes through _on_monster_defeated, where drops and popups are settled.
void BattleEngine::_trigger_pigeon_end() {
    s_.monster_ai._pigeon_end_triggered = true;
    // A parry still pending ends unresolved and a waiting sequence step never resumes.
    _cancel_pending_parry();
    _abandon_parry_sequences();
    s_._battle_active = false;
    s_.popups._show_pigeon_end_popup = true;
    _setup_ui();
}

void BattleEngine::_on_player_defeated() {
    RelicEffect* relic = relic_effect();
    // The relic is asked twice, in this order: whether it takes over a blow as large as the whole
    // maximum life, then whether its dragon body can save the hero. A relic that gives no answer
    // counts as a no.
    if (relic && relic->check_fatal_damage(*this, saturate_to_int(s_._player_max_hp)).value_or(false)) return;
    if (relic && relic->can_trigger_dragon_body().value_or(false)) {
        relic->trigger_dragon_body_save(*this);
        // Current and target life move together here; setting the target alone would leave the
        // current value at what it was before the save.
        s_._player_hp = s_._target_player_hp = 1.0;
        return;
    }
    // The write-back stores the current life, not the target, so it has to be zeroed as well for a
    // defeat to carry 0.
    s_._player_hp = s_._target_player_hp = 0.0;
    // The first fall against 鸠鸠 is its end, never a defeat.
    if (_can_trigger_pigeon_end()) {
        _trigger_pigeon_end();
        return;
    }
    s_._battle_active = false;
    s_.popups._show_defeat_popup = true;
    _add_battle_message("[color=red]你被击败了！[/color]");
    _setup_ui();
}

// ---- escape -----------------------------------------------------------------------------

void BattleEngine::_on_escape_pressed() {
    // Floor fights have no escape button, and a torn-down view shows none.
    if (s_._battle_source == "floor" || !s_._ui_created || !s_._battle_active) return;
    if (s_.player_stunned_now()) {
        _add_battle_message("[color=red]你被眩晕了，无法逃跑！[/color]");
        return;
    }
    // This only asks the question: nothing is written back or counted until the popup is
    // confirmed.
    s_.popups._show_escape_popup = true;
    _setup_ui();
}

void BattleEngine::_on_escape_battle() {
    // Without a monster nothing was set up, so the carry-over keeps what the screen wrote.
    if (!s_.outcome._setup_failed) _save_battle_state();
    // The training keys are reset whatever the source, while the victory and defeat confirmations
    // do so just for damage tests.
    reset_training_keys(player());
    leave_for(source_screen(s_._battle_source));
}

void BattleEngine::leave_for(const std::string& screen) {
    // Recorded before the event goes out; a non-empty value is what makes _on_popup_button drop
    // later presses.
    s_.outcome._leaving_to = screen;
    emit(SceneChangeEvent{screen, true});
}

// ---- write-back -------------------------------------------------------------------------

void BattleEngine::_save_battle_state() {
    // A source without a prefix has no carry-over entry, so nothing is written for it.
    const std::string_view prefix = carry_over_prefix(s_._battle_source);
    if (prefix.empty()) return;
    // The bars as they stood when the fight stopped; the barrier is never carried.
    const CarryOver v{s_._player_hp, s_._player_max_hp, s_._player_shield, s_._player_max_shield};
    write_carry_over(player(), prefix, v);
    const char* what = prefix == "floor" ? "层级" : prefix == "bounty" ? "悬赏" : "探索";
    _svc.log.info(strf("保存%s战斗状态 - HP: %.0f/%.0f, Shield: %.0f/%.0f", what, v.hp, v.max_hp, v.shield,
                       v.max_shield));
}

// ---- confirmations ----------------------------------------------------------------------

void BattleEngine::_on_victory_confirm() {
    _save_battle_state();
    const std::string& source = s_._battle_source;
    if (source != "damage_test") {
        if (s_._monster && s_._monster->type == "boss")
            _svc.log.info(strf("击败boss计数更新: %lld", ll(bump(player(), "elite_bosses_defeated"))));
        // The title check follows the counter, so a title that reads the boss count sees this kill
        // included.
        _svc.hero.check_title_unlock_conditions();
    }
    if (source == "damage_test")
        reset_training_keys(player());
    else if (source == "bounty")
        _svc.bounty.set_bounty_defeated(get_text(player(), "bounty_type", ""));
    leave_for(source_screen(source));
}

void BattleEngine::_on_defeat_confirm() {
    // The save has to come first: for bounties and floors the later write_carry_over replaces the
    // bars of the lost fight under the same prefix. Swapped, the beaten hero's life would
    // overwrite it.
    _save_battle_state();
    const std::string& source = s_._battle_source;
    if (source != "damage_test") {
        _svc.log.info(strf("战败计数更新: %lld", ll(bump(player(), "total_defeats"))));
        _svc.hero.check_title_unlock_conditions();
    }
    if (source == "damage_test") {
        reset_training_keys(player());
    } else if (source == "bounty") {
        _svc.bounty.set_bounty_failed(get_text(player(), "bounty_type", ""));
        write_carry_over(player(), "bounty", FULL_NEXT_TIME);
    } else if (source == "floor") {
        write_carry_over(player(), "floor", FULL_NEXT_TIME);
    } else {
        // The remaining sources have just the exploration life set to 0; the other exploration
        // values stay as the save left them.
        player().set("exploration_battle_hp", 0);
    }
    leave_for(source_screen(source));
}

// Counts the escape and then leaves through _on_escape_battle, which does the write-back. Damage
// tests skip the count and the title check.
void BattleEngine::_on_confirm_escape() {
    if (s_._battle_source != "damage_test") {
        _svc.log.info(strf("逃跑计数更新: %lld", ll(bump(player(), "total_escapes"))));
        _svc.hero.check_title_unlock_conditions();
    }
    _on_escape_battle();
}

void BattleEngine::_on_floor_next(bool next) {
    s_.popups._show_floor_next_popup = false;
    _save_battle_state();
    // Going on keeps the bars just saved, so wounds follow the hero to the next floor, and floor 7
    // becomes 8 in the record. Leaving replaces the saved bars and keeps the floor number.
    if (next) {
        // The abyss screen decides what the next floor holds, past the last one too.
        player().set("battle_floor", saturating_add(get_int(player(), "battle_floor", 1), 1));
        _svc.hero.check_title_unlock_conditions();
    } else {
        write_carry_over(player(), "floor", FULL_NEXT_TIME);
    }
    leave_for("abyss");
}

// ---- whip mode --------------------------------------------------------------------------

void BattleEngine::_on_confirm_whip() {
    PopupFlags& f = s_.popups;
    f._show_whip_confirm_popup = false;
    f._show_drop_reward_popup = false;
    f._show_no_drop_popup = false;
    OutcomeState& o = s_.outcome;
    // With the mode set, _on_monster_defeated counts kills instead of awarding a victory. The
    // victory latch stays set from the real win, so the drops cannot be rolled a second time.
    o._whip_mode = true;
    o._whip_kill_count = 0;
    o._whip_total_damage = 0;
    s_._monster_hp = 0.0;
    s_._target_monster_hp = s_._monster_max_hp;
    // The win had stopped the fight, so it must be started again for blows to land.
    s_._battle_active = true;
    // The view is built anew at once; the escape button now ends the whip mode.
    s_._ui_created = false;
    _setup_ui();
}

void BattleEngine::_on_end_whip_pressed() {
    if (!s_.outcome._whip_mode || !s_._ui_created) return;
    s_.popups._show_whip_end_confirm_popup = true;
    _setup_ui();
}

// ---- the popups' buttons ----------------------------------------------------------------

void BattleEngine::_on_popup_button(PopupButton button) {
    // Once the fade back has begun the screen takes no more presses.
    if (!s_.outcome._leaving_to.empty()) return;
    PopupFlags& f = s_.popups;
    // Each button answers only while its popup is the one drawn, so a second press or a
    // press on a popup now covered does nothing.
    const bool drops_on_top =
        (f._show_drop_reward_popup || f._show_no_drop_popup) && !f._show_whip_confirm_popup;
    switch (button) {
    case PopupButton::ConfirmEscape:
        if (f._show_escape_popup) _on_confirm_escape();
        break;
    case PopupButton::CancelEscape:
        if (!f._show_escape_popup) break;
        f._show_escape_popup = false;
        // Clearing the mark before _setup_ui has the view built anew, as on entering whip mode.
        s_._ui_created = false;
        _setup_ui();
        break;
    case PopupButton::VictoryConfirm:
        if (f._show_victory_popup) _on_victory_confirm();
        break;
    case PopupButton::DefeatConfirm:
        if (f._show_defeat_popup) _on_defeat_confirm();
        break;
    case PopupButton::PigeonEndConfirm:
        if (!f._show_pigeon_end_popup) break;
        // The end is settled exactly like a kill.
        f._show_pigeon_end_popup = false;
        // The pigeon flag is lowered before this call because settling the kill raises a popup of
        // its own.
        _on_monster_defeated();
        break;
    case PopupButton::FloorNextConfirm:
    case PopupButton::FloorNextExit:
        if (f._show_floor_next_popup) _on_floor_next(button == PopupButton::FloorNextConfirm);
        break;
    case PopupButton::WhipBody:
        // The whip rule is tested again on the press, not just when the button was drawn.
        if (!drops_on_top || !whip_offered(s_)) break;
        f._show_whip_confirm_popup = true;
        _setup_ui();
        break;
    case PopupButton::CancelWhip:
        // The popup that offered the whip mode is still raised beneath and shows again.
        if (!f._show_whip_confirm_popup) break;
        f._show_whip_confirm_popup = false;
        _setup_ui();
        break;
    case PopupButton::ConfirmWhip:
        if (f._show_whip_confirm_popup) _on_confirm_whip();
        break;
    case PopupButton::WhipEndConfirm:
        if (!f._show_whip_end_confirm_popup) break;
        f._show_whip_end_confirm_popup = false;
        // The victory popup is raised directly instead of through _on_monster_defeated, which
        // would find the victory latch already set and return without raising anything.
        s_.outcome._whip_mode = false;
        f._show_victory_popup = true;
        _setup_ui();
        break;
    case PopupButton::WhipEndCancel: // the whip end has no way back into the fight
        break;
    case PopupButton::DropsConfirm:
    case PopupButton::NoDropConfirm:
        if (drops_on_top) _on_drop_reward_confirm();
        break;
    }
}

// ---- what the popups say ----------------------------------------------------------------

void BattleEngine::_describe_popup(BattleSnapshot& snap) const {
    // Fills the texts and buttons for the popup already chosen in the snapshot. For BuffDetail and
    // None the title, lines and buttons are left as they were.
    const BattleState& s = s_;
    const std::string name = s._monster ? s._monster->name : "敌人";
    auto set = [&snap](std::string title, std::vector<std::string> lines,
                       std::vector<PopupButtonView> buttons) {
        snap.popup_title = std::move(title);
        snap.popup_lines = std::move(lines);
        snap.popup_buttons = std::move(buttons);
    };
    using B = PopupButton;
    using F = PopupButtonFace;
    // The drop popups offer 鞭尸 beside "确定" when the whip mode is open to this fight.
    std::vector<PopupButtonView> drop_buttons;
    if (snap.popup == BattlePopup::DropReward || snap.popup == BattlePopup::NoDrop) {
        const B close = snap.popup == BattlePopup::DropReward ? B::DropsConfirm : B::NoDropConfirm;
        drop_buttons.push_back({"确定", close, F::Confirm});
        if (whip_offered(s)) drop_buttons.push_back({"鞭尸", B::WhipBody, F::Whip});
    }
    // The number is read before _on_floor_next raises it: with 7 in the record the popup names
    // floor 7 as cleared and floor 8 as next.
    const std::int64_t floor = get_int(player(), "battle_floor", 1);
    switch (snap.popup) {
    case BattlePopup::Escape:
        set("【确认逃跑】", {"确定要逃跑吗？", "逃跑后将失去当前战斗进度"},
            {{"确认逃跑", B::ConfirmEscape, F::Confirm}, {"继续战斗", B::CancelEscape, F::Cancel}});
        break;
    case BattlePopup::Victory: {
        std::vector<std::string> lines{"击败了 " + name};
        // A damage test first ends in the no-drop popup; it gets here when whip mode is ended,
        // which raises the victory popup for it too.
        if (s._battle_source == "damage_test") lines.insert(lines.end(), {"", "伤害测试不会获得任何奖励"});
        set("【战斗胜利】", std::move(lines), {{"确认", B::VictoryConfirm, F::Confirm}});
        break;
    }
    case BattlePopup::Defeat:
        set("【战斗失败】", {"你被 " + name + " 击败了"}, {{"确认", B::DefeatConfirm, F::Confirm}});
        break;
    case BattlePopup::PigeonEnd:
        set("【鸠鸠收工】",
            {"鸠鸠把篮球往翅下一夹：“练习时长到了，今天就陪你练到这儿！”",
             "它扑棱着翅膀跃上屋檐，只留下几根灰羽。"},
            {{"确定", B::PigeonEndConfirm, F::Confirm}});
        break;
    case BattlePopup::FloorNext:
        set(strf("【通关第%lld层！】", ll(floor)), {strf("下一层：%lld层", ll(saturating_add(floor, 1)))},
            {{"确定", B::FloorNextConfirm, F::Confirm}, {"退出", B::FloorNextExit, F::Exit}});
        break;
    case BattlePopup::WhipConfirm:
        set("【鞭尸确认】", {"确定要鞭尸吗？"},
            {{"取消", B::CancelWhip, F::Cancel}, {"确定", B::ConfirmWhip, F::Confirm}});
        break;
    case BattlePopup::WhipEndConfirm:
        set("【鞭尸结束】",
            {strf("鞭尸次数: %lld", ll(s.outcome._whip_kill_count)),
             strf("鞭尸总伤害: %lld", ll(s.outcome._whip_total_damage)), "解气了？"},
            {{"确定", B::WhipEndConfirm, F::Confirm}});
        break;
    case BattlePopup::DropReward: {
        std::vector<std::string> lines;
        // Entries that are plain strings are shown as they are; other JSON values go through
        // to_text.
        for (const json& item : s.outcome._drop_reward_items)
            lines.push_back("获得 " + (item.is_string() ? item.get<std::string>() : to_text(item)));
        set("【获得奖励】", std::move(lines), std::move(drop_buttons));
        break;
    }
    case BattlePopup::NoDrop:
        set("【战斗结束】", {"怪物没掉落任何物品"}, std::move(drop_buttons));
        break;
    case BattlePopup::BuffDetail:
    case BattlePopup::None:
        break;
    }
    snap.leaving_to = s.outcome._leaving_to;
}

} // namespace sy
