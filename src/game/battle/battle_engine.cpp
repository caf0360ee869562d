/*
 * Starts a fight and carries the screen's commands to the rule methods that answer them. The
 * constructor sets up state and view; afterwards commands change the state, and what happens is
 * queued through emit until drain_events hands it over. Pointer input and relic buttons go to the
 * current relic effect, if there is one.
 */
#include "game/battle/battle_engine.h"

#include "game/gear/gear_records.h"
#include "platform/haptics.h"

namespace sy {

// _svc copies services, so its relic_effects is still there as the fallback for an empty factory.
// The log's callback holds this, which stays valid because an engine can be neither copied nor
// moved.
BattleEngine::BattleEngine(BattleServices services, RelicFactory relic_factory)
    : _svc(services), _relic_factory(relic_factory ? std::move(relic_factory) : services.relic_effects),
      _log([this](const std::string& line) { emit(LogLineEvent{line}); }) {
    // As the battle screen opens: set-up, then the first build of the view.
    _init_battle();
    _setup_ui();
}

BattleEngine::~BattleEngine() = default;

// The swap leaves the queue empty, so each event is handed out once, in the order it was emitted.
std::vector<BattleEvent> BattleEngine::drain_events() {
    std::vector<BattleEvent> out;
    out.swap(_events);
    return out;
}

std::string BattleEngine::profession() const { return get_text(player(), "profession", ""); }

std::int64_t BattleEngine::player_level() const { return get_int(player(), "level", 1); }

// Gear is read live through the game's one set of gear accessors: a piece that breaks in
// the fight leaves the lists at once.
std::string BattleEngine::equipped_first(const std::string& slot_type) const {
    return GearRecords(_svc.player()).first_worn(slot_type);
}

std::int64_t BattleEngine::equipment_durability(const std::string& item, std::int64_t def) const {
    return GearRecords(_svc.player()).durability_or(item, def);
}

// With the setting off neither the device call nor the event happens.
void BattleEngine::vibrate_parry(int duration_ms) {
    if (!_svc.hero.is_parry_vibration_enabled()) return;
    vibrate_direct(duration_ms);
}

void BattleEngine::vibrate_direct(int duration_ms) {
    _svc.vibrator.vibrate(duration_ms);
    emit(VibrateEvent{duration_ms});
}

// ---- commands ---------------------------------------------------------------------------
// Each ends with a refresh, as every player action does.

void BattleEngine::escape_pressed() {
    if (s_.outcome._whip_mode)
        _on_end_whip_pressed();
    else
        _on_escape_pressed();
}

void BattleEngine::popup_button(PopupButton button) { _on_popup_button(button); }

// A name without a row still opens the help, with empty text and not as a debuff.
void BattleEngine::open_buff_help(const std::string& name) {
    const BuffDescription* row = find_buff_description(name);
    _on_buff_clicked(name, row ? std::string(row->desc) : std::string(), row && row->is_debuff);
}

void BattleEngine::close_buff_help() { _on_buff_detail_close(); }

void BattleEngine::relic_button(const std::string& button) {
    if (_current_relic_effect) _current_relic_effect->on_button(*this, button);
}

// An effect that gives no answer counts as not having taken the event, so the press is left to the
// controls.
bool BattleEngine::pointer(const PointerEvent& event) {
    if (!_current_relic_effect) return false;
    return _current_relic_effect->handle_input(*this, event).value_or(false);
}

bool BattleEngine::pointer_claims_press(double x, double y) const {
    return _current_relic_effect && _current_relic_effect->claims_press(*this, x, y);
}

// Returns a reference, so the case without a monster needs a static empty string that outlives the
// call.
const std::string& BattleState::monster_name() const {
    static const std::string none;
    return _monster ? _monster->name : none;
}

} // namespace sy
