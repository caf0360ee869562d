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
        : duration_(duration), max_alpha_(max_alpha), colour_(colour) {}

    void begin(double now) {
        start_ = now;
        alpha_ = max_alpha_;
        visible_ = true;
    }
    // Opacity max_alpha x (1 - elapsed / duration); hidden once the duration has passed.
    void step(double now) {
        if (!visible_) return;
        const double elapsed = now - start_;
        if (elapsed < duration_ && duration_ > 0.0) {
            alpha_ = max_alpha_ * (1.0 - elapsed / duration_);
        } else {
            hide();
        }
    }
    void hide() {
        visible_ = false;
        alpha_ = 0.0;
    }
    bool visible() const { return visible_; }
    double alpha() const { return alpha_; }
    double start_time() const { return start_; }

    // {visible, alpha, color: [r, g, b]}
    json view() const {
        return {{"visible", visible_}, {"alpha", alpha_}, {"color", {colour_.r, colour_.g, colour_.b}}};
    }

private:
    double duration_;
    double max_alpha_;
    Colour colour_;
    double start_ = 0.0;
    double alpha_ = 0.0;
    bool visible_ = false;
};

} // namespace sy
