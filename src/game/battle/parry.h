#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/timeline.h"

namespace sy {

// One boss sequence of parries (希 3, 铁面千户 5, 鸠鸠 4). The step counter is 0 outside the
// sequence and 1..total while it runs: the step now offered or due. The run number changes
// at each start, each lost step and each abort, so a real-time continuation noted under an
// older run drops itself.
struct ParrySequence {
    int step = 0;
    int success_count = 0;
    std::int64_t run = 0;

    bool running(int total) const { return step >= 1 && step <= total; }
    // Ends the sequence with no reward and no penalty.
    void abandon() {
        step = success_count = 0;
        ++run;
    }
};

// Where a parry stands (parry.cpp).
enum class ParryPhase {
    Idle, // nothing pending
    Cue,  // offered; the button comes after 0.8 s of real time
    Open, // the button is up and its window runs on the battle clock
};

// The parry window and the three boss sequences (parry.cpp).
struct ParryState {
    // The pending parry.
    bool _parry_active = false;
    double _parry_window_end_time = 0.0; // 0 while the cue plays and when nothing is pending
    double _parry_window_duration = 0.5;
    std::string _parry_attack_type; // "normal", "skill1" or "skill2"
    std::int64_t _parry_pending_damage = 0;
    bool _parry_is_crit = false;
    double _parry_damage_multiplier = 1.0;
    bool _parry_dual_mode = false;
    bool _parry_desperate_mode = false;
    bool _parry_button1_pressed = false, _parry_button2_pressed = false;
    double _parry_button1_press_time = 0.0, _parry_button2_press_time = 0.0;
    double _parry_last_trigger_time = 0.0;

    static constexpr double _parry_perfect_threshold = 0.15;
    static constexpr double _parry_dual_tolerance = 0.15;
    static constexpr double _parry_cooldown = 2.0;
    static constexpr double _parry_success_cooldown = 5.0;
    static constexpr double _parry_trigger_chance = 0.3;
    static constexpr double _parry_boss_trigger_chance = 0.5;

    // The sequences.
    static constexpr int _xi_parry_total = 3;
    static constexpr int _tie_mian_parry_total = 5;
    static constexpr int _pigeon_parry_total = 4;
    ParrySequence _xi_parry;
    ParrySequence _tie_mian_parry;
    ParrySequence _pigeon_parry;
    // 鸠鸠's steps carry one letter each and alternate right, left, right, left.
    static constexpr std::array<std::string_view, 4> _pigeon_parry_buttons = {"鸠", "占", "鹊", "巢"};
    int _pigeon_current_button_index = 0;

    // What the two buttons show. The right one (_parry_button) also stands on the left for
    // 鸠鸠's odd steps; the left one (_parry_button2) only shows in dual mode.
    bool _parry_button_shown = false;
    bool _parry_button2_shown = false;
    bool _parry_button_on_left = false;
    std::string _parry_button_text = "振刀";

    // The 0.8-s cue delay; it dies with the view.
    Timeline::Id _parry_cue_timer = 0;

    ParryPhase phase() const {
        if (!_parry_active) return ParryPhase::Idle;
        return _parry_window_end_time > 0.0 ? ParryPhase::Open : ParryPhase::Cue;
    }
};

} // namespace sy
