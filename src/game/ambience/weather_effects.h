#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace sy {

// The weather drawn over the screens: its textures and colour ramps (made in code once)
// and the particle emitters that move the sprites. No Qt here; the kit's particle layer
// draws what these hold.

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

struct Texture {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels; // row by row, cleared to transparent
    Texture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h)) {}
    Rgba& at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
    const Rgba& at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Value noise on the unit lattice, between -1 and 1.
double _simple_noise(double x, double y);

Texture _create_rain_texture();
Texture _create_rain_drop_texture();
Texture _create_wind_texture();
Texture _create_sunny_texture();
Texture _create_cloudy_texture();
Texture _create_firefly_texture();

// Life fraction 0..1 to a colour, linear between the stops.
struct ColorRamp {
    std::vector<std::pair<double, Rgba>> stops;
    Rgba sample(double t) const;
};
ColorRamp _create_sunny_ramp();
ColorRamp _create_firefly_ramp();

enum class WeatherEmitter { Rain, RainDrops, Wind, Sunny, Cloudy, Fireflies };
inline constexpr std::size_t WEATHER_EMITTER_COUNT = 6;

struct EmitterConfig {
    double x = 0, y = 0;
    int amount = 1;        // particles per lifetime, also the most alive at once
    double lifetime = 1.0; // seconds
    double randomness = 0; // of the emission times, 0 = perfectly even
    double box_x = 0, box_y = 0;
    std::optional<std::pair<double, double>> direction; // none: any way round
    double spread_deg = 0;
    double speed_min = 0, speed_max = 0;
    double gravity_x = 0, gravity_y = 0;
    double scale_min = 1, scale_max = 1;
    double spin_min = 0, spin_max = 0; // degrees per second
    Rgba colour;
    const ColorRamp* ramp = nullptr;
};

// The texture each emitter draws.
Texture weather_texture(WeatherEmitter emitter);
// Its width and height, without drawing it.
std::pair<int, int> weather_texture_size(WeatherEmitter emitter);

// The six emitters, in the order of WeatherEmitter, on the 540 x 960 canvas.
const std::array<EmitterConfig, WEATHER_EMITTER_COUNT>& weather_emitter_configs();

struct Particle {
    double x, y, vx, vy;
    double age, life;
    double scale;
    double angle_deg, spin_deg;
};

// Even emission over one lifetime, a spawn box, spread, speed, gravity, scale, spin.
// Starting begins from nothing; stopping hides every particle at once.
class ParticleEmitter {
public:
    ParticleEmitter(const EmitterConfig& config, std::uint32_t seed);

    void start();
    void stop();
    bool shown() const { return _shown; }
    bool emitting() const { return _emitting; }
    void step(double dt);

    const EmitterConfig& config() const { return _config; }
    const std::vector<Particle>& particles() const { return _particles; }
    // The particle's colour factor (the emitter's colour times its ramp at its age).
    Rgba tint(const Particle& p) const;

private:
    void emit_one();
    double next_interval();
    double uniform(double lo, double hi);

    EmitterConfig _config;
    std::mt19937 _rng;
    std::vector<Particle> _particles;
    double _until_next = 0.0;
    bool _shown = false;
    bool _emitting = false;
};

} // namespace sy
