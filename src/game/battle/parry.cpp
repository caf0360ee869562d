#include "game/battle/battle_engine.h"

// The parry: cues (real time), windows (battle time), presses, rewards and the three boss
// sequences, whose real-time continuations check _parry_run_number.
namespace sy {

void BattleEngine::_cancel_pending_parry() {
    ParryState& p = s_.parry;
    p._parry_active = false;
    p._parry_window_end = 0.0;
    p._parry_attack_type.clear();
    p._parry_pending_damage = 0;
    p._parry_pending_crit = false;
    p._parry_desperate_mode = false;
    p._parry_dual_mode = false;
}

void BattleEngine::_abandon_parry_sequences() {
    ParryState& p = s_.parry;
    p._xi_sequence_step = p._xi_sequence_successes = 0;
    p._iron_sequence_step = p._iron_sequence_successes = 0;
    p._pigeon_sequence_step = p._pigeon_sequence_successes = 0;
    ++p._parry_run_number;
}

void BattleEngine::_check_parry_window_expiry() {}
void BattleEngine::_on_parry_pressed(ParryButton) {}

} // namespace sy
