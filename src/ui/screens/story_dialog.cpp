/*
 * Plays the story in an overlay of full screen size. begin() clears the play state and shows the
 * chapter card, and only when that card is over does call_service() turn to the story service,
 * whose scene, choice and end signals drive the rest. tick() moves timers, effects, typewriter and
 * card on with the host's frames. A finished line leads either to choice buttons or to a tap that
 * asks the service for the next scene. _showing_title, _typing, _waiting_for_tap and _begun decide
 * what a tap or button may do at each moment, so the order in which they change matters.
 */
#include "ui/screens/story_dialog.h"

#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

#include "game/core/scene_paths.h"
#include "game/game.h"
#include "ui/kit/button.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/popup_layer.h"
#include "ui/kit/screen.h"
#include "ui/kit/screen_host.h"
#include "ui/kit/theme.h"
#include "ui/kit/touch_scroll.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {

using palette::HINT_GREY;

constexpr int W = Screen::WIDTH;
constexpr int H = Screen::HEIGHT;
constexpr int TEXT_PX = 24;
constexpr int DATE_PX = 48;

// Empty or unreadable colour text gives an invalid QColor, and white takes its place so the text
// stays visible on black.
QColor color_or_white(const std::string& color_text) {
    const QColor c = QColor::fromString(q(color_text));
    return c.isValid() ? c : QColor(Qt::white);
}

} // namespace

// The six steps are seconds: number in, pause, name in, hold, number out, name out. Here the
// number fades in until 1.0, the name from 1.8 to 2.8, both hold until 4.8, the number is gone at
// 5.6 and the name at 6.4.
const StoryDialog::Card StoryDialog::CHAPTER_CARD{{1.0, 0.8, 1.0, 2.0, 0.8, 0.8}};
// Same sequence at a quicker pace, 4.6 seconds in all.
const StoryDialog::Card StoryDialog::ACT_CARD{{0.8, 0.5, 0.8, 1.5, 0.5, 0.5}};

double StoryDialog::Card::total() const {
    double t = 0.0;
    for (double s : steps)
        t += s;
    return t;
}

StoryDialog::StoryDialog(QWidget* parent, Game& game, ScreenHost& host)
    : QWidget(parent), _game(game), _host(host), _story(game.story_manager()) {
    setObjectName(OBJECT_NAME);
    setGeometry(0, 0, W, H);
    if (_game.font_manager().has_font_loaded()) _host.theme().apply_to(this);
    build();
    _frame_conn = connect_scoped(_host.frame_ticked, [this](double dt) { tick(dt); });
    // Frames while it types or shows a card; its tweens and timers ask for their own.
    _frame_source = _host.add_frame_source([this] {
        const FrameDemand moving =
            _typing || _showing_title ? FrameDemand::every_frame() : FrameDemand::idle();
        // Whatever tick() is to move by itself must be covered by this sum; a new kind of motion
        // left out of it could not count on getting frames.
        return moving | _tweens.frame_demand() | _timers.frame_demand();
    });
    connect_service();
    // Black from the start, until the first card.
    raise();
    show();
}

StoryDialog::~StoryDialog() = default;

// Siblings made later lie above earlier ones, so the order here is the stacking: backdrop, text
// and buttons, title card, history, hints and the white flash on top. Full-size layers that must
// not catch taps are made transparent for the mouse.
void StoryDialog::build() {
    _backdrop = new Panel(this, StyleBox::flat(Qt::black));
    _backdrop->setGeometry(0, 0, W, H);
    _backdrop->setAttribute(Qt::WA_TransparentForMouseEvents);

    _speaker = make_label(this, {}, 26, Qt::white, Qt::AlignCenter);
    _speaker->setGeometry(20, 300, W - 40, 44);
    _line = make_label(this, {}, TEXT_PX, Qt::white, Qt::AlignHCenter | Qt::AlignTop, true);
    _line->setGeometry(40, 360, W - 80, 300);
    _continue_hint = make_label(this, QString::fromUtf8("点击继续"), 20, HINT_GREY, Qt::AlignCenter);
    _continue_hint->setGeometry(0, 880, W, 40);
    _continue_hint->hide();

    _choice_list = new QWidget(this);
    _choice_list->setGeometry(60, 620, W - 120, 320);
    _choice_layout = new QVBoxLayout(_choice_list);
    _choice_layout->setContentsMargins(0, 0, 0, 0);
    _choice_layout->setSpacing(14);
    _choice_layout->setAlignment(Qt::AlignTop);
    _choice_list->hide();

    _history_btn = new Button(QString::fromUtf8("对话历史"), this, ButtonStyle::standard(18));
    _history_btn->setGeometry(W - 130, 20, 110, 44);
    connect(_history_btn, &QAbstractButton::clicked, this, [this] { on_history_pressed(); });
    _skip_btn = new Button(QString::fromUtf8("跳过"), this, ButtonStyle::standard(18));
    _save_btn = new Button(QString::fromUtf8("保存"), this, ButtonStyle::standard(18));
    _exit_btn = new Button(QString::fromUtf8("退出"), this, ButtonStyle::standard(18));
    // Only the size is set here. begin() decides which of the three show, and
    // layout_left_buttons() then gives those their places.
    for (Button* b : {_skip_btn, _save_btn, _exit_btn}) {
        b->resize(80, 44);
        b->hide();
    }
    connect(_skip_btn, &QAbstractButton::clicked, this, [this] { on_skip_pressed(); });
    connect(_save_btn, &QAbstractButton::clicked, this, [this] { on_save_pressed(); });
    connect(_exit_btn, &QAbstractButton::clicked, this, [this] { on_exit_pressed(); });

    // The card lets taps through: the overlay ignores them while it shows, and the
    // buttons beneath stay usable.
    _title_card = new QWidget(this);
    _title_card->setGeometry(0, 0, W, H);
    _title_card->setAttribute(Qt::WA_TransparentForMouseEvents);
    _card_number = make_label(_title_card, {}, 30, QColor(230, 210, 160), Qt::AlignCenter);
    _card_number->setGeometry(0, 370, W, 50);
    _card_name = make_label(_title_card, {}, 44, Qt::white, Qt::AlignCenter, true);
    _card_name->setGeometry(20, 430, W - 40, 110);
    _title_card->hide();

    // Opaque: the line being read beneath must not show through the history's own text.
    _history_panel = new Panel(this, StyleBox::flat(QColor(0, 0, 0)));
    _history_panel->setGeometry(0, 0, W, H);
    _history_panel->set_stops_pointer(true);
    QLabel* title = make_label(_history_panel, QString::fromUtf8("对话历史"), 30, Qt::white, Qt::AlignCenter);
    title->setGeometry(0, 30, W, 50);
    auto* close = new Button(QString::fromUtf8("关闭"), _history_panel, ButtonStyle::standard(18));
    close->setGeometry(W - 120, 32, 100, 44);
    connect(close, &QAbstractButton::clicked, this, [this] { close_history(); });
    _history_panel->hide();

    // A layer of its own above the history, so a save hint can be seen whatever is open beneath
    // it.
    _hint_layer = new QWidget(this);
    _hint_layer->setGeometry(0, 0, W, H);
    _hint_layer->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Starts fully transparent; its alpha is raised by the flash_white effect alone.
    _white = new Panel(this, StyleBox::flat(QColor(255, 255, 255, 0)));
    _white->setGeometry(0, 0, W, H);
    _white->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// ---- entry points ------------------------------------------------------------------------

void StoryDialog::start_chapter(const std::string& chapter_id, bool can_skip) {
    // The only entry that can bring up the skip button, and then only with can_skip set.
    begin(Entry::Chapter, chapter_id, "", false, can_skip);
}

void StoryDialog::start_from_act(const std::string& chapter_id, const std::string& act_id, bool is_recall) {
    begin(Entry::Act, chapter_id, act_id, is_recall, false);
}

void StoryDialog::start_from_saved(const std::string& chapter_id) {
    begin(Entry::Saved, chapter_id, "", false, false);
}

void StoryDialog::begin(Entry entry, const std::string& chapter_id, const std::string& act_id, bool recall,
                        bool can_skip) {
    // Has to come first: it drops the callback of a card still running, which would otherwise
    // start the service for the earlier request.
    reset_play_state();
    // Marks this start, so that call_service() can tell whether another one came in while the
    // service was running.
    ++_start_serial;
    _entry = entry;
    _chapter_id = chapter_id;
    _act_id = act_id;
    _recall = recall;
    _can_skip = can_skip;
    // Stays false until the card is over; skip, save and exit do nothing before that.
    _begun = false;

    // The first chapter and a recalled act offer neither saving nor leaving. The second chapter
    // resumed from a save has both buttons; an act of it opened as a recall has none.
    const bool save_and_exit = chapter_id != "chapter_01" && !(entry == Entry::Act && recall);
    _skip_btn->setVisible(entry == Entry::Chapter && can_skip);
    _save_btn->setVisible(save_and_exit);
    _exit_btn->setVisible(save_and_exit);
    layout_left_buttons();

    // Needed on every start, because leaving through the exit dialog drops the connections.
    connect_service();
    // The exploration widget is hidden while the story plays and shown again by on_story_ended().
    if (entry != Entry::Chapter) {
        if (QWidget* node = exploration_node()) node->hide();
    }
    show();
    raise();
    // An earlier effect may have left the backdrop partly clear or the screen partly white.
    set_backdrop_alpha(1.0);
    set_white_alpha(0.0);
    if (entry == Entry::Saved) _story.load_progress();

    const auto [number, name] =
        chapter_card_lines(chapter_id, get_text(_story.get_chapter_info(chapter_id), "title"));
    _history.push_back(
        {{"type", "chapter"}, {"chapter_num", number.toStdString()}, {"chapter_name", name.toStdString()}});
    // The service waits for the card because display_scene() returns at once while a title shows;
    // a first scene sent earlier would be lost.
    play_card(number, name, CHAPTER_CARD, [this] { call_service(); });
}

void StoryDialog::call_service() {
    // Set before the service is called: it may end the story within the call, and on_story_ended()
    // must have the last word on this flag.
    _begun = true;
    // A copy, since a new start during the call would replace _chapter_id.
    const std::string id = _chapter_id;
    const int serial = _start_serial;
    bool ok = false;
    switch (_entry) {
    case Entry::Chapter:
        ok = _story.start_chapter(id);
        break;
    case Entry::Act:
        ok = _story.start_from_act(id, _act_id, _recall);
        break;
    case Entry::Saved:
        // load_progress put the saved cursor in place before the card.
        ok = _story.current_chapter() == id;
        // A saved cursor in another chapter counts as a failed start, and no scene is shown for
        // it.
        if (ok) _story._show_current_scene();
        break;
    }
    // The failure is reported only if this start is still the current one. If the serial was 3 and
    // a listener began another story during the call, it is now 4, and the new story must not be
    // ended for the old one.
    if (!ok && serial == _start_serial) fail_start(id);
}

// A chapter that cannot start must not leave a black screen: whoever waits for the end
// (character creation above all) is told it is over.
void StoryDialog::fail_start(const std::string& chapter_id) {
    _game.log().error("剧情章节无法开始: " + chapter_id);
    on_story_ended(chapter_id);
}

void StoryDialog::connect_service() {
    // The check makes repeated calls harmless; without it a second start would handle every signal
    // twice.
    if (!_service_conns.empty()) return;
    _service_conns.push_back(
        connect_scoped(_story.scene_changed, [this](const json& s) { on_scene_changed(s); }));
    _service_conns.push_back(
        connect_scoped(_story.choice_presented, [this](const json& c) { on_choice_presented(c); }));
    _service_conns.push_back(
        connect_scoped(_story.story_ended, [this](const std::string& id) { on_story_ended(id); }));
}

// The handles are scoped, so dropping them ends the connections.
void StoryDialog::disconnect_service() { _service_conns.clear(); }

// Clears what belongs to one playing of a story. The service connections, _begun, the entry fields
// and any save hint still on screen are left alone.
void StoryDialog::reset_play_state() {
    _showing_title = false;
    // A card cut short never runs its callback.
    _card_done = nullptr;
    _title_card->hide();
    cancel_effects();
    _current_choices = json::array();
    clear_choice_buttons();
    _choice_list->hide();
    _history = json::array();
    _last_act.clear();
    _typing = false;
    _waiting_for_tap = false;
    _current_text.clear();
    _shown_text.clear();
    _text_chars.clear();
    _char_pos = 0;
    _time_acc = 0.0;
    _speaker->clear();
    _line->clear();
    _continue_hint->hide();
    close_history();
    close_exit_confirm();
}

void StoryDialog::layout_left_buttons() {
    int y = 20;
    for (Button* b : {_skip_btn, _save_btn, _exit_btn}) {
        // isHidden() is asked rather than isVisible(), because begin() calls this before show()
        // and inside a hidden overlay no child counts as visible. Skipped buttons leave no gap:
        // the shown ones stand at 20, 74 and 128.
        if (b->isHidden()) continue;
        b->move(20, y);
        y += 54;
    }
}

// Looks by object name among the direct children of the canvas. The result is null without a
// canvas or such a child, so callers test it.
QWidget* StoryDialog::exploration_node() const {
    QWidget* root = _host.canvas();
    return root ? root->findChild<QWidget*>(EXPLORATION_NODE, Qt::FindDirectChildrenOnly) : nullptr;
}

std::pair<QString, QString> StoryDialog::chapter_card_lines(const std::string& chapter_id,
                                                            const std::string& title) {
    // Takes the chapter number off the front of the title, as the card shows it on a line of its
    // own: "第一章 X" becomes "第一章" and "X". A title without the prefix is kept whole.
    auto strip = [&](const std::string& prefix) {
        return title.rfind(prefix, 0) == 0 ? q(title.substr(prefix.size())) : q(title);
    };
    if (chapter_id == "chapter_01") return {QString::fromUtf8("第一章"), strip("第一章 ")};
    if (chapter_id == "chapter_02") return {QString::fromUtf8("第二章"), strip("第二章 ")};
    // Other chapters show their id as the number line and the full title below it.
    return {q(chapter_id), q(title)};
}

// The whole text has to be a date: "1234.5.6" matches, the same followed by a word does not. Only
// digits are counted, so a month of 13 passes as well.
bool StoryDialog::is_date_line(const QString& text) {
    static const QRegularExpression date(
        QRegularExpression::anchoredPattern("[0-9]{4}\\.[0-9]{1,2}\\.[0-9]{1,2}"));
    return date.match(text).hasMatch();
}

// ---- frames and cards --------------------------------------------------------------------

void StoryDialog::tick(double dt) {
    _timers.step(dt);
    _tweens.step(dt);
    // The typewriter before the card, so a card that ends now lends it no time.
    step_typewriter(dt);
    step_card(dt);
}

void StoryDialog::play_card(const QString& number, const QString& name, const Card& card,
                            std::function<void()> done) {
    // The card's end does not bring these back; display_scene() does that for the scene that
    // follows.
    _speaker->hide();
    _line->hide();
    _choice_list->hide();
    _continue_hint->hide();
    _card_number->setText(number);
    _card_name->setText(name);
    // Both lines start invisible, or they would flash at full strength before the first
    // step_card().
    set_opacity(_card_number, 0.0);
    set_opacity(_card_name, 0.0);
    _title_card->show();
    _showing_title = true;
    _card = card;
    _card_time = 0.0;
    _card_done = std::move(done);
}

void StoryDialog::step_card(double dt) {
    if (!_showing_title) return;
    _card_time += dt;
    const auto& s = _card.steps;
    const double t = _card_time;
    auto ramp = [](double x, double start, double len) {
        // A step of no length counts as finished, which also avoids dividing by zero.
        return len <= 0.0 ? 1.0 : std::clamp((x - start) / len, 0.0, 1.0);
    };
    const double number_out = s[0] + s[1] + s[2] + s[3];
    const double name_out = number_out + s[4];
    // With the chapter card at t = 5.2 the number is halfway out, 1 - 0.4 / 0.8 = 0.5, while the
    // name, whose own fade begins at 5.6, is still at 1.
    const double number = t < number_out ? ramp(t, 0.0, s[0]) : 1.0 - ramp(t, number_out, s[4]);
    const double name_in = s[0] + s[1];
    const double name = t < name_in    ? 0.0
                        : t < name_out ? ramp(t, name_in, s[2])
                                       : 1.0 - ramp(t, name_out, s[5]);
    set_opacity(_card_number, number);
    set_opacity(_card_name, name);
    // The small margin keeps rounding in the summed frame times from costing one more frame.
    if (t + 1e-6 >= _card.total()) end_card();
}

void StoryDialog::end_card() {
    // Lowered before the callback runs, because display_scene() and start_effects() do nothing
    // while it is set.
    _showing_title = false;
    _title_card->hide();
    // The callback is moved out and the field emptied first, as it may start the next card, for
    // instance an act card after the chapter card. Clearing the field afterwards would wipe that
    // card's own callback.
    auto done = std::move(_card_done);
    _card_done = nullptr;
    if (done) done();
}

QString StoryDialog::card_number() const { return _card_number->text(); }
QString StoryDialog::card_name() const { return _card_name->text(); }

// ---- scenes ------------------------------------------------------------------------------

void StoryDialog::on_scene_changed(const json& scene) {
    show();
    const std::string act = get_text(scene, "act");
    // A card appears only when the act changes: scenes of acts a, a, b show one at the first and
    // one at the third. A scene without an act shows none and leaves _last_act as it was.
    if (!act.empty() && act != _last_act) {
        _last_act = act;
        const std::string title = get_text(scene, "act_title");
        _history.push_back({{"type", "act"}, {"act_id", act}, {"act_title", title}});
        // The scene is copied into the callback, since the reference is good only for the duration
        // of the signal and the card runs for seconds.
        play_card(q(act), q(title), ACT_CARD, [this, scene] {
            display_scene(scene);
            start_effects(scene);
        });
        return;
    }
    display_scene(scene);
    start_effects(scene);
}

// Only stored for now; complete_text() turns the choices into buttons once the line has been typed
// out.
void StoryDialog::on_choice_presented(const json& choices) { _current_choices = choices; }

void StoryDialog::on_story_ended(const std::string& chapter_id) {
    // Everything is cleared and hidden before the end is announced, so a listener can start the
    // next story at once without having its state wiped afterwards.
    reset_play_state();
    _begun = false;
    hide();
    if (QWidget* node = exploration_node()) node->show();
    // Emitted from a copy: a listener may discard the overlay.
    Signal<const std::string&> completed = chapter_completed;
    completed.emit(chapter_id);
}

void StoryDialog::display_scene(const json& scene) {
    if (_showing_title) return;
    // A timer or tween of the last scene would otherwise go on changing the labels and the
    // backdrop of this one.
    cancel_effects();
    set_backdrop_alpha(1.0);
    set_white_alpha(0.0);

    // A scene without a speaker belongs to "narrator", and a character without a name is shown by
    // its id.
    const std::string speaker_id = get_text(scene, "speaker", "narrator");
    const json character = _story.get_character(speaker_id);
    const std::string name = get_text(character, "name", speaker_id);
    const QColor color = color_or_white(get_text(character, "color"));
    const QString profession = q(get_text(_game.game_manager().get_player_data(), "profession", "锦衣卫"));
    _current_text = q(get_text(scene, "text"));
    // Each "xxx" in the text stands for the player's profession: "xxx大人" reads "锦衣卫大人" when none
    // is set. It is replaced before the text is split and recorded, so typewriter and history both
    // carry the final wording.
    _current_text.replace(QStringLiteral("xxx"), profession);

    // Split into whole code points, so the typewriter never shows half of a surrogate pair.
    _text_chars = _current_text.toStdU32String();
    _shown_text.clear();
    _char_pos = 0;
    _time_acc = 0.0;
    _typing = true;
    _waiting_for_tap = false;
    _line->clear();
    _continue_hint->hide();
    _choice_list->hide();
    _speaker->setText(q(name));
    set_text_color(_speaker, color);
    _speaker->show();
    _line->show();

    // The same label serves both kinds of line, so size, place and alignment are set anew for
    // every scene.
    _text_large = is_date_line(_current_text);
    set_font_px(_line, _text_large ? DATE_PX : TEXT_PX);
    if (_text_large) {
        _line->setGeometry(40, 440, W - 80, 120);
        _line->setAlignment(Qt::AlignCenter);
    } else {
        _line->setGeometry(40, 360, W - 80, 300);
        _line->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    // A line without text leaves no entry in the history.
    if (!_current_text.isEmpty()) {
        _history.push_back({{"type", "dialog"},
                            {"speaker", name},
                            {"text", _current_text.toStdString()},
                            {"color", color.name().toStdString()}});
    }
}

void StoryDialog::start_effects(const json& scene) {
    if (_showing_title) return;
    // All effects of a scene start together and run side by side; a type not named below is passed
    // over.
    for (const json& effect : get_list(scene, "effects")) {
        const std::string type = get_text(effect, "type");
        if (type == "fade_to_black" || type == "fade_from_black") {
            // The fade starts from the present alpha, which display_scene() has just set to 1, so
            // fade_from_black runs from 1 to 0.
            const double to = type == "fade_to_black" ? 1.0 : 0.0;
            _effect_tweens.push_back(_tweens.add(
                get_real(effect, "duration", 1.0), _backdrop_alpha, to, QEasingCurve::Linear,
                [this](double v) { set_backdrop_alpha(v); }, {}, this));
        } else if (type == "flash_white") {
            _game.vibrator().vibrate(300);
            // Half the time goes up to white and half back: the default 0.3 gives 0.15 each way. A
            // negative duration counts as zero.
            const double half = std::max(0.0, get_real(effect, "duration", 0.3)) / 2.0;
            _effect_tweens.push_back(_tweens.add(
                half, 0.0, 1.0, QEasingCurve::Linear, [this](double v) { set_white_alpha(v); },
                [this, half] {
                    // The way back starts when the way up has ended, and its id is recorded too so
                    // that cancel_effects() can stop it.
                    _effect_tweens.push_back(_tweens.add(
                        half, 1.0, 0.0, QEasingCurve::Linear, [this](double v) { set_white_alpha(v); }, {},
                        this));
                },
                this));
        } else if (type == "long_black") {
            // Only the labels are hidden: the typewriter runs on, so part or all of the text may
            // be there when they return. If choices come up sooner, show_choices() shows the
            // labels early.
            set_backdrop_alpha(1.0);
            _speaker->hide();
            _line->hide();
            _effect_timers.push_back(_timers.after(
                get_real(effect, "duration", 2.0),
                [this] {
                    set_backdrop_alpha(1.0);
                    _speaker->show();
                    _line->show();
                },
                this));
        }
    }
}

// Ids are collected while a scene plays and dropped only here, so the lists may also name effects
// that have already ended.
void StoryDialog::cancel_effects() {
    for (Tweens::Id id : _effect_tweens)
        _tweens.cancel(id);
    for (OneShotTimers::Id id : _effect_timers)
        _timers.cancel(id);
    _effect_tweens.clear();
    _effect_timers.clear();
}

void StoryDialog::step_typewriter(double dt) {
    if (_showing_title || !_typing || _char_pos >= _text_chars.size()) return;
    _time_acc += dt;
    // Time left over is carried into the next frame, and a long frame types several characters. At
    // 0.05 seconds each, a frame of 0.12 would type two and keep 0.02. The tiny margin absorbs
    // rounding.
    while (_time_acc + 1e-9 >= TYPING_SPEED && _char_pos < _text_chars.size()) {
        ++_char_pos;
        _time_acc -= TYPING_SPEED;
    }
    _shown_text = QString::fromStdU32String(_text_chars.substr(0, _char_pos));
    _line->setText(_shown_text);
    if (_char_pos >= _text_chars.size()) {
        _typing = false;
        complete_text();
    }
}

void StoryDialog::complete_text() {
    // With choices open _waiting_for_tap stays false, so a tap beside the buttons cannot move the
    // story on.
    if (!_current_choices.empty()) {
        show_choices();
    } else {
        _waiting_for_tap = true;
        _continue_hint->show();
    }
}

void StoryDialog::show_choices() {
    // A long_black effect may still have them hidden, and the player needs the line to choose.
    _speaker->show();
    _line->show();
    clear_choice_buttons();
    for (std::size_t i = 0; i < _current_choices.size(); ++i) {
        auto* b = new Button(q(get_text(_current_choices[i], "text", "选项")), _choice_list,
                             ButtonStyle::standard(20));
        b->setFixedHeight(56);
        _choice_layout->addWidget(b);
        connect(b, &QAbstractButton::clicked, this, [this, i] {
            // Choices and buttons go before the service is told, because it may present the next
            // choices within the call and clearing afterwards would remove those.
            _current_choices = json::array();
            clear_choice_buttons();
            _story.select_choice(static_cast<std::int64_t>(i));
        });
        b->show();
    }
    _choice_list->show();
}

void StoryDialog::clear_choice_buttons() {
    // A button may be the one being pressed: out of sight now, deleted later.
    for (Button* b : _choice_list->findChildren<Button*>(QString(), Qt::FindDirectChildrenOnly)) {
        _choice_layout->removeWidget(b);
        b->hide();
        // Without a parent the button is no longer found by findChildren(), so choice_buttons()
        // lists current ones even before the deletion happens.
        b->setParent(nullptr);
        b->deleteLater();
    }
}

std::vector<Button*> StoryDialog::choice_buttons() const {
    std::vector<Button*> out;
    for (Button* b : _choice_list->findChildren<Button*>(QString(), Qt::FindDirectChildrenOnly))
        out.push_back(b);
    return out;
}

// Tells whether the label itself was hidden, whatever the state of the overlay around it.
bool StoryDialog::speaker_visible() const { return !_speaker->isHidden(); }
QString StoryDialog::speaker_name() const { return _speaker->text(); }

// ---- taps --------------------------------------------------------------------------------

void StoryDialog::mousePressEvent(QMouseEvent* event) {
    // Accepting keeps the press from travelling on to the parent widget.
    event->accept();
    if (event->button() == Qt::LeftButton) tap();
}

void StoryDialog::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
// Qt's own handler would treat the second press of a quick pair as another press; accepting it
// here means it does not count as a tap.
void StoryDialog::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

// The first tap completes a line still being typed, the next one moves on. With the history open,
// a card showing or choices waiting, a tap does nothing.
void StoryDialog::tap() {
    if (_history_open || _showing_title) return;
    if (_typing) {
        _char_pos = _text_chars.size();
        _shown_text = _current_text;
        _line->setText(_shown_text);
        _typing = false;
        complete_text();
    } else if (_waiting_for_tap) {
        // Flag and hint are cleared before the service is called, since it may show the next scene
        // or end the story within the call. Nothing may follow that call here, as a listener to
        // the end may discard the overlay.
        _waiting_for_tap = false;
        _continue_hint->hide();
        _story.advance_scene();
    }
}

// ---- buttons -----------------------------------------------------------------------------

void StoryDialog::on_history_pressed() {
    if (_history_open) {
        close_history();
    } else {
        open_history();
    }
}

void StoryDialog::open_history() {
    // The list is built anew from _history at each opening, so it shows the lines added since the
    // last time.
    if (_history_list) _history_list->deleteLater();
    auto* list = new DragScrollArea(_history_panel);
    list->setGeometry(20, 100, W - 40, H - 130);
    auto* layout = static_cast<QVBoxLayout*>(list->content()->layout());
    layout->setSpacing(10);
    auto add = [&](const QString& text, int px, const QColor& color, Qt::Alignment align) {
        QLabel* l = make_label(list->content(), text, px, color, align, true);
        layout->addWidget(l);
    };
    for (const json& entry : _history) {
        const std::string type = get_text(entry, "type");
        if (type == "chapter" || type == "act") {
            // Chapter and act entries look alike, two centred lines, and differ only in the keys
            // they are read from.
            const bool chapter = type == "chapter";
            layout->addSpacing(8);
            add(q(get_text(entry, chapter ? "chapter_num" : "act_id")), 22, QColor(230, 210, 160),
                Qt::AlignCenter);
            add(q(get_text(entry, chapter ? "chapter_name" : "act_title")), 20, Qt::white, Qt::AlignCenter);
            layout->addSpacing(8);
        } else {
            const QString name = q(get_text(entry, "speaker"));
            if (!name.isEmpty()) add(name, 18, color_or_white(get_text(entry, "color")), Qt::AlignLeft);
            add(q(get_text(entry, "text")), 20, Qt::white, Qt::AlignLeft);
        }
    }
    layout->addStretch(1);
    follow_finger(list); // the platform's own list scrolling
    list->show();
    _history_list = list;
    _history_panel->show();
    // Raising the panel puts it above everything, so the hint layer and the white flash are raised
    // after it to stay on top.
    _history_panel->raise();
    _hint_layer->raise();
    _white->raise();
    _history_open = true;
}

// The list stays in the hidden panel until the next opening replaces it.
void StoryDialog::close_history() {
    _history_panel->hide();
    _history_open = false;
}

void StoryDialog::on_skip_pressed() {
    if (!_begun) return; // the chapter has not started yet
    // The overlay is not closed here; that is the work of on_story_ended().
    _story.end_chapter();
}

void StoryDialog::on_save_pressed() {
    if (!_begun) return;
    show_save_hint(_story.save_progress());
}

void StoryDialog::show_save_hint(bool ok) {
    auto* hint =
        new Panel(_hint_layer, StyleBox::framed(QColor(20, 20, 24, 230), QColor(180, 150, 90), 2, 10));
    hint->setGeometry(150, 770, W - 300, 56);
    QLabel* label = make_label(hint, QString::fromUtf8(ok ? "保存成功！" : "保存失败！"), 22,
                               ok ? QColor(140, 230, 140) : QColor(240, 120, 110), Qt::AlignCenter);
    label->setGeometry(0, 0, hint->width(), hint->height());
    hint->show();
    // The guard turns null if the panel is destroyed first, so the late steps below never touch a
    // dead one.
    QPointer<Panel> guard(hint);
    // The hint stands for SAVE_HINT_SECONDS, fades for SAVE_HINT_FADE and is then deleted. Its
    // timer is not among the effect timers, so a change of scene does not cut it short.
    _timers.after(
        SAVE_HINT_SECONDS,
        [this, guard] {
            if (!guard) return;
            _tweens.add(
                SAVE_HINT_FADE, 1.0, 0.0, QEasingCurve::Linear,
                [guard](double v) {
                    if (guard) set_opacity(guard, v);
                },
                [guard] {
                    if (guard) guard->deleteLater();
                },
                guard);
        },
        hint);
}

void StoryDialog::on_exit_pressed() {
    // A second press while the dialog is open does not stack another one.
    if (!_begun || _exit_confirm) return;
    auto* confirm =
        new PopupLayer(this, QSize(420, 250), PopupLayer::default_panel_box(), QColor(0, 0, 0, 179));
    Panel* panel = confirm->panel();
    QLabel* title = make_label(panel, QString::fromUtf8("退出提示"), 26, Qt::white, Qt::AlignCenter);
    title->setGeometry(0, 20, panel->width(), 40);
    QLabel* text = make_label(panel, QString::fromUtf8("是否退出？未保存的进度将丢失"), 20, Qt::white,
                              Qt::AlignCenter, true);
    text->setGeometry(20, 76, panel->width() - 40, 80);
    auto* cancel = new Button(QString::fromUtf8("取消"), panel, ButtonStyle::standard(20));
    cancel->setGeometry(40, 172, 150, 52);
    auto* ok = new Button(QString::fromUtf8("确定"), panel, ButtonStyle::tinted(QColor(150, 60, 50), 20));
    ok->setGeometry(panel->width() - 190, 172, 150, 52);
    connect(cancel, &QAbstractButton::clicked, this, [this] { close_exit_confirm(); });
    connect(ok, &QAbstractButton::clicked, this, [this] { on_exit_confirmed(); });
    for (QWidget* w : {static_cast<QWidget*>(title), static_cast<QWidget*>(text),
                       static_cast<QWidget*>(cancel), static_cast<QWidget*>(ok)}) {
        w->show(); // made after the layer showed itself
    }
    // As the newest child the dialog would lie above all; this puts it back below the save hints
    // and the white flash.
    confirm->stackUnder(_hint_layer);
    _exit_confirm = confirm;
}

void StoryDialog::close_exit_confirm() {
    if (!_exit_confirm) return;
    PopupLayer* confirm = _exit_confirm;
    // The field is emptied first so a new dialog can open right away. The old one is deleted
    // later, because this call usually comes from one of its own buttons.
    _exit_confirm = nullptr;
    confirm->hide();
    confirm->deleteLater();
}

void StoryDialog::on_exit_confirmed() {
    close_exit_confirm();
    // The end that leaving announces is not ours to act on.
    disconnect_service();
    _story.leave_for_exploration();
    // This way out sends no chapter_completed and does not show the exploration widget again; the
    // change of scene takes over. The next begin() restores the connections.
    reset_play_state();
    _begun = false;
    hide();
    _game.game_manager().change_scene(scene_path_for("exploration"));
}

void StoryDialog::set_backdrop_alpha(double a) {
    // The clamped value is kept because the fades take it as their starting point.
    _backdrop_alpha = std::clamp(a, 0.0, 1.0);
    // Adding 0.5 rounds to the nearest step: an alpha of 0.5 gives 127.5 + 0.5 = 128.
    _backdrop->set_style(StyleBox::flat(QColor(0, 0, 0, static_cast<int>(_backdrop_alpha * 255.0 + 0.5))));
}

void StoryDialog::set_white_alpha(double a) {
    _white_alpha = std::clamp(a, 0.0, 1.0);
    _white->set_style(StyleBox::flat(QColor(255, 255, 255, static_cast<int>(_white_alpha * 255.0 + 0.5))));
}

} // namespace sy::ui
