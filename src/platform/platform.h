#pragma once
#include "platform/clock.h"
#include "platform/haptics.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/storage.h"

namespace sy {

// Everything the game may ask of the operating system, handed in at construction.
struct Platform {
    Clock& clock;
    Random& rng;
    Storage& storage;
    Log& log;
    Vibrator& vibrator;
};

} // namespace sy
