#include "ui/screens/battle/battle_screen.h"

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <optional>

#include "game/core/game_manager.h"
#include "game/core/scene_paths.h"
#include "game/game.h"
#include "platform/log.h"
#include "ui/audio/media_backend.h"
#include "ui/kit/particle_layer.h"
#include "ui/kit/screen_host.h"
#include "ui/kit/widgets.h"
#include "ui/screens/battle/battle_view_parts.h"
#include "ui/screens/battle/battle_widgets.h"
#include "ui/screens/battle/relic_views.h"

namespace sy::ui {

namespace {
// The hub, where a fight goes back to when its source has no screen yet.
constexpr const char* FALLBACK_SCREEN = "main_game";
constexpr double VIBRATE_DOT_SECONDS = 0.25;

// A colour as the rules write it: [r, g, b] or [r, g, b, a] in 0..1.
QColor json_colour(const json& c, const QColor& def) {
    if (!c.is_array() || c.size() < 3) return def;
    for (const json& v : c)
        if (!v.is_number()) return def;
    auto f = [&c](std::size_t i) { return static_cast<float>(std::clamp(c[i].get<double>(), 0.0, 1.0)); };
    return QColor::fromRgbF(f(0), f(1), f(2), c.size() > 3 ? f(3) : 1.0f);
}
} // namespace

BattleScreen::BattleScreen(const ScreenContext& ctx)
    : Screen(ctx), wiring_(ctx.game), view_(std::make_unique<View>()) {
    set_background_color(Qt::black);
    setFocusPolicy(Qt::StrongFocus);
    particles_ = new ParticleLayer(this);
    keep_across_rebuilds(particles_);
    engine_ = std::make_unique<BattleEngine>(wiring_.services());
    relic_view_ = RelicView::create(this, *engine_, particles_);
    // Every press on the canvas passes here before any control sees it.
    qApp->installEventFilter(this);
    sync();
}

BattleScreen::~BattleScreen() {
    qApp->removeEventFilter(this);
    if (cue_player_) cue_player_->stop();
}

void BattleScreen::opened() { setFocus(); }

bool BattleScreen::input_blocked() const { return leaving_ || gm().fade_blocks_input(); }

void BattleScreen::command(const std::function<void(BattleEngine&)>& f) {
    if (input_blocked()) return;
    f(*engine_);
    sync();
}

void BattleScreen::sync() {
    for (const BattleEvent& e : engine_->drain_events())
        play(e);
    if (leaving_) return;
    snap_ = engine_->snapshot();
    // The buff help opened by a tap lies over the view, which stays as it was; drawn by the
    // dispatcher it stands alone.
    const bool help_over_view = snap_.popup == BattlePopup::BuffDetail && snap_.view_built;
    const Mode mode = snap_.popup == BattlePopup::None || help_over_view ? Mode::View : Mode::Popup;
    if (mode != drawn_mode_ || view_builds_ != drawn_builds_ ||
        (mode == Mode::Popup && snap_.popup != drawn_popup_)) {
        drawn_mode_ = mode;
        drawn_popup_ = snap_.popup;
        drawn_builds_ = view_builds_;
        rebuild();
        return;
    }
    if (mode == Mode::Popup) {
        if (pos() != QPoint(0, 0)) move(0, 0);
        return;
    }
    if (help_over_view) {
        if (!buff_help_) draw_buff_help();
        return;
    }
    if (buff_help_) {
        buff_help_->deleteLater();
        buff_help_ = nullptr;
    }
    refresh_view();
    // The shake moves the whole view for the frame.
    const QPoint shake(snap_.shake_x, snap_.shake_y);
    if (pos() != shake) move(shake);
}

void BattleScreen::build() {
    *view_ = View{};
    player_popup_ = monster_popup_ = relic_popup_ = buff_help_ = nullptr;
    if (drawn_mode_ == Mode::Popup) {
        if (snap_.popup == BattlePopup::BuffDetail)
            draw_buff_help();
        else
            draw_dispatcher_popup();
        return;
    }
    build_view();
    refresh_view();
    if (snap_.popup == BattlePopup::BuffDetail) draw_buff_help();
    watch_input_first();
}

void BattleScreen::frame_step(double dt) {
    if (particles_) particles_->step(dt);
    if (relic_view_) relic_view_->step(dt);
    if (view_->log_view) view_->log_view->step(dt);
    if (leaving_) return;
    let_go_of_released_keys();
    engine_->step(dt);
    sync();
}

FrameDemand BattleScreen::frame_step_demand() const {
    FrameDemand d = particles_ ? particles_->frame_demand() : FrameDemand::idle();
    if (view_->log_view && view_->log_view->fading()) d |= FrameDemand::every_frame();
    // The fight runs: every frame. A clock-stopping popup or the end of the fight lets the
    // screen sleep until a tap (the engine's real-time waits only follow a running fight).
    const bool running = snap_.battle_active && !engine_->state().popups.stops_clock();
    if (!leaving_ && (running || snap_.parry.phase != ParryPhase::Idle)) d |= FrameDemand::every_frame();
    if (release_pending()) d |= FrameDemand::every_frame();
    return d;
}

// ---- events ----------------------------------------------------------------------------

void BattleScreen::play(const BattleEvent& event) {
    if (std::holds_alternative<ViewTornDownEvent>(event)) {
        // Every running animation of the view stops where it stands, and the rules have let
        // go of the holds.
        tweens().cancel_all();
        if (particles_) particles_->clear();
        button_held_ = {};
        key_holds_ = {};
    } else if (std::holds_alternative<ViewBuiltEvent>(event)) {
        ++view_builds_;
        log_shown_serial_ = 0;
    } else if (const auto* s = std::get_if<SoundEvent>(&event)) {
        play_sound(s->path);
    } else if (const auto* v = std::get_if<VibrateEvent>(&event)) {
        // A desktop has no vibrator: a small dot at the top tells the player it buzzed.
        if (vibrate_dot_) {
            vibrate_dot_->show();
            vibrate_dot_->raise();
            timers().after(VIBRATE_DOT_SECONDS, [dot = vibrate_dot_] {
                if (dot) dot->hide();
            });
        }
        (void)v;
    } else if (const auto* fx = std::get_if<VisualEvent>(&event)) {
        play_visual(*fx);
    } else if (const auto* c = std::get_if<SceneChangeEvent>(&event)) {
        leave(*c);
    }
    // Log lines are read from the snapshot, which knows which are new.
}

void BattleScreen::play_sound(const std::string& path) {
    Storage& storage = game().storage();
    if (!storage.content_exists(path)) return; // the cues are optional
    if (!cue_player_) cue_player_ = media().create_music();
    // One player for the cues: a new cue cuts the one still playing.
    cue_player_->stop();
    if (cue_player_->load(q(storage.content_path(path)))) cue_player_->play();
}

void BattleScreen::play_visual(const VisualEvent& event) {
    if (relic_view_) relic_view_->play(event);
    if (!particles_) return;
    const std::string& kind = event.kind;
    const json& d = event.data;
    if (kind == "parry_cue_flash" || kind == "parry_success_flash" || kind == "parry_edge_glow") {
        QColor c = json_colour(get_list(d, "color"), Qt::white);
        c.setAlphaF(static_cast<float>(get_real(d, "alpha", c.alphaF())));
        particles_->flash({c, get_real(d, "fade_in", 0.0), get_real(d, "hold", 0.0),
                           get_real(d, "fade_out", 0.2), static_cast<int>(get_int(d, "thickness", 0))});
    } else if (kind == "parry_burst") {
        ParticleLayer::Burst b;
        b.origin = QPointF(get_real(d, "x", 270.0), get_real(d, "y", 430.0));
        b.count = static_cast<int>(get_int(d, "count", 20));
        b.color = json_colour(get_list(d, "color"), b.color);
        b.size_from = get_real(d, "size", 8.0);
        b.size_to = get_real(d, "end_size", 2.0);
        b.distance_min = get_real(d, "min_distance", 80.0);
        b.distance_max = get_real(d, "max_distance", 200.0);
        b.lifetime = get_real(d, "duration", 0.4);
        particles_->burst(b);
    } else if (kind == "parry_buttons_hide") {
        view_->parry_fade = std::clamp(get_real(d, "fade", 0.1), 0.0, 1.0);
    } else if (kind == "parry_button_pop") {
        const int i = get_text(d, "button", "right") == "left" ? 1 : 0;
        view_->parry_pop[i] = {get_real(d, "scale", 1.1), get_real(d, "grow", 0.08),
                               get_real(d, "shrink", 0.08)};
    } else if (d.contains("amount")) {
        // A relic's particle burst ("sakura_petals", "phoenix_fire" and the like).
        ParticleLayer::Emitter e;
        e.origin = QPointF(get_real(d, "x", WIDTH / 2.0), get_real(d, "y", HEIGHT / 2.0));
        e.amount = static_cast<int>(std::clamp<std::int64_t>(get_int(d, "amount", 50), 0, 400));
        e.lifetime = get_real(d, "lifetime", 1.0);
        e.radius = get_real(d, "emission_sphere_radius", 0.0);
        const json& dir = get_list(d, "direction");
        if (dir.size() == 2 && dir[0].is_number() && dir[1].is_number())
            e.direction = QPointF(dir[0].get<double>(), dir[1].get<double>());
        e.spread_degrees = get_real(d, "spread_degrees", 180.0);
        const double speed_scale = get_real(d, "speed_scale", 1.0);
        const json& vel = get_list(d, "velocity");
        if (vel.size() == 2 && vel[0].is_number() && vel[1].is_number()) {
            e.speed_min = vel[0].get<double>() * speed_scale;
            e.speed_max = vel[1].get<double>() * speed_scale;
        }
        const json& g = get_list(d, "gravity");
        if (g.size() == 2 && g[0].is_number() && g[1].is_number())
            e.gravity = QPointF(g[0].get<double>(), g[1].get<double>());
        const json& scale = get_list(d, "scale");
        if (scale.size() == 2 && scale[0].is_number() && scale[1].is_number()) {
            e.size_min = scale[0].get<double>();
            e.size_max = scale[1].get<double>();
        }
        e.colors.clear();
        for (const json& c : get_list(d, "colors"))
            e.colors.push_back(json_colour(c, Qt::white));
        particles_->emit_particles(e);
    }
    raise_parry();
}

void BattleScreen::leave(const SceneChangeEvent& event) {
    if (leaving_) return;
    leaving_ = true;
    std::string screen = event.screen;
    if (!host().has_screen(screen)) {
        game().log().warning(strf("战斗的去处还没有界面: %s，回到主界面", screen.c_str()));
        screen = FALLBACK_SCREEN;
    }
    if (event.with_fade)
        gm().change_scene_with_fade(scene_path_for(screen));
    else
        gm().change_scene(scene_path_for(screen));
}

void BattleScreen::on_back_request() {
    if (leaving_ || gm().fade_blocks_input()) return;
    if (buff_help_ || snap_.popup == BattlePopup::BuffDetail) {
        command([](BattleEngine& e) { e.close_buff_help(); });
    } else if (relic_popup_) {
        close_relic_popup();
    } else if (player_popup_) {
        close_player_popup();
    } else if (monster_popup_) {
        close_monster_popup();
    } else if (snap_.popup == BattlePopup::Escape) {
        command([](BattleEngine& e) { e.popup_button(PopupButton::CancelEscape); });
    } else if (snap_.popup == BattlePopup::None && snap_.escape_shown && snap_.escape_text == "逃跑") {
        command([](BattleEngine& e) { e.escape_pressed(); });
    }
}

// ---- input -----------------------------------------------------------------------------

void BattleScreen::watch_input_first() {
    // Application filters run newest first: made again after the view's lists (the log's
    // drag-to-scroll watches the application too), the relic effect sees a slide over the
    // log before the list can take it for a scroll.
    qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
}

bool BattleScreen::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (t == QEvent::KeyPress || t == QEvent::KeyRelease)
        return key_event(watched, static_cast<QKeyEvent*>(event));
    if (t == QEvent::WindowDeactivate && in_own_window(watched)) {
        // Keys let go in another window send no release here: every held key is let go.
        for (auto& [key, releasing] : keys_down_)
            releasing = true;
        return false;
    }
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease && t != QEvent::MouseMove)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !(w == this || isAncestorOf(w)) || leaving_ || gm().fade_blocks_input()) return false;
    auto* me = static_cast<QMouseEvent*>(event);
    PointerEvent p;
    p.kind = t == QEvent::MouseButtonPress     ? PointerEvent::Kind::Press
             : t == QEvent::MouseButtonRelease ? PointerEvent::Kind::Release
                                               : PointerEvent::Kind::Motion;
    const QPointF at = w->mapTo(this, me->position());
    p.x = at.x();
    p.y = at.y();
    p.primary = me->button() == Qt::LeftButton || (me->buttons() & Qt::LeftButton);
    if (!engine_->pointer(p)) return false;
    sync();
    return true;
}

namespace {
// The skill a number key stands for.
const char* skill_for_key(int key) {
    switch (key) {
    case Qt::Key_1:
        return "skill1";
    case Qt::Key_2:
        return "skill2";
    case Qt::Key_3:
        return "skill3";
    case Qt::Key_4:
    case Qt::Key_Space:
        return "normal_attack";
    default:
        return nullptr;
    }
}

std::optional<ParryButton> parry_for_key(int key) {
    if (key == Qt::Key_J || key == Qt::Key_Right) return ParryButton::Right;
    if (key == Qt::Key_F || key == Qt::Key_Left) return ParryButton::Left;
    return std::nullopt;
}

// Holds of skills 1 and 3 by key, by index 0 and 2 (the normal attack and skill 2 are taps).
std::size_t hold_index(const std::string& skill) { return skill == "skill1" ? 0 : 2; }
} // namespace

bool BattleScreen::in_own_window(QObject* watched) const {
    auto* w = qobject_cast<QWidget*>(watched);
    QWidget* canvas = parentWidget();
    if (!w || !canvas) return false;
    if (w == canvas || canvas->isAncestorOf(w)) return true;
    // The game's window shows the canvas in a scene: its view takes the keys first.
    const QGraphicsProxyWidget* proxy = canvas->graphicsProxyWidget();
    if (!proxy || !proxy->scene()) return false;
    for (const QGraphicsView* view : proxy->scene()->views())
        if (w == view || view->isAncestorOf(w)) return true;
    return false;
}

// Keys go to whatever holds the keyboard focus: the window, a control a tap focused, or
// nothing once a popup's button is gone. Taken here, before any of them, a key answers
// whenever the control it stands for would, and a focused control never takes it.
bool BattleScreen::key_event(QObject* watched, QKeyEvent* event) {
    const int key = event->key();
    if (!skill_for_key(key) && !parry_for_key(key)) return false;
    if (!in_own_window(watched)) return false;
    event->accept();
    // A held key repeats as release and press pairs, which the platform does not always
    // mark as repeats: only the first press counts, and a release only when no press of the
    // key follows before the next frame, which lets the key go before the clock moves on.
    if (event->isAutoRepeat()) return true;
    if (event->type() == QEvent::KeyPress) {
        const auto [it, first] = keys_down_.try_emplace(key, false);
        if (!first) {
            it->second = false; // the release before was the key repeating
            return true;
        }
        key_pressed(key);
    } else if (const auto it = keys_down_.find(key); it != keys_down_.end()) {
        it->second = true;
    }
    return true;
}

bool BattleScreen::key_reaches(const QWidget* control) const {
    if (!control || !control->isVisibleTo(this) || !control->isEnabled()) return false;
    // A key is a press at its control's middle: whatever would take that press (a popup over
    // the fight, a relic mode that takes every press) takes the key too.
    const QPoint centre = control->mapTo(this, control->rect().center());
    if (engine_->pointer_claims_press(centre.x(), centre.y())) return false;
    const QWidget* top = childAt(centre);
    return top && (top == control || control->isAncestorOf(top));
}

void BattleScreen::key_pressed(int key) {
    if (const std::optional<ParryButton> b = parry_for_key(key)) {
        if (key_reaches(parry_button(*b))) command([b = *b](BattleEngine& e) { e.parry_press(b); });
        return;
    }
    if (snap_.popup != BattlePopup::None) return;
    const std::string k = skill_for_key(key);
    const auto it = std::find_if(snap_.skills.begin(), snap_.skills.end(),
                                 [&k](const SkillButtonView& b) { return b.key == k; });
    if (it == snap_.skills.end() || !it->enabled) return;
    if (!key_reaches(skill_button(k))) return;
    if (k == "skill1" || k == "skill3") {
        const std::size_t i = hold_index(k);
        int& holder = key_holds_[i];
        // A skill held by a finger on its button, or by the other key, is held already.
        if (holder != 0 || button_held_[i]) return;
        holder = key;
        command([k](BattleEngine& e) { e.skill_down(k); });
    } else {
        command([k](BattleEngine& e) { e.skill_tap(k); });
    }
}

void BattleScreen::key_released(int key) {
    const char* skill = skill_for_key(key);
    if (!skill) return;
    const std::string k = skill;
    if (k != "skill1" && k != "skill3") return;
    int& holder = key_holds_[hold_index(k)];
    if (holder != key) return;
    holder = 0;
    command([k](BattleEngine& e) { e.skill_up(k); });
}

void BattleScreen::let_go_of_released_keys() {
    std::vector<int> released;
    for (auto it = keys_down_.begin(); it != keys_down_.end();) {
        if (it->second) {
            released.push_back(it->first);
            it = keys_down_.erase(it);
        } else {
            ++it;
        }
    }
    for (const int key : released)
        key_released(key);
}

bool BattleScreen::release_pending() const {
    return std::any_of(keys_down_.begin(), keys_down_.end(), [](const auto& kv) { return kv.second; });
}

} // namespace sy::ui
