#pragma once
#include <cstdint>
#include <string>

namespace sy {

// The parry window and the three boss sequences (parry.cpp).
struct ParryState {
    bool _parry_active = false;
    double _parry_window_end = 0.0;
    std::string _parry_attack_type;
    std::int64_t _parry_pending_damage = 0;
    bool _parry_pending_crit = false;
    bool _parry_desperate_mode = false;
    bool _parry_dual_mode = false;
    // A real-time continuation compares the run number it started under with this one.
    std::int64_t _parry_run_number = 0;
    int _xi_sequence_step = 0, _xi_sequence_successes = 0;
    int _iron_sequence_step = 0, _iron_sequence_successes = 0;
    int _pigeon_sequence_step = 0, _pigeon_sequence_successes = 0;
};

} // namespace sy
