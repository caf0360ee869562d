#pragma once
#include "platform/json.h"

namespace sy {

class Game;

// The interface font and its emoji fallbacks, shared by every screen through one theme.
class FontManager {
public:
    explicit FontManager(Game& game) : game_(game) {}
    void init_systems();
    bool has_font_loaded() const { return false; }

private:
    Game& game_;
};

} // namespace sy
