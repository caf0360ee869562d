#include "game/story/story_save_section.h"

#include "game/story/story_manager.h"

namespace sy {

std::optional<std::uint64_t> StorySaveSection::revision() const { return story_.revision(); }

json StorySaveSection::save() const { return story_.get_save_data(); }

void StorySaveSection::load(const json* section) {
    if (section) story_.load_save_data(*section);
}

} // namespace sy
