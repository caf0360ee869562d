#pragma once
#include "platform/json.h"

namespace sy {

class Game;

// Monster entries of the content and the level-scaled monsters built from them.
class MonsterFactory {
public:
    explicit MonsterFactory(Game& game) : game_(game) {}
    void load_monsters();

private:
    Game& game_;
};

} // namespace sy
