#pragma once
#include "game/core/save_section.h"

namespace sy {

class StoryManager;

// The story state in a slot file ("story_data").
class StorySaveSection final : public SaveSection {
public:
    explicit StorySaveSection(StoryManager& story) : _story(story) {}
    std::string_view key() const override { return "story_data"; }
    std::string_view label() const override { return "剧情进度"; }
    std::optional<std::uint64_t> revision() const override;
    json save() const override;
    // A file without the section leaves the story as it stands.
    void load(const json* section) override;

private:
    StoryManager& _story;
};

} // namespace sy
