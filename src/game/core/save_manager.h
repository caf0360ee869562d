#pragma once
#include "platform/json.h"
#include "platform/signal.h"

namespace sy {

class Game;

// The five save slots, the story-progress files, the global configuration and the
// consent marker in the user data folder.
class SaveManager {
public:
    static constexpr int MAX_SAVE_SLOTS = 5;

    explicit SaveManager(Game& game) : game_(game) {}
    void init_systems();
    bool save_game(int slot, const json& data);
    json load_game(int slot);
    bool has_save(int slot) const;
    json load_story_progress(int slot);
    bool save_story_progress(int slot, const json& data);

    Signal<bool, int> save_completed;
    Signal<bool, int> load_completed;

private:
    Game& game_;
};

} // namespace sy
