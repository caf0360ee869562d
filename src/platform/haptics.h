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
    explicit DesktopVibrator(Log& log) : _log(log) {}
    void vibrate(int duration_ms) override;

private:
    Log& _log;
};

class RecordingVibrator final : public Vibrator {
public:
    void vibrate(int duration_ms) override { _calls.push_back(duration_ms); }
    const std::vector<int>& calls() const { return _calls; }

private:
    std::vector<int> _calls;
};

} // namespace sy
