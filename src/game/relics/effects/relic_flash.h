#pragma once
#include "platform/json.h"

namespace sy {

// A full-screen colour flash of a relic effect that fades on the effect's clock, so it
// halts while the battle clock halts. The view draws it from view().
class RelicFlash {
public:
    struct Colour {
        double r, g, b;
    };
    RelicFlash(double duration, double max_alpha, Colour colour)
        : _duration(duration), _max_alpha(max_alpha), _colour(colour) {}

    void begin(double now) {
        _start = now;
        _alpha = _max_alpha;
        _visible = true;
    }
    // Opacity max_alpha x (1 - elapsed / duration); hidden once the duration has passed.
    void step(double now) {
        if (!_visible) return;
        const double elapsed = now - _start;
        if (elapsed < _duration && _duration > 0.0) {
            _alpha = _max_alpha * (1.0 - elapsed / _duration);
        } else {
            hide();
        }
    }
    void hide() {
        _visible = false;
        _alpha = 0.0;
    }
    bool visible() const { return _visible; }
    double alpha() const { return _alpha; }
    double start_time() const { return _start; }

    // {visible, alpha, color: [r, g, b]}
    json view() const {
        return {{"visible", _visible}, {"alpha", _alpha}, {"color", {_colour.r, _colour.g, _colour.b}}};
    }

private:
    double _duration;
    double _max_alpha;
    Colour _colour;
    double _start = 0.0;
    double _alpha = 0.0;
    bool _visible = false;
};

} // namespace sy
