/*
 * Switches scenes, either at once or behind a fade. A faded change is a chain of timeline
 * callbacks: fade out, hold, switch, a 0.05 s gap, fade in, then fade_completed. The chain
 * advances only as _update_fade steps the timeline, and _pending_scene_path carries the target up
 * to the switch.
 */
#include "game/core/game_manager.h"
#include "game/core/scene_host.h"
#include "game/core/scene_paths.h"

namespace sy {

void GameManager::_create_fade_layer() {
    _fade_layer_created = true;
    _fade_alpha = 0.0;
    _fade_blocks_input = false;
}

void GameManager::change_scene(const std::string& scene_path) {
    _ambience->scene_requested(scene_path);
    current_scene = scene_path;
    if (_scene_host) _scene_host->request_switch(scene_path);
    scene_changed.emit(scene_path);
    // Waits for the next run_deferred_calls; the path is captured by value, so a later
    // change_scene can't alter it.
    _deferred.push_back([this, scene_path] { _ambience->scene_shown(scene_path); });
}

void GameManager::change_scene_to(const std::string& scene_name) { change_scene(scene_path_for(scene_name)); }

void GameManager::change_scene_with_fade(const std::string& scene_path, double fade_speed) {
    _fade_speed = fade_speed;
    // Replaces a target not yet switched to, so the later request wins.
    _pending_scene_path = scene_path;
    _start_fade_out();
}

void GameManager::change_scene_to_with_fade(const std::string& scene_name, double fade_speed) {
    change_scene_with_fade(scene_path_for(scene_name), fade_speed);
}

void GameManager::_start_fade_out() {
    // Stays set through the hold, the switch and the gap, until _on_fade_in_complete clears it.
    _fade_blocks_input = true;
    _start_fade_tween(0.0, 1.0, [this] { _on_fade_out_complete(); });
}

void GameManager::_on_fade_out_complete() {
    start_timer(_fade_hold_duration, [this] { _after_hold(); });
}

void GameManager::_after_hold() {
    if (!_pending_scene_path.empty()) {
        current_scene = _pending_scene_path;
        if (_scene_host) _scene_host->request_switch(current_scene);
        scene_changed.emit(current_scene);
        // Marks the request as served: _after_switch_gap takes a path it finds there for a newer
        // request.
        _pending_scene_path.clear();
    }
    // An empty request still fades back in, so input is never left blocked.
    start_timer(0.05, [this] { _after_switch_gap(); });
}

void GameManager::_after_switch_gap() {
    _ambience->scene_shown(current_scene);
    if (!_pending_scene_path.empty()) {
        // A request came in the gap after the switch: its own fade-out is running and
        // will carry it through a whole faded change.
        return;
    }
    _start_fade_in();
}

void GameManager::_start_fade_in() {
    _start_fade_tween(1.0, 0.0, [this] { _on_fade_in_complete(); });
}

void GameManager::_on_fade_in_complete() {
    _fade_blocks_input = false;
    fade_completed.emit();
}

void GameManager::start_timer(double seconds, std::function<void()> fn) {
    _timeline.after(seconds, std::move(fn));
}

void GameManager::_start_fade_tween(double from, double to, std::function<void()> done) {
    // A new fade takes over from one still running.
    _timeline.cancel(_fade_tween);
    _fade_tween = _timeline.tween(
        _fade_speed, from, to, Ease::InOutCubic, [this](double a) { _fade_alpha = a; }, std::move(done));
}

void GameManager::_update_fade(double delta) { _timeline.step(delta); }

void GameManager::run_deferred_calls() {
    // Moved out first, so a call that defers another adds to the fresh list, not the one being
    // looped over; that one runs next time.
    auto calls = std::move(_deferred);
    _deferred.clear();
    for (auto& c : calls)
        c();
}

} // namespace sy
