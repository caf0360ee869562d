#pragma once
#include <vector>

namespace sy {

class Log;

// Handset vibration. A desktop has none, so the desktop form only logs.
class Vibrator {
public:
    virtual ~Vibrator() = default;
    virtual void vibrate(int duration_ms) = 0;
};

class DesktopVibrator final : public Vibrator {
public:
    explicit DesktopVibrator(Log& log) : log_(log) {}
    void vibrate(int duration_ms) override;

private:
    Log& log_;
};

class RecordingVibrator final : public Vibrator {
public:
    void vibrate(int duration_ms) override { calls_.push_back(duration_ms); }
    const std::vector<int>& calls() const { return calls_; }

private:
    std::vector<int> calls_;
};

} // namespace sy
