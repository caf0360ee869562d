#pragma once
#include "platform/json.h"

namespace sy {

class Game;

// Banned words for nicknames and shop names.
class SensitiveWordManager {
public:
    explicit SensitiveWordManager(Game& game) : game_(game) {}
    void init_systems();

private:
    Game& game_;
};

} // namespace sy
