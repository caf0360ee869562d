#pragma once
#include "platform/json.h"

namespace sy {

class Game;

// Profession records of data/classes/.
class ProfessionFactory {
public:
    explicit ProfessionFactory(Game& game) : game_(game) {}
    void init_systems();

private:
    Game& game_;
};

} // namespace sy
