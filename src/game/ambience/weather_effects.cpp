/*
 * Paints the small weather sprites in memory, holds the fixed settings of the six emitters and
 * moves their particles. The texture builders return a new image on each call, while the settings
 * and the two ramps are built once and then shared. An emitter copies its settings, stays idle
 * until start(), and then advances with each step(): move, drop the expired, emit. Its colour is
 * not stored in the particle; tint() works it out from the age whenever it is asked.
 */
#include "game/ambience/weather_effects.h"

#include <algorithm>
#include <cmath>

namespace sy {

namespace {

constexpr double PI = 3.14159265358979323846;

double dist(int x, int y, double cx, double cy) { return std::hypot(x - cx, y - cy); }

// A round sprite: colour c where d < radius, alpha from the distance.
template <class AlphaOf>
Texture round_texture(int size, double c, double radius, Rgba colour, AlphaOf alpha) {
    Texture t(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double d = dist(x, y, c, c);
            // Skipped pixels keep the transparent value they were made with. The cut also keeps 1
            // - d / radius above zero in the alpha functions, where a negative base under a
            // fractional power would give NaN.
            if (d >= radius) continue;
            Rgba px = colour;
            px.a = static_cast<float>(alpha(d));
            t.at(x, y) = px;
        }
    }
    return t;
}

// fmod keeps the sign of the sine, so the value lies between -1 and 1, not 0 and 1. The same
// corner gives the same value each time, which lets neighbouring cells share it.
double lattice(double x, double y) { return std::fmod(std::sin(127.1 * x + 311.7 * y) * 43758.5453, 1.0); }

// The corners' values blended over the cell, smoothly.
double blend_cell(double a, double b, double c, double d, double fx, double fy) {
    // The weights have zero slope at 0 and 1, so no crease shows where cells meet: 0.25 becomes
    // 0.15625, 0.5 stays 0.5. With both weights at 1 the sum below reduces to d.
    const double wx = fx * fx * (3 - 2 * fx), wy = fy * fy * (3 - 2 * fy);
    return a + (b - a) * wx + (c - a) * wy + (a - b - c + d) * wx * wy;
}

Rgba rgba(double r, double g, double b, double a) {
    return {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a)};
}

} // namespace

double _simple_noise(double px, double py) {
    // floor, not a cast, keeps the fraction in 0..1 for negative input too: -0.25 lies in cell -1
    // at 0.75.
    const double ix = std::floor(px), iy = std::floor(py);
    const double fx = px - ix, fy = py - iy;
    return blend_cell(lattice(ix, iy), lattice(ix + 1, iy), lattice(ix, iy + 1), lattice(ix + 1, iy + 1), fx,
                      fy);
}

Texture _create_rain_texture() {
    Texture t(8, 32);
    for (int y = 1; y <= 30; ++y) {
        double r = 1.0;
        // The ends fade in thirds: row 1 gets 0, row 2 a third, row 3 two thirds; rows 4 to 28 are
        // full, then 29 and 30 fall to two thirds and one third.
        if (y < 4) r = (y - 1) / 3.0;
        if (y > 28) r = (31 - y) / 3.0;
        for (int x = 3; x <= 5; ++x)
            t.at(x, y) = rgba(0.85, 0.88, 0.92, r * (1.0 - 0.4 * std::abs(x - 4) / 2.0) * 0.7);
    }
    return t;
}

Texture _create_rain_drop_texture() {
    return round_texture(32, 16, 14, rgba(0.9, 0.92, 0.95, 0),
                         [](double d) { return std::pow(1.0 - d / 14.0, 0.8) * 0.4; });
}

Texture _create_wind_texture() {
    Texture t(16, 12);
    for (int y = 1; y <= 10; ++y) {
        for (int x = 1; x <= 14; ++x) {
            // The factor 1.5 on u narrows the ellipse to about 5.7 pixels either side of x = 8,
            // against 5 pixels above and below y = 6.
            const double u = (x - 8) / 7.0, v = (y - 6) / 5.0;
            const double e = std::sqrt(1.5 * u * u + v * v);
            if (e >= 1.0) continue;
            // A ripple of at most 0.1 shifts the three channels by different shares, so the hue
            // varies a little across the sprite.
            const double k = std::sin(0.6 * x + 0.4 * y) * 0.1;
            t.at(x, y) = rgba(0.38 + k, 0.55 + 0.5 * k, 0.3 + 0.3 * k, (1.0 - e) * 0.85);
        }
    }
    return t;
}

Texture _create_sunny_texture() {
    // The 0.6 is inside the power, so the centre's alpha is about 0.54.
    return round_texture(32, 16, 15, rgba(1.0, 0.95, 0.7, 0),
                         [](double d) { return std::pow((1.0 - d / 15.0) * 0.6, 1.2); });
}

Texture _create_cloudy_texture() {
    constexpr int SIZE = 256;
    constexpr double SCALE = 0.04;
    // The noise's corners over the texture, worked out once: the same values
    // _simple_noise gives, without four sines for every pixel (start-up pays for this).
    constexpr int CELLS = int(SCALE * (SIZE - 1)) + 2;
    // CELLS is int(10.2) + 2 = 12: the last pixel falls in cell 10, whose far corner is 11. The
    // table is indexed row first, while lattice() takes x first.
    double corner[CELLS][CELLS];
    for (int j = 0; j < CELLS; ++j)
        for (int i = 0; i < CELLS; ++i)
            corner[j][i] = lattice(i, j);
    Texture t(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y) {
        const double py = SCALE * y;
        const double iy = std::floor(py);
        const auto j = static_cast<std::size_t>(iy);
        for (int x = 0; x < SIZE; ++x) {
            const double d = dist(x, y, 128, 128);
            if (d >= 120) continue;
            const double px = SCALE * x;
            const double ix = std::floor(px);
            const auto i = static_cast<std::size_t>(ix);
            const double n = blend_cell(corner[j][i], corner[j][i + 1], corner[j + 1][i],
                                        corner[j + 1][i + 1], px - ix, py - iy);
            // Noise scales the falloff by 0.2 to 1.0. The 0.8 ceiling can only matter within about
            // 12 pixels of the centre, where the squared falloff itself is above 0.8.
            const double a = std::clamp(std::pow(1.0 - d / 120.0, 2) * (0.6 + 0.4 * n), 0.0, 0.8);
            t.at(x, y) = rgba(0.75, 0.75, 0.8, a);
        }
    }
    return t;
}

Texture _create_firefly_texture() {
    return round_texture(24, 12, 11, rgba(1.0, 0.95, 0.4, 0),
                         [](double d) { return std::pow(1.0 - d / 11.0, 0.8) * 0.95; });
}

Rgba ColorRamp::sample(double t) const {
    // White is neutral in tint(), which multiplies by this result.
    if (stops.empty()) return rgba(1, 1, 1, 1);
    if (t <= stops.front().first) return stops.front().second;
    // Finds the first stop at or after t, so the stops must be in ascending order. On the sunny
    // ramp t = 0.35 lies halfway between 0.2 and 0.5, which gives alpha 0.45.
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].first) {
            const auto& [t0, c0] = stops[i - 1];
            const auto& [t1, c1] = stops[i];
            const double f = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0;
            auto mix = [f](float p, float q) { return static_cast<float>(p + (q - p) * f); };
            return {mix(c0.r, c1.r), mix(c0.g, c1.g), mix(c0.b, c1.b), mix(c0.a, c1.a)};
        }
    }
    return stops.back().second;
}

namespace {

ColorRamp ramp_of(double r, double g, double b, std::initializer_list<std::pair<double, double>> alphas) {
    ColorRamp ramp;
    for (const auto& [at, a] : alphas)
        ramp.stops.push_back({at, rgba(r, g, b, a)});
    return ramp;
}

} // namespace

ColorRamp _create_sunny_ramp() {
    return ramp_of(1.0, 0.95, 0.7, {{0.0, 0.0}, {0.2, 0.6}, {0.5, 0.3}, {0.8, 0.5}, {1.0, 0.0}});
}

ColorRamp _create_firefly_ramp() {
    return ramp_of(1.0, 0.95, 0.4,
                   {{0.0, 0.0},
                    {0.15, 0.95},
                    {0.3, 0.3},
                    {0.45, 0.95},
                    {0.6, 0.2},
                    {0.75, 0.9},
                    {0.9, 0.4},
                    {1.0, 0.0}});
}

const std::array<EmitterConfig, WEATHER_EMITTER_COUNT>& weather_emitter_configs() {
    // The ramps come before the table because two of its entries keep their addresses; being
    // static, they stay valid for every copy of a config.
    static const ColorRamp sunny = _create_sunny_ramp();
    static const ColorRamp firefly = _create_firefly_ramp();
    static const std::array<EmitterConfig, WEATHER_EMITTER_COUNT> configs = [] {
        std::array<EmitterConfig, WEATHER_EMITTER_COUNT> c{};
        auto& rain = c[0];
        // Values are matched to EmitterConfig's fields by position, so a field added or moved
        // there shifts them here. Rain starts above the top edge at y = -100, as y grows
        // downwards.
        rain = {540,  -100, 600, 1.0, 0.5, 700, 10, std::pair{0.08, 1.0},        5,      900,
                1300, 40,   150, 0.5, 0.9, 0,   0,  rgba(0.85, 0.88, 0.92, 0.5), nullptr};
        c[1] = {540, 960, 25, 8.0, 0.3, 600, 1000, std::pair{0.0, 1.0},         5,      5,
                15,  0,   10, 0.8, 2.0, 0,   0,    rgba(0.9, 0.92, 0.95, 0.25), nullptr};
        c[2] = {-50, 960, 50, 4.0, 0.5, 10,   700, std::pair{1.0, 0.1},         10,     350,
                500, 20,  80, 1.0, 1.8, -300, 300, rgba(0.42, 0.58, 0.35, 0.7), nullptr};
        // Without a direction, emit_one() picks from the full circle and does not read the 180
        // degree spread.
        c[3] = {270,   80,           12,  8.0, 0.8, 250,
                30,    std::nullopt, 180, 0,   5,   0,
                0,     0.3,          0.8, 0,   0,   rgba(1.0, 0.95, 0.7, 0.5),
                &sunny};
        // Six particles over 30 seconds means one about every 5 seconds, so the full number is
        // reached only after some 25 seconds.
        c[4] = {540, 960, 6, 30.0, 0.2, 400, 800, std::pair{1.0, 0.0},         3,      10,
                20,  0,   0, 4.0,  6.0, 0,   0,   rgba(0.75, 0.75, 0.8, 0.75), nullptr};
        c[5] = {540,     960,          80,  4.0, 0.95, 550,
                900,     std::nullopt, 180, 8,   25,   0,
                0,       0.5,          1.2, 0,   0,    rgba(1.0, 0.95, 0.4, 0.9),
                &firefly};
        return c;
    }();
    return configs;
}

Texture weather_texture(WeatherEmitter emitter) {
    switch (emitter) {
    case WeatherEmitter::Rain:
        return _create_rain_texture();
    case WeatherEmitter::RainDrops:
        return _create_rain_drop_texture();
    case WeatherEmitter::Wind:
        return _create_wind_texture();
    case WeatherEmitter::Sunny:
        return _create_sunny_texture();
    case WeatherEmitter::Cloudy:
        return _create_cloudy_texture();
    case WeatherEmitter::Fireflies:
        return _create_firefly_texture();
    }
    return Texture(1, 1);
}

// These sizes repeat those in the _create_*_texture() functions and must change with them.
std::pair<int, int> weather_texture_size(WeatherEmitter emitter) {
    switch (emitter) {
    case WeatherEmitter::Rain:
        return {8, 32};
    case WeatherEmitter::RainDrops:
    case WeatherEmitter::Sunny:
        return {32, 32};
    case WeatherEmitter::Wind:
        return {16, 12};
    case WeatherEmitter::Cloudy:
        return {256, 256};
    case WeatherEmitter::Fireflies:
        return {24, 24};
    }
    return {1, 1};
}

ParticleEmitter::ParticleEmitter(const EmitterConfig& config, std::uint32_t seed)
    : _config(config), _rng(seed) {
    // emit_one() never goes past this amount, so the vector does not reallocate later.
    _particles.reserve(static_cast<std::size_t>(config.amount));
}

void ParticleEmitter::start() {
    // A repeated start() must not reset the timer, or it would add an extra particle each time.
    if (_shown && _emitting) return;
    _shown = _emitting = true;
    // Zero makes the first step() emit at once.
    _until_next = 0.0;
}

void ParticleEmitter::stop() {
    if (!_shown) return;
    // The random generator is left as it is, so a restart continues its sequence.
    _shown = _emitting = false;
    _particles.clear();
}

double ParticleEmitter::uniform(double lo, double hi) {
    return lo + (hi - lo) * std::uniform_real_distribution<double>(0.0, 1.0)(_rng);
}

double ParticleEmitter::next_interval() {
    // Even steps of one lifetime over the amount, each moved by up to the randomness ratio.
    const double even = _config.lifetime / _config.amount;
    // For rain the even step is 1 / 600 s, about 1.7 ms, and a ratio of 0.5 spreads it from 0.8 to
    // 2.5 ms.
    return even * (1.0 + _config.randomness * uniform(-1.0, 1.0));
}

void ParticleEmitter::emit_one() {
    // A full emitter drops this emission; step() still schedules the next one.
    if (_particles.size() >= static_cast<std::size_t>(_config.amount)) return;
    double base = 0.0;
    // Only the angle of the direction counts, not its length: rain's (0.08, 1.0) gives about 85
    // degrees, where 90 is straight down.
    if (_config.direction) base = std::atan2(_config.direction->second, _config.direction->first);
    const double spread = _config.spread_deg * PI / 180.0;
    const double angle = _config.direction ? base + uniform(-spread, spread) : uniform(-PI, PI);
    const double speed = uniform(_config.speed_min, _config.speed_max);
    // Value initialisation sets age and angle_deg to 0; they are not assigned below.
    Particle p{};
    p.x = _config.x + uniform(-_config.box_x, _config.box_x);
    p.y = _config.y + uniform(-_config.box_y, _config.box_y);
    p.vx = std::cos(angle) * speed;
    p.vy = std::sin(angle) * speed;
    p.life = _config.lifetime;
    p.scale = uniform(_config.scale_min, _config.scale_max);
    p.spin_deg = uniform(_config.spin_min, _config.spin_max);
    _particles.push_back(p);
}

void ParticleEmitter::step(double dt) {
    if (!_shown || dt <= 0.0) return;
    for (Particle& p : _particles) {
        p.age += dt;
        p.vx += _config.gravity_x * dt;
        p.vy += _config.gravity_y * dt;
        p.x += p.vx * dt;
        p.y += p.vy * dt;
        p.angle_deg += p.spin_deg * dt;
    }
    // Expired particles go before new ones are emitted, so that their places under the limit are
    // free again.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.life; });
    if (!_emitting) return;
    _until_next -= dt;
    // One long step can owe several particles: at 1/60 s rain emits about ten. What is left of the
    // interval carries over, so the mean rate does not depend on the frame rate.
    while (_until_next <= 0.0) {
        emit_one();
        // The lower bound keeps the loop finite when the random part brings an interval close to
        // zero.
        _until_next += std::max(1e-4, next_interval());
    }
}

Rgba ParticleEmitter::tint(const Particle& p) const {
    Rgba c = _config.colour;
    if (_config.ramp) {
        // After step() the age is below the life, so the fraction stays under 1. A sunny particle
        // at 0.2 has alpha 0.5 * 0.6 = 0.3.
        const Rgba r = _config.ramp->sample(p.age / p.life);
        c = {c.r * r.r, c.g * r.g, c.b * r.b, c.a * r.a};
    }
    return c;
}

} // namespace sy
