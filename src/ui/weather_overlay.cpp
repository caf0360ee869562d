/*
 * Draws the weather above the current screen with a snow video layer and a particle layer. The
 * ambience signal only refreshes the emitter flags; step(), run on the host's frame tick, applies
 * them to the emitters and moves both layers on. The frame source asks for frames as soon as a
 * flag is set, because without a frame no step would take up the start.
 */
#include "ui/weather_overlay.h"

#include "game/ambience/ambience.h"
#include "game/game.h"
#include "ui/kit/fade_layer.h"
#include "ui/kit/screen_host.h"
#include "ui/kit/weather_particles.h"
#include "ui/snow_video_layer.h"

namespace sy::ui {

namespace {

std::array<bool, WEATHER_EMITTER_COUNT> emitting(const AmbienceState& a) {
    return {a.rain_emitting,  a.rain_drops_emitting, a.wind_emitting,
            a.sunny_emitting, a.cloudy_emitting,     a.firefly_emitting};
}

// Restacking repaints the whole canvas, so only when a screen shown since lies above.
void keep_under(QWidget* below, QWidget* above) {
    // Qt keeps sibling widgets in children() from bottom to top, so the higher index lies above.
    const QObjectList& order = above->parentWidget()->children();
    if (order.indexOf(below) > order.indexOf(above)) below->stackUnder(above);
}

} // namespace

WeatherOverlay::WeatherOverlay(ScreenHost& host, Game& game) : _host(host), _game(game) {
    QWidget* canvas = host.canvas();
    _snow = new SnowVideoLayer(canvas, host.media());
    GameManager* gm = &game.game_manager();
    _snow->on_failed = [gm] { gm->ambience()._on_snow_video_load_failed(); };
    _layer = new WeatherParticleLayer(canvas);
    _layer->setGeometry(0, 0, canvas->width(), canvas->height());
    const auto& configs = weather_emitter_configs();
    // Added in order, because step() pairs emitter i with flag i.
    for (std::size_t i = 0; i < configs.size(); ++i)
        _layer->add_emitter(configs[i], weather_texture(static_cast<WeatherEmitter>(i)),
                            0x5eed + static_cast<std::uint32_t>(i));
    if (auto* fade = canvas->findChild<FadeLayer*>()) _layer->stackUnder(fade);
    // With the line before, the order from the bottom up is snow, particles, fade.
    _snow->stackUnder(_layer);
    _layer->hide();
    _ticks = Connection(host.frame_ticked, host.frame_ticked.connect([this](double dt) { step(dt); }));
    _frames = host.add_frame_source([this] {
        // Until the layer shows, the next frame starts it; then frames as it draws.
        FrameDemand particles = FrameDemand::idle();
        if (_layer && _layer->any_shown())
            particles = _layer->frame_demand();
        else if (wanted())
            particles = FrameDemand::every_frame();
        return _snow ? particles | _snow->frame_demand() : particles;
    });
    // The particles follow the rules' starts and stops as they are told, taken up by the
    // next frame's step.
    Ambience& ambience = gm->ambience();
    // Read once directly, since the signal tells only of changes made after connecting.
    _on = emitting(ambience.state());
    _particles =
        connect_scoped(ambience.particles_changed, [this, &ambience] { _on = emitting(ambience.state()); });
    ambience.attach_snow_video(_snow);
}

WeatherOverlay::~WeatherOverlay() {
    // Detached first, so the ambience does not keep a pointer to a deleted layer.
    _game.game_manager().ambience().attach_snow_video(nullptr);
    // If the canvas has already deleted the layer, the QPointer is null and the delete does
    // nothing.
    delete _snow.data();
}

bool WeatherOverlay::wanted() const {
    return std::any_of(_on.begin(), _on.end(), [](bool b) { return b; }) || (_layer && _layer->any_shown());
}

void WeatherOverlay::step(double dt) {
    if (!_layer || !_snow) return;
    if (Screen* shown = _host.shown_screen()) keep_under(shown, _snow);
    _snow->step(dt);
    for (std::size_t i = 0; i < _on.size(); ++i) {
        ParticleEmitter& e = _layer->emitter(i);
        if (_on[i])
            e.start();
        else
            e.stop();
    }
    _layer->step(dt);
}

} // namespace sy::ui
