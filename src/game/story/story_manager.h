#pragma once
#include "platform/json.h"

namespace sy {

class Game;

// Story chapters, the cursor through them, flags and per-slot progress.
class StoryManager {
public:
    explicit StoryManager(Game& game) : game_(game) {}
    void init_systems();
    json get_save_data() const;
    void load_save_data(const json& data);
    bool load_progress();
    void save_progress();
    json get_completed_chapters() const { return story_state_["completed_chapters"]; }

private:
    Game& game_;
    json story_state_ = {{"story_flags", json::object()}, {"completed_chapters", json::array()},
                         {"current_chapter", ""}, {"current_scene_index", 0}};
};

} // namespace sy
