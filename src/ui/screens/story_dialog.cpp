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

QColor color_or_white(const std::string& color_text) {
    const QColor c = QColor::fromString(q(color_text));
    return c.isValid() ? c : QColor(Qt::white);
}

} // namespace

const StoryDialog::Card StoryDialog::CHAPTER_CARD{{1.0, 0.8, 1.0, 2.0, 0.8, 0.8}};
const StoryDialog::Card StoryDialog::ACT_CARD{{0.8, 0.5, 0.8, 1.5, 0.5, 0.5}};

double StoryDialog::Card::total() const {
    double t = 0.0;
    for (double s : steps)
        t += s;
    return t;
}

StoryDialog::StoryDialog(QWidget* parent, Game& game, ScreenHost& host)
    : QWidget(parent), game_(game), host_(host), story_(game.story_manager()) {
    setObjectName(OBJECT_NAME);
    setGeometry(0, 0, W, H);
    if (game_.font_manager().has_font_loaded()) host_.theme().apply_to(this);
    build();
    frame_conn_ = connect_scoped(host_.frame_ticked, [this](double dt) { tick(dt); });
    // Frames while it types or shows a card; its tweens and timers ask for their own.
    frame_source_ = host_.add_frame_source([this] {
        const FrameDemand moving =
            typing_ || showing_title_ ? FrameDemand::every_frame() : FrameDemand::idle();
        return moving | tweens_.frame_demand() | timers_.frame_demand();
    });
    connect_service();
    // Black from the start, until the first card.
    raise();
    show();
}

StoryDialog::~StoryDialog() = default;

void StoryDialog::build() {
    backdrop_ = new Panel(this, StyleBox::flat(Qt::black));
    backdrop_->setGeometry(0, 0, W, H);
    backdrop_->setAttribute(Qt::WA_TransparentForMouseEvents);

    speaker_ = make_label(this, {}, 26, Qt::white, Qt::AlignCenter);
    speaker_->setGeometry(20, 300, W - 40, 44);
    line_ = make_label(this, {}, TEXT_PX, Qt::white, Qt::AlignHCenter | Qt::AlignTop, true);
    line_->setGeometry(40, 360, W - 80, 300);
    continue_hint_ = make_label(this, QString::fromUtf8("点击继续"), 20, HINT_GREY, Qt::AlignCenter);
    continue_hint_->setGeometry(0, 880, W, 40);
    continue_hint_->hide();

    choice_list_ = new QWidget(this);
    choice_list_->setGeometry(60, 620, W - 120, 320);
    choice_layout_ = new QVBoxLayout(choice_list_);
    choice_layout_->setContentsMargins(0, 0, 0, 0);
    choice_layout_->setSpacing(14);
    choice_layout_->setAlignment(Qt::AlignTop);
    choice_list_->hide();

    history_btn_ = new Button(QString::fromUtf8("对话历史"), this, ButtonStyle::standard(18));
    history_btn_->setGeometry(W - 130, 20, 110, 44);
    connect(history_btn_, &QAbstractButton::clicked, this, [this] { on_history_pressed(); });
    skip_btn_ = new Button(QString::fromUtf8("跳过"), this, ButtonStyle::standard(18));
    save_btn_ = new Button(QString::fromUtf8("保存"), this, ButtonStyle::standard(18));
    exit_btn_ = new Button(QString::fromUtf8("退出"), this, ButtonStyle::standard(18));
    for (Button* b : {skip_btn_, save_btn_, exit_btn_}) {
        b->resize(80, 44);
        b->hide();
    }
    connect(skip_btn_, &QAbstractButton::clicked, this, [this] { on_skip_pressed(); });
    connect(save_btn_, &QAbstractButton::clicked, this, [this] { on_save_pressed(); });
    connect(exit_btn_, &QAbstractButton::clicked, this, [this] { on_exit_pressed(); });

    // The card lets taps through: the overlay ignores them while it shows, and the
    // buttons beneath stay usable.
    title_card_ = new QWidget(this);
    title_card_->setGeometry(0, 0, W, H);
    title_card_->setAttribute(Qt::WA_TransparentForMouseEvents);
    card_number_ = make_label(title_card_, {}, 30, QColor(230, 210, 160), Qt::AlignCenter);
    card_number_->setGeometry(0, 370, W, 50);
    card_name_ = make_label(title_card_, {}, 44, Qt::white, Qt::AlignCenter, true);
    card_name_->setGeometry(20, 430, W - 40, 110);
    title_card_->hide();

    // Opaque: the line being read beneath must not show through the history's own text.
    history_panel_ = new Panel(this, StyleBox::flat(QColor(0, 0, 0)));
    history_panel_->setGeometry(0, 0, W, H);
    history_panel_->set_stops_pointer(true);
    QLabel* title = make_label(history_panel_, QString::fromUtf8("对话历史"), 30, Qt::white, Qt::AlignCenter);
    title->setGeometry(0, 30, W, 50);
    auto* close = new Button(QString::fromUtf8("关闭"), history_panel_, ButtonStyle::standard(18));
    close->setGeometry(W - 120, 32, 100, 44);
    connect(close, &QAbstractButton::clicked, this, [this] { close_history(); });
    history_panel_->hide();

    hint_layer_ = new QWidget(this);
    hint_layer_->setGeometry(0, 0, W, H);
    hint_layer_->setAttribute(Qt::WA_TransparentForMouseEvents);

    white_ = new Panel(this, StyleBox::flat(QColor(255, 255, 255, 0)));
    white_->setGeometry(0, 0, W, H);
    white_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// ---- entry points ------------------------------------------------------------------------

void StoryDialog::start_chapter(const std::string& chapter_id, bool can_skip) {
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
    reset_play_state();
    ++start_serial_;
    entry_ = entry;
    chapter_id_ = chapter_id;
    act_id_ = act_id;
    recall_ = recall;
    can_skip_ = can_skip;
    begun_ = false;

    const bool save_and_exit = chapter_id != "chapter_01" && !(entry == Entry::Act && recall);
    skip_btn_->setVisible(entry == Entry::Chapter && can_skip);
    save_btn_->setVisible(save_and_exit);
    exit_btn_->setVisible(save_and_exit);
    layout_left_buttons();

    connect_service();
    if (entry != Entry::Chapter) {
        if (QWidget* node = exploration_node()) node->hide();
    }
    show();
    raise();
    set_backdrop_alpha(1.0);
    set_white_alpha(0.0);
    if (entry == Entry::Saved) story_.load_progress();

    const auto [number, name] =
        chapter_card_lines(chapter_id, get_text(story_.get_chapter_info(chapter_id), "title"));
    history_.push_back(
        {{"type", "chapter"}, {"chapter_num", number.toStdString()}, {"chapter_name", name.toStdString()}});
    play_card(number, name, CHAPTER_CARD, [this] { call_service(); });
}

void StoryDialog::call_service() {
    begun_ = true;
    const std::string id = chapter_id_;
    const int serial = start_serial_;
    bool ok = false;
    switch (entry_) {
    case Entry::Chapter:
        ok = story_.start_chapter(id);
        break;
    case Entry::Act:
        ok = story_.start_from_act(id, act_id_, recall_);
        break;
    case Entry::Saved:
        // load_progress put the saved cursor in place before the card.
        ok = story_.current_chapter() == id;
        if (ok) story_._show_current_scene();
        break;
    }
    if (!ok && serial == start_serial_) fail_start(id);
}

// A chapter that cannot start must not leave a black screen: whoever waits for the end
// (character creation above all) is told it is over.
void StoryDialog::fail_start(const std::string& chapter_id) {
    game_.log().error("剧情章节无法开始: " + chapter_id);
    on_story_ended(chapter_id);
}

void StoryDialog::connect_service() {
    if (!service_conns_.empty()) return;
    service_conns_.push_back(
        connect_scoped(story_.scene_changed, [this](const json& s) { on_scene_changed(s); }));
    service_conns_.push_back(
        connect_scoped(story_.choice_presented, [this](const json& c) { on_choice_presented(c); }));
    service_conns_.push_back(
        connect_scoped(story_.story_ended, [this](const std::string& id) { on_story_ended(id); }));
}

void StoryDialog::disconnect_service() { service_conns_.clear(); }

void StoryDialog::reset_play_state() {
    showing_title_ = false;
    card_done_ = nullptr;
    title_card_->hide();
    cancel_effects();
    current_choices_ = json::array();
    clear_choice_buttons();
    choice_list_->hide();
    history_ = json::array();
    last_act_.clear();
    typing_ = false;
    waiting_for_tap_ = false;
    current_text_.clear();
    shown_text_.clear();
    text_chars_.clear();
    char_pos_ = 0;
    time_acc_ = 0.0;
    speaker_->clear();
    line_->clear();
    continue_hint_->hide();
    close_history();
    close_exit_confirm();
}

void StoryDialog::layout_left_buttons() {
    int y = 20;
    for (Button* b : {skip_btn_, save_btn_, exit_btn_}) {
        if (b->isHidden()) continue;
        b->move(20, y);
        y += 54;
    }
}

QWidget* StoryDialog::exploration_node() const {
    QWidget* root = host_.canvas();
    return root ? root->findChild<QWidget*>(EXPLORATION_NODE, Qt::FindDirectChildrenOnly) : nullptr;
}

std::pair<QString, QString> StoryDialog::chapter_card_lines(const std::string& chapter_id,
                                                            const std::string& title) {
    auto strip = [&](const std::string& prefix) {
        return title.rfind(prefix, 0) == 0 ? q(title.substr(prefix.size())) : q(title);
    };
    if (chapter_id == "chapter_01") return {QString::fromUtf8("第一章"), strip("第一章 ")};
    if (chapter_id == "chapter_02") return {QString::fromUtf8("第二章"), strip("第二章 ")};
    return {q(chapter_id), q(title)};
}

bool StoryDialog::is_date_line(const QString& text) {
    static const QRegularExpression date(
        QRegularExpression::anchoredPattern("[0-9]{4}\\.[0-9]{1,2}\\.[0-9]{1,2}"));
    return date.match(text).hasMatch();
}

// ---- frames and cards --------------------------------------------------------------------

void StoryDialog::tick(double dt) {
    timers_.step(dt);
    tweens_.step(dt);
    // The typewriter before the card, so a card that ends now lends it no time.
    step_typewriter(dt);
    step_card(dt);
}

void StoryDialog::play_card(const QString& number, const QString& name, const Card& card,
                            std::function<void()> done) {
    speaker_->hide();
    line_->hide();
    choice_list_->hide();
    continue_hint_->hide();
    card_number_->setText(number);
    card_name_->setText(name);
    set_opacity(card_number_, 0.0);
    set_opacity(card_name_, 0.0);
    title_card_->show();
    showing_title_ = true;
    card_ = card;
    card_time_ = 0.0;
    card_done_ = std::move(done);
}

void StoryDialog::step_card(double dt) {
    if (!showing_title_) return;
    card_time_ += dt;
    const auto& s = card_.steps;
    const double t = card_time_;
    auto ramp = [](double x, double start, double len) {
        return len <= 0.0 ? 1.0 : std::clamp((x - start) / len, 0.0, 1.0);
    };
    const double number_out = s[0] + s[1] + s[2] + s[3];
    const double name_out = number_out + s[4];
    const double number = t < number_out ? ramp(t, 0.0, s[0]) : 1.0 - ramp(t, number_out, s[4]);
    const double name_in = s[0] + s[1];
    const double name = t < name_in    ? 0.0
                        : t < name_out ? ramp(t, name_in, s[2])
                                       : 1.0 - ramp(t, name_out, s[5]);
    set_opacity(card_number_, number);
    set_opacity(card_name_, name);
    if (t + 1e-6 >= card_.total()) end_card();
}

void StoryDialog::end_card() {
    showing_title_ = false;
    title_card_->hide();
    auto done = std::move(card_done_);
    card_done_ = nullptr;
    if (done) done();
}

QString StoryDialog::card_number() const { return card_number_->text(); }
QString StoryDialog::card_name() const { return card_name_->text(); }

// ---- scenes ------------------------------------------------------------------------------

void StoryDialog::on_scene_changed(const json& scene) {
    show();
    const std::string act = get_text(scene, "act");
    if (!act.empty() && act != last_act_) {
        last_act_ = act;
        const std::string title = get_text(scene, "act_title");
        history_.push_back({{"type", "act"}, {"act_id", act}, {"act_title", title}});
        play_card(q(act), q(title), ACT_CARD, [this, scene] {
            display_scene(scene);
            start_effects(scene);
        });
        return;
    }
    display_scene(scene);
    start_effects(scene);
}

void StoryDialog::on_choice_presented(const json& choices) { current_choices_ = choices; }

void StoryDialog::on_story_ended(const std::string& chapter_id) {
    reset_play_state();
    begun_ = false;
    hide();
    if (QWidget* node = exploration_node()) node->show();
    // Emitted from a copy: a listener may discard the overlay.
    Signal<const std::string&> completed = chapter_completed;
    completed.emit(chapter_id);
}

void StoryDialog::display_scene(const json& scene) {
    if (showing_title_) return;
    cancel_effects();
    set_backdrop_alpha(1.0);
    set_white_alpha(0.0);

    const std::string speaker_id = get_text(scene, "speaker", "narrator");
    const json character = story_.get_character(speaker_id);
    const std::string name = get_text(character, "name", speaker_id);
    const QColor color = color_or_white(get_text(character, "color"));
    const QString profession = q(get_text(game_.game_manager().get_player_data(), "profession", "锦衣卫"));
    current_text_ = q(get_text(scene, "text"));
    current_text_.replace(QStringLiteral("xxx"), profession);

    text_chars_ = current_text_.toStdU32String();
    shown_text_.clear();
    char_pos_ = 0;
    time_acc_ = 0.0;
    typing_ = true;
    waiting_for_tap_ = false;
    line_->clear();
    continue_hint_->hide();
    choice_list_->hide();
    speaker_->setText(q(name));
    set_text_color(speaker_, color);
    speaker_->show();
    line_->show();

    text_large_ = is_date_line(current_text_);
    set_font_px(line_, text_large_ ? DATE_PX : TEXT_PX);
    if (text_large_) {
        line_->setGeometry(40, 440, W - 80, 120);
        line_->setAlignment(Qt::AlignCenter);
    } else {
        line_->setGeometry(40, 360, W - 80, 300);
        line_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    if (!current_text_.isEmpty()) {
        history_.push_back({{"type", "dialog"},
                            {"speaker", name},
                            {"text", current_text_.toStdString()},
                            {"color", color.name().toStdString()}});
    }
}

void StoryDialog::start_effects(const json& scene) {
    if (showing_title_) return;
    for (const json& effect : get_list(scene, "effects")) {
        const std::string type = get_text(effect, "type");
        if (type == "fade_to_black" || type == "fade_from_black") {
            const double to = type == "fade_to_black" ? 1.0 : 0.0;
            effect_tweens_.push_back(tweens_.add(
                get_real(effect, "duration", 1.0), backdrop_alpha_, to, QEasingCurve::Linear,
                [this](double v) { set_backdrop_alpha(v); }, {}, this));
        } else if (type == "flash_white") {
            game_.vibrator().vibrate(300);
            const double half = std::max(0.0, get_real(effect, "duration", 0.3)) / 2.0;
            effect_tweens_.push_back(tweens_.add(
                half, 0.0, 1.0, QEasingCurve::Linear, [this](double v) { set_white_alpha(v); },
                [this, half] {
                    effect_tweens_.push_back(tweens_.add(
                        half, 1.0, 0.0, QEasingCurve::Linear, [this](double v) { set_white_alpha(v); }, {},
                        this));
                },
                this));
        } else if (type == "long_black") {
            set_backdrop_alpha(1.0);
            speaker_->hide();
            line_->hide();
            effect_timers_.push_back(timers_.after(
                get_real(effect, "duration", 2.0),
                [this] {
                    set_backdrop_alpha(1.0);
                    speaker_->show();
                    line_->show();
                },
                this));
        }
    }
}

void StoryDialog::cancel_effects() {
    for (Tweens::Id id : effect_tweens_)
        tweens_.cancel(id);
    for (OneShotTimers::Id id : effect_timers_)
        timers_.cancel(id);
    effect_tweens_.clear();
    effect_timers_.clear();
}

void StoryDialog::step_typewriter(double dt) {
    if (showing_title_ || !typing_ || char_pos_ >= text_chars_.size()) return;
    time_acc_ += dt;
    while (time_acc_ + 1e-9 >= TYPING_SPEED && char_pos_ < text_chars_.size()) {
        ++char_pos_;
        time_acc_ -= TYPING_SPEED;
    }
    shown_text_ = QString::fromStdU32String(text_chars_.substr(0, char_pos_));
    line_->setText(shown_text_);
    if (char_pos_ >= text_chars_.size()) {
        typing_ = false;
        complete_text();
    }
}

void StoryDialog::complete_text() {
    if (!current_choices_.empty()) {
        show_choices();
    } else {
        waiting_for_tap_ = true;
        continue_hint_->show();
    }
}

void StoryDialog::show_choices() {
    speaker_->show();
    line_->show();
    clear_choice_buttons();
    for (std::size_t i = 0; i < current_choices_.size(); ++i) {
        auto* b = new Button(q(get_text(current_choices_[i], "text", "选项")), choice_list_,
                             ButtonStyle::standard(20));
        b->setFixedHeight(56);
        choice_layout_->addWidget(b);
        connect(b, &QAbstractButton::clicked, this, [this, i] {
            current_choices_ = json::array();
            clear_choice_buttons();
            story_.select_choice(static_cast<std::int64_t>(i));
        });
        b->show();
    }
    choice_list_->show();
}

void StoryDialog::clear_choice_buttons() {
    // A button may be the one being pressed: out of sight now, deleted later.
    for (Button* b : choice_list_->findChildren<Button*>(QString(), Qt::FindDirectChildrenOnly)) {
        choice_layout_->removeWidget(b);
        b->hide();
        b->setParent(nullptr);
        b->deleteLater();
    }
}

std::vector<Button*> StoryDialog::choice_buttons() const {
    std::vector<Button*> out;
    for (Button* b : choice_list_->findChildren<Button*>(QString(), Qt::FindDirectChildrenOnly))
        out.push_back(b);
    return out;
}

bool StoryDialog::speaker_visible() const { return !speaker_->isHidden(); }
QString StoryDialog::speaker_name() const { return speaker_->text(); }

// ---- taps --------------------------------------------------------------------------------

void StoryDialog::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) tap();
}

void StoryDialog::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void StoryDialog::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void StoryDialog::tap() {
    if (history_open_ || showing_title_) return;
    if (typing_) {
        char_pos_ = text_chars_.size();
        shown_text_ = current_text_;
        line_->setText(shown_text_);
        typing_ = false;
        complete_text();
    } else if (waiting_for_tap_) {
        waiting_for_tap_ = false;
        continue_hint_->hide();
        story_.advance_scene();
    }
}

// ---- buttons -----------------------------------------------------------------------------

void StoryDialog::on_history_pressed() {
    if (history_open_) {
        close_history();
    } else {
        open_history();
    }
}

void StoryDialog::open_history() {
    if (history_list_) history_list_->deleteLater();
    auto* list = new DragScrollArea(history_panel_);
    list->setGeometry(20, 100, W - 40, H - 130);
    auto* layout = static_cast<QVBoxLayout*>(list->content()->layout());
    layout->setSpacing(10);
    auto add = [&](const QString& text, int px, const QColor& color, Qt::Alignment align) {
        QLabel* l = make_label(list->content(), text, px, color, align, true);
        layout->addWidget(l);
    };
    for (const json& entry : history_) {
        const std::string type = get_text(entry, "type");
        if (type == "chapter" || type == "act") {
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
    history_list_ = list;
    history_panel_->show();
    history_panel_->raise();
    hint_layer_->raise();
    white_->raise();
    history_open_ = true;
}

void StoryDialog::close_history() {
    history_panel_->hide();
    history_open_ = false;
}

void StoryDialog::on_skip_pressed() {
    if (!begun_) return; // the chapter has not started yet
    story_.end_chapter();
}

void StoryDialog::on_save_pressed() {
    if (!begun_) return;
    show_save_hint(story_.save_progress());
}

void StoryDialog::show_save_hint(bool ok) {
    auto* hint =
        new Panel(hint_layer_, StyleBox::framed(QColor(20, 20, 24, 230), QColor(180, 150, 90), 2, 10));
    hint->setGeometry(150, 770, W - 300, 56);
    QLabel* label = make_label(hint, QString::fromUtf8(ok ? "保存成功！" : "保存失败！"), 22,
                               ok ? QColor(140, 230, 140) : QColor(240, 120, 110), Qt::AlignCenter);
    label->setGeometry(0, 0, hint->width(), hint->height());
    hint->show();
    QPointer<Panel> guard(hint);
    timers_.after(
        SAVE_HINT_SECONDS,
        [this, guard] {
            if (!guard) return;
            tweens_.add(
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
    if (!begun_ || exit_confirm_) return;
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
    confirm->stackUnder(hint_layer_);
    exit_confirm_ = confirm;
}

void StoryDialog::close_exit_confirm() {
    if (!exit_confirm_) return;
    PopupLayer* confirm = exit_confirm_;
    exit_confirm_ = nullptr;
    confirm->hide();
    confirm->deleteLater();
}

void StoryDialog::on_exit_confirmed() {
    close_exit_confirm();
    // The end that leaving announces is not ours to act on.
    disconnect_service();
    story_.leave_for_exploration();
    reset_play_state();
    begun_ = false;
    hide();
    game_.game_manager().change_scene(scene_path_for("exploration"));
}

void StoryDialog::set_backdrop_alpha(double a) {
    backdrop_alpha_ = std::clamp(a, 0.0, 1.0);
    backdrop_->set_style(StyleBox::flat(QColor(0, 0, 0, static_cast<int>(backdrop_alpha_ * 255.0 + 0.5))));
}

void StoryDialog::set_white_alpha(double a) {
    white_alpha_ = std::clamp(a, 0.0, 1.0);
    white_->set_style(StyleBox::flat(QColor(255, 255, 255, static_cast<int>(white_alpha_ * 255.0 + 0.5))));
}

} // namespace sy::ui
