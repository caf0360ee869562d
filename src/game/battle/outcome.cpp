#include "game/battle/battle_engine.h"
#include "game/battle/battle_handoff.h"

// How a fight ends and what it hands back: victory, defeat, escape, whip mode, the next
// floor, the 鸠鸠 end and the write-back.
namespace sy {

void BattleEngine::_on_monster_defeated() {
    // Whip kills, the drops and each source's popup go here.
    s_._battle_active = false;
    _add_battle_message("[color=gold]宵小狂徒，竟敢班门弄斧！[/color]");
    s_.popups._show_victory_popup = true;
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
    default:
        break;
    }
}

void BattleEngine::_describe_popup(BattleSnapshot&) const {}

} // namespace sy
