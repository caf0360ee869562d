#include "game/exploration/bounty_save_section.h"

#include "game/exploration/bounty_system.h"

namespace sy {

json BountySaveSection::save() const { return _bounty.player_faction_data; }

void BountySaveSection::load(const json* section) {
    // A file without a usable bounty section starts this hero's bounties afresh rather
    // than keeping the state of the slot played before.
    _bounty.player_faction_data = section ? *section : _bounty.fresh_record();
}

} // namespace sy
