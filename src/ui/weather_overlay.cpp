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
    const QObjectList& order = above->parentWidget()->children();
    if (order.indexOf(below) > order.indexOf(above)) below->stackUnder(above);
}

} // namespace

WeatherOverlay::WeatherOverlay(ScreenHost& host, Game& game) : host_(host), game_(game) {
    QWidget* canvas = host.canvas();
    snow_ = new SnowVideoLayer(canvas, host.media());
    GameManager* gm = &game.game_manager();
    snow_->on_failed = [gm] { gm->ambience()._on_snow_video_load_failed(); };
    layer_ = new WeatherParticleLayer(canvas);
    layer_->setGeometry(0, 0, canvas->width(), canvas->height());
    const auto& configs = weather_emitter_configs();
    for (std::size_t i = 0; i < configs.size(); ++i)
        layer_->add_emitter(configs[i], weather_texture(static_cast<WeatherEmitter>(i)),
                            0x5eed + static_cast<std::uint32_t>(i));
    if (auto* fade = canvas->findChild<FadeLayer*>()) layer_->stackUnder(fade);
    snow_->stackUnder(layer_);
    layer_->hide();
    ticks_ = Connection(host.frame_ticked, host.frame_ticked.connect([this](double dt) { step(dt); }));
    frames_ = host.add_frame_source([this] {
        // Until the layer shows, the next frame starts it; then frames as it draws.
        FrameDemand particles = FrameDemand::idle();
        if (layer_ && layer_->any_shown())
            particles = layer_->frame_demand();
        else if (wanted())
            particles = FrameDemand::every_frame();
        return snow_ ? particles | snow_->frame_demand() : particles;
    });
    // The particles follow the rules' starts and stops as they are told, taken up by the
    // next frame's step.
    Ambience& ambience = gm->ambience();
    on_ = emitting(ambience.state());
    particles_ =
        connect_scoped(ambience.particles_changed, [this, &ambience] { on_ = emitting(ambience.state()); });
    ambience.attach_snow_video(snow_);
}

WeatherOverlay::~WeatherOverlay() {
    game_.game_manager().ambience().attach_snow_video(nullptr);
    delete snow_.data();
}

bool WeatherOverlay::wanted() const {
    return std::any_of(on_.begin(), on_.end(), [](bool b) { return b; }) || (layer_ && layer_->any_shown());
}

void WeatherOverlay::step(double dt) {
    if (!layer_ || !snow_) return;
    if (Screen* shown = host_.shown_screen()) keep_under(shown, snow_);
    snow_->step(dt);
    for (std::size_t i = 0; i < on_.size(); ++i) {
        ParticleEmitter& e = layer_->emitter(i);
        if (on_[i])
            e.start();
        else
            e.stop();
    }
    layer_->step(dt);
}

} // namespace sy::ui
