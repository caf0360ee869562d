#pragma once
#include <cstdint>
#include <optional>

#include "game/core/save_manager.h"

namespace sy {

class Game;

// The two roads out of save selection, headless: the screen only picks one. Each runs
// whole within the call, so no auto-save falls between its steps.

// A used slot: load_game, the record's repairs and login stamps, every per-slot service
// taken up from it (Game::reload_slot_services), the state "playing" and a plain change to
// the hub. False, with "加载存档失败", when the file gave nothing; then nothing has changed.
bool continue_from_slot(Game& game, std::int64_t slot);
// The same road in two halves, the file read and parsed once: the reading (with
// "加载存档失败" when the file gives nothing), then the rest of the road from it.
std::optional<SaveManager::SlotReading> read_used_slot(Game& game, std::int64_t slot);
bool continue_from_slot(Game& game, std::int64_t slot, SaveManager::SlotReading reading);

// An empty slot: names it in the record (otherwise left as start-up made it; new_game
// builds the hero at the end of character creation) and opens character creation.
void begin_new_hero(Game& game, std::int64_t slot);

} // namespace sy
