#pragma once
#include <string>

#include "ui/kit/screen.h"

namespace sy::ui {

// "health_advice": the fixed notice that opens every run. It fades in, stays 3 s,
// fades out and opens the intro video; it cannot be skipped.
class HealthAdviceScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr double FADE_SPEED = 0.8;       // opacity per second
    static constexpr double DISPLAY_DURATION = 3.0; // seconds

    explicit HealthAdviceScreen(const ScreenContext& ctx);

    const std::string& state() const { return _state; }
    double alpha() const { return _alpha; }

protected:
    void frame_step(double delta) override;
    FrameDemand frame_step_demand() const override;

private:
    double _alpha = 0.0;
    std::string _state = "fade_in";
    double _display_timer = 0.0;
    bool _finished = false;
    QWidget* _column = nullptr;
};

} // namespace sy::ui
