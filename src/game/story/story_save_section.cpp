/*
 * Forwards the revision, save and load calls of the story_data section to the story manager and
 * keeps no state of its own.
 */
#include "game/story/story_save_section.h"

#include "game/story/story_manager.h"

namespace sy {

std::optional<std::uint64_t> StorySaveSection::revision() const { return _story.revision(); }

json StorySaveSection::save() const { return _story.get_save_data(); }

void StorySaveSection::load(const json* section) {
    if (section) _story.load_save_data(*section);
}

} // namespace sy
