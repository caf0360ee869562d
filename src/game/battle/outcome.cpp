#include "game/battle/battle_engine.h"
#include "game/battle/battle_handoff.h"
#include "platform/log.h"

// How a fight ends and what it hands back: victory, defeat, escape, whip mode, the next
// floor, the 鸠鸠 end and the write-back.
namespace sy {

void BattleEngine::_on_monster_defeated() {
    if (s_.outcome._whip_mode) {
        ++s_.outcome._whip_kill_count;
        _add_battle_message(strf("[color=gold]鞭尸第 %lld 次！[/color]",
                                 static_cast<long long>(s_.outcome._whip_kill_count)));
        s_._monster_hp = 0.0;
        s_._target_monster_hp = s_._monster_max_hp;
        _setup_ui();
        return;
    }
    s_._battle_active = false;
    _add_battle_message("[color=gold]宵小狂徒，竟敢班门弄斧！[/color]");
    const std::string& source = s_._battle_source;
    if (source == "damage_test") {
        s_.popups._show_no_drop_popup = true;
    } else if (source == "exploration") {
        _process_drop_rewards();
        if (s_.outcome._drop_reward_items.empty())
            s_.popups._show_no_drop_popup = true;
        else
            s_.popups._show_drop_reward_popup = true;
    } else if (source == "floor") {
        const std::int64_t floor = get_int(player(), "battle_floor", 1);
        svc_.log.info(
            strf("[Battle] 战斗胜利! _battle_source=floor, floor_level=%lld", static_cast<long long>(floor)));
        svc_.abyss.complete_floor(floor);
        s_.popups._show_floor_next_popup = true;
    } else {
        s_.popups._show_victory_popup = true;
    }
    _setup_ui();
}

void BattleEngine::_on_player_defeated() {
    RelicEffectBase* relic = relic_effect();
    if (relic && relic->check_fatal_damage(*this, saturate_to_int(s_._player_max_hp)).value_or(false)) return;
    if (relic && relic->can_trigger_dragon_body().value_or(false)) {
        relic->trigger_dragon_body_save(*this);
        s_._player_hp = s_._target_player_hp = 1.0;
        return;
    }
    s_._player_hp = s_._target_player_hp = 0.0;
    // The 鸠鸠 end goes here.
    s_._battle_active = false;
    s_.popups._show_defeat_popup = true;
    _add_battle_message("[color=red]你被击败了！[/color]");
    _setup_ui();
}

void BattleEngine::_on_escape_pressed() {
    if (s_.player_stunned_now()) {
        _add_battle_message("[color=red]你被眩晕了，无法逃跑！[/color]");
        return;
    }
    s_.popups._show_escape_popup = true;
    _setup_ui();
}

void BattleEngine::_on_end_whip_pressed() {}

void BattleEngine::_on_escape_battle() {
    // Without a monster nothing was set up, so the carry-over keeps what the screen wrote.
    if (!s_.outcome._setup_failed) _save_battle_state();
    reset_training_keys(player());
    emit(SceneChangeEvent{source_screen(s_._battle_source), true});
}

void BattleEngine::_save_battle_state() {}

void BattleEngine::_on_popup_button(PopupButton button) {
    switch (button) {
    case PopupButton::CancelEscape:
        s_.popups._show_escape_popup = false;
        _setup_ui();
        break;
    case PopupButton::DropsConfirm:
    case PopupButton::NoDropConfirm:
        _on_drop_reward_confirm();
        break;
    default:
        break;
    }
}

void BattleEngine::_describe_popup(BattleSnapshot&) const {}

} // namespace sy
