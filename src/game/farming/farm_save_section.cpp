/*
 * Hands the farm's save data between a slot file and the farming system: saving forwards to the
 * system, while loading puts the section into the player record first and then has the system set
 * itself up.
 */
#include "game/farming/farm_save_section.h"

#include "game/core/player_record.h"
#include "game/core/save_text.h"
#include "game/farming/farming_system.h"
#include "platform/log.h"

namespace sy {

std::optional<std::uint64_t> FarmSaveSection::revision() const { return _farm.revision(); }

json FarmSaveSection::save() const { return _farm.save_record(); }

json FarmSaveSection::fresh_save() const { return _farm.get_save_data(); }

void FarmSaveSection::load(const json* section) {
    if (section) {
        _player.set("farming_data", *section);
        const json& plots = section->contains("plots") ? (*section)["plots"] : empty_array();
        // Only a list or an object is sized, so "plots" holding a number logs 0.
        const std::size_t plot_count = (plots.is_array() || plots.is_object()) ? plots.size() : 0;
        _log.info(strf("加载的 farming_data: plots=%zu, crops_inventory=%s", plot_count,
                       to_save_text(get_object(*section, "crops_inventory"), -1).c_str()));
    } else {
        _player.set("farming_data", json::object());
    }
    _farm.initialize_player_data();
}

} // namespace sy
