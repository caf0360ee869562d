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
#include "ui/kit/canvas_shake.h"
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
    : Screen(ctx), _wiring(ctx.game), _view(std::make_unique<View>()) {
    set_background_color(Qt::black);
    setFocusPolicy(Qt::StrongFocus);
    _particles = new ParticleLayer(this);
    keep_across_rebuilds(_particles);
    _engine = std::make_unique<BattleEngine>(_wiring.services());
    _relic_view = RelicView::create(this, *_engine, _particles);
    // Every press on the canvas passes here before any control sees it.
    qApp->installEventFilter(this);
    sync();
}

BattleScreen::~BattleScreen() {
    qApp->removeEventFilter(this);
    shake_screen(*this, {});
    if (_cue_player) _cue_player->stop();
}

void BattleScreen::opened() { setFocus(); }

bool BattleScreen::input_blocked() const { return _leaving || gm().fade_blocks_input(); }

void BattleScreen::command(const std::function<void(BattleEngine&)>& f) {
    if (input_blocked()) return;
    f(*_engine);
    sync();
}

void BattleScreen::sync() {
    for (const BattleEvent& e : _engine->drain_events())
        play(e);
    if (_leaving) {
        // The shake stands where it stopped, within the canvas once the fade covers it.
        shake_screen(*this, _shake);
        return;
    }
    _snap = _engine->snapshot();
    // The buff help opened by a tap lies over the view, which stays as it was; drawn by the
    // dispatcher it stands alone.
    const bool help_over_view = _snap.popup == BattlePopup::BuffDetail && _snap.view_built;
    const Mode mode = _snap.popup == BattlePopup::None || help_over_view ? Mode::View : Mode::Popup;
    if (mode != _drawn_mode || _view_builds != _drawn_builds ||
        (mode == Mode::Popup && _snap.popup != _drawn_popup)) {
        _drawn_mode = mode;
        _drawn_popup = _snap.popup;
        _drawn_builds = _view_builds;
        rebuild();
        return;
    }
    if (mode == Mode::Popup) {
        _shake = {};
        shake_screen(*this, _shake);
        return;
    }
    if (help_over_view) {
        if (!_buff_help) draw_buff_help();
        return;
    }
    if (_buff_help) {
        _buff_help->deleteLater();
        _buff_help = nullptr;
    }
    refresh_view();
    // The shake moves the whole view for the frame.
    _shake = QPoint(_snap.shake_x, _snap.shake_y);
    shake_screen(*this, _shake);
}

void BattleScreen::build() {
    *_view = View{};
    _player_popup = _monster_popup = _relic_popup = _buff_help = nullptr;
    if (_drawn_mode == Mode::Popup) {
        if (_snap.popup == BattlePopup::BuffDetail)
            draw_buff_help();
        else
            draw_dispatcher_popup();
        return;
    }
    build_view();
    refresh_view();
    if (_snap.popup == BattlePopup::BuffDetail) draw_buff_help();
    watch_input_first();
}

void BattleScreen::frame_step(double dt) {
    if (_particles) _particles->step(dt);
    if (_relic_view) _relic_view->step(dt);
    if (_view->log_view) _view->log_view->step(dt);
    if (_leaving) return;
    let_go_of_released_keys();
    _engine->step(dt);
    sync();
}

FrameDemand BattleScreen::frame_step_demand() const {
    FrameDemand d = _particles ? _particles->frame_demand() : FrameDemand::idle();
    if (_view->log_view && _view->log_view->fading()) d |= FrameDemand::every_frame();
    // The fight runs: every frame. A clock-stopping popup or the end of the fight lets the
    // screen sleep until a tap (the engine's real-time waits only follow a running fight).
    const bool running = _snap.battle_active && !_engine->state().popups.stops_clock();
    if (!_leaving && (running || _snap.parry.phase != ParryPhase::Idle)) d |= FrameDemand::every_frame();
    if (release_pending()) d |= FrameDemand::every_frame();
    return d;
}

// ---- events ----------------------------------------------------------------------------

void BattleScreen::play(const BattleEvent& event) {
    if (std::holds_alternative<ViewTornDownEvent>(event)) {
        // Every running animation of the view stops where it stands, and the rules have let
        // go of the holds.
        tweens().cancel_all();
        if (_particles) _particles->clear();
        _button_held = {};
        _key_holds = {};
    } else if (std::holds_alternative<ViewBuiltEvent>(event)) {
        ++_view_builds;
        _log_shown_serial = 0;
    } else if (const auto* s = std::get_if<SoundEvent>(&event)) {
        play_sound(s->path);
    } else if (const auto* v = std::get_if<VibrateEvent>(&event)) {
        // A desktop has no vibrator: a small dot at the top tells the player it buzzed.
        if (_vibrate_dot) {
            _vibrate_dot->show();
            _vibrate_dot->raise();
            timers().after(VIBRATE_DOT_SECONDS, [dot = _vibrate_dot] {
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
    if (!_cue_player) _cue_player = media().create_music();
    // One player for the cues: a new cue cuts the one still playing.
    _cue_player->stop();
    if (_cue_player->load(q(storage.content_path(path)))) _cue_player->play();
}

void BattleScreen::play_visual(const VisualEvent& event) {
    if (_relic_view) _relic_view->play(event);
    if (!_particles) return;
    const std::string& kind = event.kind;
    const json& d = event.data;
    if (kind == "parry_cue_flash" || kind == "parry_success_flash" || kind == "parry_edge_glow") {
        QColor c = json_colour(get_list(d, "color"), Qt::white);
        c.setAlphaF(static_cast<float>(get_real(d, "alpha", c.alphaF())));
        _particles->flash({c, get_real(d, "fade_in", 0.0), get_real(d, "hold", 0.0),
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
        _particles->burst(b);
    } else if (kind == "parry_buttons_hide") {
        _view->parry_fade = std::clamp(get_real(d, "fade", 0.1), 0.0, 1.0);
    } else if (kind == "parry_button_pop") {
        const int i = get_text(d, "button", "right") == "left" ? 1 : 0;
        _view->parry_pop[i] = {get_real(d, "scale", 1.1), get_real(d, "grow", 0.08),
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
        _particles->emit_particles(e);
    }
    raise_parry();
}

void BattleScreen::leave(const SceneChangeEvent& event) {
    if (_leaving) return;
    _leaving = true;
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
    if (_leaving || gm().fade_blocks_input()) return;
    if (_buff_help || _snap.popup == BattlePopup::BuffDetail) {
        command([](BattleEngine& e) { e.close_buff_help(); });
    } else if (_relic_popup) {
        close_relic_popup();
    } else if (_player_popup) {
        close_player_popup();
    } else if (_monster_popup) {
        close_monster_popup();
    } else if (_snap.popup == BattlePopup::Escape) {
        command([](BattleEngine& e) { e.popup_button(PopupButton::CancelEscape); });
    } else if (_snap.popup == BattlePopup::None && _snap.escape_shown && _snap.escape_text == "逃跑") {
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
        for (auto& [key, releasing] : _keys_down)
            releasing = true;
        return false;
    }
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease && t != QEvent::MouseMove)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !(w == this || isAncestorOf(w)) || _leaving || gm().fade_blocks_input()) return false;
    auto* me = static_cast<QMouseEvent*>(event);
    PointerEvent p;
    p.kind = t == QEvent::MouseButtonPress     ? PointerEvent::Kind::Press
             : t == QEvent::MouseButtonRelease ? PointerEvent::Kind::Release
                                               : PointerEvent::Kind::Motion;
    const QPointF at = w->mapTo(this, me->position());
    p.x = at.x();
    p.y = at.y();
    p.primary = me->button() == Qt::LeftButton || (me->buttons() & Qt::LeftButton);
    if (!_engine->pointer(p)) return false;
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
        const auto [it, first] = _keys_down.try_emplace(key, false);
        if (!first) {
            it->second = false; // the release before was the key repeating
            return true;
        }
        key_pressed(key);
    } else if (const auto it = _keys_down.find(key); it != _keys_down.end()) {
        it->second = true;
    }
    return true;
}

bool BattleScreen::key_reaches(const QWidget* control) const {
    if (!control || !control->isVisibleTo(this) || !control->isEnabled()) return false;
    // A key is a press at its control's middle: whatever would take that press (a popup over
    // the fight, a relic mode that takes every press) takes the key too.
    const QPoint centre = control->mapTo(this, control->rect().center());
    if (_engine->pointer_claims_press(centre.x(), centre.y())) return false;
    const QWidget* top = childAt(centre);
    return top && (top == control || control->isAncestorOf(top));
}

void BattleScreen::key_pressed(int key) {
    if (const std::optional<ParryButton> b = parry_for_key(key)) {
        if (key_reaches(parry_button(*b))) command([b = *b](BattleEngine& e) { e.parry_press(b); });
        return;
    }
    if (_snap.popup != BattlePopup::None) return;
    const std::string k = skill_for_key(key);
    const auto it = std::find_if(_snap.skills.begin(), _snap.skills.end(),
                                 [&k](const SkillButtonView& b) { return b.key == k; });
    if (it == _snap.skills.end() || !it->enabled) return;
    if (!key_reaches(skill_button(k))) return;
    if (k == "skill1" || k == "skill3") {
        const std::size_t i = hold_index(k);
        int& holder = _key_holds[i];
        // A skill held by a finger on its button, or by the other key, is held already.
        if (holder != 0 || _button_held[i]) return;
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
    int& holder = _key_holds[hold_index(k)];
    if (holder != key) return;
    holder = 0;
    command([k](BattleEngine& e) { e.skill_up(k); });
}

void BattleScreen::let_go_of_released_keys() {
    std::vector<int> released;
    for (auto it = _keys_down.begin(); it != _keys_down.end();) {
        if (it->second) {
            released.push_back(it->first);
            it = _keys_down.erase(it);
        } else {
            ++it;
        }
    }
    for (const int key : released)
        key_released(key);
}

bool BattleScreen::release_pending() const {
    return std::any_of(_keys_down.begin(), _keys_down.end(), [](const auto& kv) { return kv.second; });
}

} // namespace sy::ui
