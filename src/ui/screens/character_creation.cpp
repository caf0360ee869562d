#include "ui/screens/character_creation.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "game/game.h"
#include "game/progression/character_creation_rules.h"
#include "platform/log.h"
#include "ui/kit/button.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/popup_layer.h"
#include "ui/kit/widgets.h"
#include "ui/screens/character_creation/profession_picture.h"
#include "ui/screens/story_dialog.h"

namespace sy::ui {

namespace {

using palette::CHOSEN_YELLOW;
using palette::DETAIL_TEXT;
using palette::GOLD_FILL;
using palette::GREY_FILL;
using palette::MESSAGE_RED;
using palette::PALE_GOLD;
using palette::SCRIM;
using palette::TITLE_GOLD;

constexpr int W = Screen::WIDTH;
constexpr int H = Screen::HEIGHT;

// The screen's buttons: flat, a white border, rounded corners, lighter under the pointer.
ButtonStyle creation_button(const QColor& fill, int px = 22, const QColor& text = Qt::white) {
    ButtonStyle s = ButtonStyle::tinted(fill, px, text);
    for (StyleBox* box : {&s.normal, &s.hover, &s.pressed}) {
        box->border = Qt::white;
        box->border_width = 2;
        box->radius = 12;
    }
    return s;
}

// Size of a detail line by how it begins, tested in this order.
int detail_font_px(const std::string& line) {
    auto begins = [&line](const char* prefix) { return line.rfind(prefix, 0) == 0; };
    if (begins("【")) return 28;
    if (begins("·")) return 18;
    if (begins("★")) return 20;
    if (begins("  ·")) return 16;
    return 20;
}

QRect to_qrect(const CanvasRect& r) { return QRect(qRound(r.x), qRound(r.y), qRound(r.w), qRound(r.h)); }

// Removes a control from the screen at once; deleted when safe.
template <class T> void discard(QPointer<T>& w) {
    if (!w) return;
    w->hide();
    w->deleteLater();
    w = nullptr;
}

} // namespace

CharacterCreationScreen::CharacterCreationScreen(const ScreenContext& ctx) : Screen(ctx) {
    set_background_color(Qt::black);
    build();
}

CharacterCreationScreen::~CharacterCreationScreen() {
    // The dialog's signal must outlive the connection to it.
    story_conn_.reset();
}

// ---- drawing ---------------------------------------------------------------------------------

void CharacterCreationScreen::build() {
    field_ = nullptr;
    message_ = nullptr;
    cells_.clear();
    camp_buttons_.clear();
    bg_toggle_ = nullptr;
    switch (stage_) {
    case CreationStage::NICKNAME:
        if (!nickname_done_) build_nickname_page();
        break;
    case CreationStage::PROFESSION_SELECT:
        build_profession_grid();
        break;
    case CreationStage::PROFESSION_DETAIL:
        if (detail_shown_)
            build_detail_page();
        else
            build_zoom_picture();
        break;
    case CreationStage::FACTION:
        build_faction_page();
        break;
    }
    if (story_hint_) _show_story_hint_dialog();
    if (developing_popup_ && stage_ == CreationStage::PROFESSION_SELECT) _show_developing_popup();
    restack();
}

void CharacterCreationScreen::restack() {
    if (hint_) hint_->raise();
    if (fade_to_story_) fade_to_story_->raise();
    if (fade_to_profession_) fade_to_profession_->raise();
    if (story_) story_->raise();
    if (popup_) popup_->raise();
}

void CharacterCreationScreen::build_nickname_page() {
    put_label(this, q("你的名字？"), QRect(0, 280, W, 64), 38, PALE_GOLD);
    auto* line = new Panel(this, StyleBox::flat(QColor(214, 178, 100, 150), 1));
    line->setGeometry(210, 352, 120, 2);
    line->show();

    field_ = new QLineEdit(this);
    field_->setPlaceholderText(q("请输入昵称"));
    field_->setAlignment(Qt::AlignCenter);
    set_font_px(field_, 24);
    field_->setStyleSheet(
        "QLineEdit { background: rgba(255,255,255,18); color: white; border: 2px solid white;"
        " border-radius: 12px; padding: 0 14px; selection-background-color: rgb(186,138,34); }");
    field_->setGeometry(100, 386, 340, 62);
    field_->show();

    Button* ok = put_button(this, q("确认"), QRect(170, 480, 200, 60), creation_button(GOLD_FILL));
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_nickname_confirmed(); });

    message_ = put_label(this, QString(), QRect(30, 566, W - 60, 36), 20, MESSAGE_RED);
}

void CharacterCreationScreen::build_profession_grid() {
    put_label(this, q("点击职业图片查看详情，选择心仪职业"), QRect(0, 136, W, 40), 21, PALE_GOLD);
    for (std::size_t i = 0; i < PROFESSION_DATA.size(); ++i) {
        const ProfessionEntry& e = PROFESSION_DATA[i];
        const QRect r = to_qrect(grid_cell_rect(i));
        const bool developing = std::string(e.name) == DEVELOPING_PROFESSION;
        auto* cell =
            new ProfessionCell(this, load_profession_picture(game(), e.select_img), q(e.name), developing);
        cell->setGeometry(r);
        cell->show();
        const std::string name = e.name;
        connect(cell, &QAbstractButton::clicked, this, [this, name] { _on_profession_clicked(name); });
        cells_.emplace_back(name, r);
    }
}

void CharacterCreationScreen::build_zoom_picture() {
    const ProfessionEntry* e = profession_entry(profession_);
    zoom_picture_ = new ProfessionPicture(this, load_profession_picture(game(), e ? e->select_img : nullptr));
    zoom_picture_->setGeometry(zoom_from_);
    zoom_picture_->show();
}

void CharacterCreationScreen::build_detail_page() {
    _show_profession_bg();
    _show_detail_text();
    Button* back = put_button(this, q("重新选择"), QRect(20, 874, 156, 60), creation_button(GREY_FILL));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_reselect(); });
    bg_toggle_ = put_button(this, background_visible_ ? q("关闭底图") : q("显示底图"),
                            QRect(192, 874, 156, 60), creation_button(GREY_FILL));
    connect(bg_toggle_, &QAbstractButton::clicked, this, [this] { _on_toggle_background(); });
    Button* choose = put_button(this, q("选择职业"), QRect(364, 874, 156, 60), creation_button(GOLD_FILL));
    connect(choose, &QAbstractButton::clicked, this, [this] { _on_choose_profession(); });
}

void CharacterCreationScreen::build_faction_page() {
    put_label(this, q("【") + q(profession_) + q("】- 择主而事"), QRect(0, 180, W, 52), 30, TITLE_GOLD);
    put_label(this, q("请选择你将为谁效力？"), QRect(0, 240, W, 36), 20, Qt::white);
    const std::vector<std::string> camps = camps_of(profession_);
    int y = 320;
    for (const std::string& camp : camps) {
        Button* b = put_button(this, q(camp), QRect(120, y, 300, 70), creation_button(GREY_FILL, 22));
        connect(b, &QAbstractButton::clicked, this, [this, camp] { _on_camp_clicked(camp); });
        camp_buttons_.emplace_back(b, camp);
        y += 100;
    }
    y += 30;
    Button* confirm = put_button(this, q("确认选择"), QRect(150, y, 240, 64), creation_button(GOLD_FILL));
    connect(confirm, &QAbstractButton::clicked, this, [this] { _on_confirm_camp(); });
    Button* back = put_button(this, q("重新选择"), QRect(150, y + 90, 240, 64), creation_button(GREY_FILL));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_reselect(); });
    refresh_camp_buttons();
}

void CharacterCreationScreen::refresh_camp_buttons() {
    for (auto& [b, camp] : camp_buttons_) {
        if (b)
            b->set_style(creation_button(GREY_FILL, 22, camp == camp_ ? CHOSEN_YELLOW : QColor(Qt::white)));
    }
}

Panel* CharacterCreationScreen::make_cover(const char* name, double alpha) {
    auto* cover = new Panel(this, StyleBox::flat(QColor(0, 0, 0, qRound(alpha * 255))));
    cover->setObjectName(name);
    cover->setGeometry(0, 0, W, H);
    cover->set_stops_pointer(true);
    keep_across_rebuilds(cover);
    cover->show();
    cover->raise();
    return cover;
}

// ---- stage changes ----------------------------------------------------------------------------

void CharacterCreationScreen::_clear_children_except_bg() {
    stop_zoom();
    zoom_picture_ = nullptr;
    detail_bg_ = nullptr;
    detail_list_ = nullptr;
    hint_ = nullptr;
    popup_ = nullptr;
    rebuild();
}

void CharacterCreationScreen::stop_zoom() {
    if (zoom_tween_ != 0) tweens().cancel(zoom_tween_);
    zoom_tween_ = 0;
}

void CharacterCreationScreen::_on_nickname_confirmed() {
    if (!field_) return;
    const NicknameCheck check = check_nickname(game().sensitive_word_manager(), field_->text().toStdString());
    if (!check.ok) {
        if (message_) message_->setText(q(check.message));
        return;
    }
    nickname_ = check.nickname;
    record_creation_nickname(gm().get_player_data(), nickname_);
    nickname_done_ = true;
    can_skip_story_ = true;
    story_hint_ = true;
    _clear_children_except_bg();
}

void CharacterCreationScreen::_show_story_hint_dialog() {
    discard(hint_);
    hint_ = new PopupLayer(this, QSize(440, 280), PopupLayer::default_panel_box(), SCRIM);
    Panel* panel = hint_->panel();
    put_label(panel, q("剧情提示"), QRect(0, 28, 440, 44), 28, TITLE_GOLD);
    put_label(panel, q("即将进入剧情，体验时长约半分钟到三分钟"), QRect(40, 88, 360, 84), 20, Qt::white,
              Qt::AlignCenter, true);
    Button* ok = put_button(panel, q("确认"), QRect(130, 196, 180, 56), creation_button(GOLD_FILL));
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_story_hint_confirmed(); });
}

void CharacterCreationScreen::_on_story_hint_confirmed() {
    if (!story_hint_) return;
    story_hint_ = false;
    discard(hint_);
    _trigger_story_chapter_01();
}

void CharacterCreationScreen::_trigger_story_chapter_01() {
    if (fade_to_story_) return;
    fade_to_story_ = make_cover(FADE_TO_STORY, 0.0);
    QPointer<Panel> cover = fade_to_story_;
    tweens().add(
        FADE_TO_STORY_SECONDS, 0.0, 1.0, QEasingCurve::Linear,
        [cover](double a) {
            if (cover) cover->set_style(StyleBox::flat(QColor(0, 0, 0, qRound(a * 255))));
        },
        [this] {
            timers().after(
                FADE_TO_STORY_HOLD,
                [this] {
                    discard(fade_to_story_);
                    _open_story_dialog();
                },
                this);
        },
        this);
}

void CharacterCreationScreen::_open_story_dialog() {
    // Without the opening chapter the dialog could never report an end, and creation
    // would stop here: go on to the professions as if it had been skipped.
    if (game().story_manager().get_chapter_info(OPENING_CHAPTER).empty()) {
        game().log().error(std::string("剧情章节不存在，跳过开场剧情: ") + OPENING_CHAPTER);
        _on_story_completed(OPENING_CHAPTER);
        return;
    }
    story_ = new StoryDialog(this, game(), host());
    keep_across_rebuilds(story_);
    story_conn_ =
        connect_scoped(story_->chapter_completed, [this](const std::string& id) { _on_story_completed(id); });
    // The chapter starts at the end of this frame, once the dialog stands.
    start_story_pending_ = true;
    restack();
}

void CharacterCreationScreen::frame_step(double) {
    if (!start_story_pending_) return;
    start_story_pending_ = false;
    if (story_) story_->start_chapter(OPENING_CHAPTER, can_skip_story_);
}

void CharacterCreationScreen::_on_story_completed(const std::string&) {
    story_conn_.reset();
    start_story_pending_ = false;
    // The dialog may still be on the stack that told us; it goes once that has unwound.
    discard(story_);
    fade_to_profession_ = make_cover(FADE_TO_PROFESSION, 1.0);
    _show_profession_select();
    QPointer<Panel> cover = fade_to_profession_;
    tweens().add(
        FADE_TO_PROFESSION_SECONDS, 1.0, 0.0, QEasingCurve::Linear,
        [cover](double a) {
            if (cover) cover->set_style(StyleBox::flat(QColor(0, 0, 0, qRound(a * 255))));
        },
        [this] { discard(fade_to_profession_); }, this);
}

void CharacterCreationScreen::_show_profession_select() {
    stage_ = CreationStage::PROFESSION_SELECT;
    developing_popup_ = false;
    detail_shown_ = false;
    _clear_children_except_bg();
}

void CharacterCreationScreen::_on_profession_clicked(const std::string& profession) {
    if (stage_ != CreationStage::PROFESSION_SELECT) return;
    if (profession == DEVELOPING_PROFESSION) {
        developing_popup_ = true;
        _show_developing_popup();
        return;
    }
    const ProfessionEntry* e = profession_entry(profession);
    if (!e) return;
    QRect from;
    for (const auto& [name, r] : cells_) {
        if (name == profession) from = r;
    }
    profession_ = e->name;
    profession_id_ = e->id;
    _start_zoom_animation(from);
}

void CharacterCreationScreen::_show_developing_popup() {
    discard(popup_);
    popup_ = new PopupLayer(this, QSize(420, 230), PopupLayer::default_panel_box(), SCRIM);
    Panel* panel = popup_->panel();
    put_label(panel, q("该职业开发中，敬请期待！"), QRect(20, 44, 380, 70), 22, Qt::white, Qt::AlignCenter,
              true);
    Button* ok = put_button(panel, q("确认"), QRect(120, 146, 180, 56), creation_button(GOLD_FILL));
    connect(ok, &QAbstractButton::clicked, this, [this] { _close_developing_popup(); });
    popup_->raise();
}

void CharacterCreationScreen::_close_developing_popup() {
    developing_popup_ = false;
    discard(popup_);
}

void CharacterCreationScreen::_start_zoom_animation(const QRect& from) {
    stage_ = CreationStage::PROFESSION_DETAIL;
    detail_shown_ = false;
    background_visible_ = true;
    zoom_from_ = from;
    _clear_children_except_bg(); // draws the picture on the cell
    if (!zoom_picture_) return;
    const QSize natural = zoom_picture_->natural_size();
    const QRect to = to_qrect(zoom_target(natural.width(), natural.height()));
    QPointer<ProfessionPicture> pic = zoom_picture_;
    zoom_tween_ = tweens().add(
        ZOOM_SECONDS, 0.0, 1.0, QEasingCurve::InOutCubic,
        [pic, from, to](double t) {
            if (!pic) return;
            auto lerp = [t](int a, int b) { return qRound(a + (b - a) * t); };
            pic->setGeometry(lerp(from.x(), to.x()), lerp(from.y(), to.y()), lerp(from.width(), to.width()),
                             lerp(from.height(), to.height()));
        },
        [this] {
            zoom_tween_ = 0;
            _on_zoom_finished();
        },
        this);
}

void CharacterCreationScreen::_on_zoom_finished() {
    detail_shown_ = true;
    if (zoom_picture_) zoom_picture_->hide();
    build_detail_page();
    restack();
}

void CharacterCreationScreen::_show_profession_bg() {
    const ProfessionEntry* e = profession_entry(profession_);
    detail_bg_ = new ProfessionBackdrop(this, game(), e ? e->bg_img : nullptr);
    detail_bg_->setGeometry(0, 0, W, H);
    detail_bg_->setVisible(background_visible_);
    // Behind every control but the black background.
    detail_bg_->lower();
    if (background()) background()->lower();
}

void CharacterCreationScreen::_show_detail_text() {
    const ProfessionEntry* e = profession_entry(profession_);
    detail_list_ = new DragScrollArea(this);
    detail_list_->setGeometry(10, 12, 520, 840);
    auto* layout = qobject_cast<QVBoxLayout*>(detail_list_->content()->layout());
    layout->setContentsMargins(10, 8, 16, 8);
    layout->setSpacing(6);
    if (e) {
        for (const std::string& line : e->detail) {
            if (line.empty()) {
                layout->addSpacing(12);
                continue;
            }
            QLabel* l = make_label(detail_list_->content(), q(line), detail_font_px(line), DETAIL_TEXT,
                                   Qt::AlignLeft | Qt::AlignVCenter, true);
            layout->addWidget(l);
        }
    }
    layout->addStretch(1);
    detail_list_->show();
    set_opacity(detail_list_, 0.0);
    QPointer<DragScrollArea> list = detail_list_;
    tweens().add(
        DETAIL_FADE_SECONDS, 0.0, 1.0, QEasingCurve::Linear, [list](double a) { set_opacity(list, a); },
        [list] {
            // Scrolling stays cheap once the fade is over.
            if (list) list->setGraphicsEffect(nullptr);
        },
        this);
}

void CharacterCreationScreen::_on_reselect() { _show_profession_select(); }

// Only the grid's popup, the detail page and the camps offer a way back (确认 and 重新选择);
// the nickname, the opening and the grid itself have none.
void CharacterCreationScreen::on_back_request() {
    if (fade_running()) return;
    if (stage_ == CreationStage::PROFESSION_SELECT && developing_popup_) return _close_developing_popup();
    if ((stage_ == CreationStage::PROFESSION_DETAIL && detail_shown_) || stage_ == CreationStage::FACTION)
        _on_reselect();
}

void CharacterCreationScreen::_on_toggle_background() {
    background_visible_ = !background_visible_;
    if (detail_bg_) detail_bg_->setVisible(background_visible_);
    if (bg_toggle_) bg_toggle_->setText(background_visible_ ? q("关闭底图") : q("显示底图"));
}

void CharacterCreationScreen::_on_choose_profession() {
    if (profession_.empty()) return;
    record_creation_profession(gm().get_player_data(), profession_, profession_id_);
    _show_faction_stage();
}

void CharacterCreationScreen::_show_faction_stage() {
    stage_ = CreationStage::FACTION;
    camp_.clear();
    _clear_children_except_bg();
}

void CharacterCreationScreen::_on_camp_clicked(const std::string& camp) {
    camp_ = camp;
    refresh_camp_buttons();
}

void CharacterCreationScreen::_on_confirm_camp() {
    if (camp_.empty()) return;
    record_creation_camp(gm().get_player_data(), camp_);
    _on_creation_completed();
}

void CharacterCreationScreen::_on_creation_completed() {
    complete_creation(game().game_manager(), game().abyss_system(), game().save_manager(), game().log(),
                      CreationChoice{nickname_, profession_, profession_id_, camp_});
}

// ---- queries ----------------------------------------------------------------------------------

bool CharacterCreationScreen::detail_background_visible() const { return detail_bg_ && background_visible_; }

bool CharacterCreationScreen::zooming() const { return zoom_tween_ != 0; }

QRect CharacterCreationScreen::zoom_rect() const {
    return zoom_picture_ ? zoom_picture_->geometry() : QRect();
}

StoryDialog* CharacterCreationScreen::story_dialog() const { return story_; }

QLineEdit* CharacterCreationScreen::nickname_field() const { return field_; }

QString CharacterCreationScreen::message() const { return message_ ? message_->text() : QString(); }

} // namespace sy::ui
