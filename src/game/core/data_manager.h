#pragma once
#include "platform/json.h"

namespace sy {

class Game;

// Every content table, loaded once at start-up.
class DataManager {
public:
    explicit DataManager(Game& game) : game_(game) {}
    void load_all_data();

private:
    Game& game_;
};

} // namespace sy
