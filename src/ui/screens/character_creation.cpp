/*
 * Leads a new player from a nickname through the opening story to a profession and a camp, then
 * passes the choices to complete_creation(). _stage and a few flags say what belongs on the
 * screen; handlers set them first, and build() draws from them. The fade covers and the story
 * dialog are kept across rebuilds, and restack() lifts them over the freshly made controls. Fades
 * and the zoom run as tweens whose step callbacks hold QPointers, since the widget they change may
 * be gone before they end. Choosing again leads back to the profession grid, not to the nickname.
 */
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
    // The three states get the same frame, so the outline stays put when the pointer enters or
    // presses.
    for (StyleBox* box : {&s.normal, &s.hover, &s.pressed}) {
        box->border = Qt::white;
        box->border_width = 2;
        box->radius = 12;
    }
    return s;
}

// Size of a detail line by how it begins, tested in this order.
int detail_font_px(const std::string& line) {
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test that does not scan the line.
    auto begins = [&line](const char* prefix) { return line.rfind(prefix, 0) == 0; };
    if (begins("【")) return 28;
    if (begins("·")) return 18;
    if (begins("★")) return 20;
    // The two leading spaces keep such a line from matching "·" above: "· a" gets 18 and "  · a"
    // gets 16.
    if (begins("  ·")) return 16;
    return 20;
}

// Position and size are rounded separately: x 10.4 with w 20.4 gives 10 and 20, so the right edge
// lands on 30 and not on 31.
QRect to_qrect(const CanvasRect& r) { return QRect(qRound(r.x), qRound(r.y), qRound(r.w), qRound(r.h)); }

// Removes a control from the screen at once; deleted when safe.
template <class T> void discard(QPointer<T>& w) {
    if (!w) return;
    w->hide();
    // The deletion waits for the event loop, so a button can discard the popup it stands in from
    // its own click handler.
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
    _story_conn.reset();
}

// ---- drawing ---------------------------------------------------------------------------------

void CharacterCreationScreen::build() {
    // These members describe the last drawing. They are emptied first, so a page that does not
    // make them leaves them null and the lists do not grow with each rebuild.
    _field = nullptr;
    _message = nullptr;
    _cells.clear();
    _camp_buttons.clear();
    _bg_toggle = nullptr;
    switch (_stage) {
    case CreationStage::NICKNAME:
        // The stage stays NICKNAME through the hint and the story; once the name is taken the page
        // behind them is left blank.
        if (!_nickname_done) build_nickname_page();
        break;
    case CreationStage::PROFESSION_SELECT:
        build_profession_grid();
        break;
    case CreationStage::PROFESSION_DETAIL:
        // False while the zoom runs, when the picture is all there is to draw; _on_zoom_finished()
        // raises it.
        if (_detail_shown)
            build_detail_page();
        else
            build_zoom_picture();
        break;
    case CreationStage::FACTION:
        build_faction_page();
        break;
    }
    // Open popups are made again from their flags, so a rebuild does not lose them.
    if (_story_hint) _show_story_hint_dialog();
    if (_developing_popup && _stage == CreationStage::PROFESSION_SELECT) _show_developing_popup();
    restack();
}

void CharacterCreationScreen::restack() {
    // Each raise() goes over the ones before it, so the hint ends lowest and the developing popup
    // on top. Qt stacks new children above their older siblings, which is why kept widgets need
    // this after controls are added.
    if (_hint) _hint->raise();
    if (_fade_to_story) _fade_to_story->raise();
    if (_fade_to_profession) _fade_to_profession->raise();
    if (_story) _story->raise();
    if (_popup) _popup->raise();
}

void CharacterCreationScreen::build_nickname_page() {
    put_label(this, q("你的名字？"), QRect(0, 280, W, 64), 38, PALE_GOLD);
    auto* line = new Panel(this, StyleBox::flat(QColor(214, 178, 100, 150), 1));
    line->setGeometry(210, 352, 120, 2);
    line->show();

    _field = new QLineEdit(this);
    _field->setPlaceholderText(q("请输入昵称"));
    _field->setAlignment(Qt::AlignCenter);
    set_font_px(_field, 24);
    _field->setStyleSheet(
        "QLineEdit { background: rgba(255,255,255,18); color: white; border: 2px solid white;"
        " border-radius: 12px; padding: 0 14px; selection-background-color: rgb(186,138,34); }");
    _field->setGeometry(100, 386, 340, 62);
    _field->show();

    Button* ok = put_button(this, q("确认"), QRect(170, 480, 200, 60), creation_button(GOLD_FILL));
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_nickname_confirmed(); });

    // Starts empty. A refused nickname writes its reason here without a rebuild, so the typed text
    // stays in the field.
    _message = put_label(this, QString(), QRect(30, 566, W - 60, 36), 20, MESSAGE_RED);
}

void CharacterCreationScreen::build_profession_grid() {
    put_label(this, q("点击职业图片查看详情，选择心仪职业"), QRect(0, 136, W, 40), 21, PALE_GOLD);
    for (std::size_t i = 0; i < PROFESSION_DATA.size(); ++i) {
        const ProfessionEntry& e = PROFESSION_DATA[i];
        const QRect r = to_qrect(grid_cell_rect(i));
        // The std::string makes == compare the characters; two plain C strings would be compared
        // by address.
        const bool developing = std::string(e.name) == DEVELOPING_PROFESSION;
        auto* cell =
            new ProfessionCell(this, load_profession_picture(game(), e.select_img), q(e.name), developing);
        cell->setGeometry(r);
        cell->show();
        const std::string name = e.name;
        connect(cell, &QAbstractButton::clicked, this, [this, name] { _on_profession_clicked(name); });
        // Kept by name, so that a click can tell the zoom where the picture stood in the grid.
        _cells.emplace_back(name, r);
    }
}

void CharacterCreationScreen::build_zoom_picture() {
    const ProfessionEntry* e = profession_entry(_profession);
    _zoom_picture = new ProfessionPicture(this, load_profession_picture(game(), e ? e->select_img : nullptr));
    // Lies exactly on the clicked cell, so the change from grid to zoom shows no jump; the tween
    // moves it from there.
    _zoom_picture->setGeometry(_zoom_from);
    _zoom_picture->show();
}

// Reached in two ways: through build() on a rebuild, and straight from _on_zoom_finished(), where
// the hidden zoom picture is still among the children.
void CharacterCreationScreen::build_detail_page() {
    _show_profession_bg();
    _show_detail_text();
    Button* back = put_button(this, q("重新选择"), QRect(20, 874, 156, 60), creation_button(GREY_FILL));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_reselect(); });
    _bg_toggle = put_button(this, _background_visible ? q("关闭底图") : q("显示底图"),
                            QRect(192, 874, 156, 60), creation_button(GREY_FILL));
    connect(_bg_toggle, &QAbstractButton::clicked, this, [this] { _on_toggle_background(); });
    Button* choose = put_button(this, q("选择职业"), QRect(364, 874, 156, 60), creation_button(GOLD_FILL));
    connect(choose, &QAbstractButton::clicked, this, [this] { _on_choose_profession(); });
}

void CharacterCreationScreen::build_faction_page() {
    put_label(this, q("【") + q(_profession) + q("】- 择主而事"), QRect(0, 180, W, 52), 30, TITLE_GOLD);
    put_label(this, q("请选择你将为谁效力？"), QRect(0, 240, W, 36), 20, Qt::white);
    const std::vector<std::string> camps = camps_of(_profession);
    int y = 320;
    for (const std::string& camp : camps) {
        Button* b = put_button(this, q(camp), QRect(120, y, 300, 70), creation_button(GREY_FILL, 22));
        connect(b, &QAbstractButton::clicked, this, [this, camp] { _on_camp_clicked(camp); });
        _camp_buttons.emplace_back(b, camp);
        // With three camps, for example, y leaves the loop at 620, which puts the confirm button
        // at 650 and the back button at 740.
        y += 100;
    }
    y += 30;
    Button* confirm = put_button(this, q("确认选择"), QRect(150, y, 240, 64), creation_button(GOLD_FILL));
    connect(confirm, &QAbstractButton::clicked, this, [this] { _on_confirm_camp(); });
    Button* back = put_button(this, q("重新选择"), QRect(150, y + 90, 240, 64), creation_button(GREY_FILL));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_reselect(); });
    // The loop above makes the camp buttons with white text; this marks the one in _camp, so a
    // choice survives a rebuild.
    refresh_camp_buttons();
}

void CharacterCreationScreen::refresh_camp_buttons() {
    for (auto& [b, camp] : _camp_buttons) {
        if (b)
            b->set_style(creation_button(GREY_FILL, 22, camp == _camp ? CHOSEN_YELLOW : QColor(Qt::white)));
    }
}

// Makes a black panel over the whole screen that stops the pointer even at alpha 0, so the page
// below cannot be pressed from the start of a fade. alpha runs from 0 to 1; 0.5 becomes
// qRound(127.5), which is 128. As the cover is kept across rebuilds, it stays until its caller
// discards it.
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
    // The tween is stopped before its picture goes. The pointers cleared below are ones build()
    // does not reset itself, so restack() and the queries do not meet controls of the page just
    // left. The covers and the story are left alone because they have to outlast the change.
    stop_zoom();
    _zoom_picture = nullptr;
    _detail_bg = nullptr;
    _detail_list = nullptr;
    _hint = nullptr;
    _popup = nullptr;
    rebuild();
}

void CharacterCreationScreen::stop_zoom() {
    if (_zoom_tween != 0) tweens().cancel(_zoom_tween);
    // 0 stands for no zoom running, which is also how zooming() reads it.
    _zoom_tween = 0;
}

void CharacterCreationScreen::_on_nickname_confirmed() {
    // Null once the nickname page has gone, so a repeated confirm does nothing.
    if (!_field) return;
    const NicknameCheck check = check_nickname(game().sensitive_word_manager(), _field->text().toStdString());
    if (!check.ok) {
        if (_message) _message->setText(q(check.message));
        return;
    }
    _nickname = check.nickname;
    // Recorded before the story opens; the same name is passed to complete_creation() at the end.
    record_creation_nickname(gm().get_player_data(), _nickname);
    // The flags are set before the redraw below, which then leaves out the nickname page and puts
    // up the hint.
    _nickname_done = true;
    _can_skip_story = true;
    _story_hint = true;
    _clear_children_except_bg();
}

void CharacterCreationScreen::_show_story_hint_dialog() {
    // Removes an earlier hint, so that a rebuild cannot leave two on the screen.
    discard(_hint);
    _hint = new PopupLayer(this, QSize(440, 280), PopupLayer::default_panel_box(), SCRIM);
    Panel* panel = _hint->panel();
    put_label(panel, q("剧情提示"), QRect(0, 28, 440, 44), 28, TITLE_GOLD);
    put_label(panel, q("即将进入剧情，体验时长约半分钟到三分钟"), QRect(40, 88, 360, 84), 20, Qt::white,
              Qt::AlignCenter, true);
    Button* ok = put_button(panel, q("确认"), QRect(130, 196, 180, 56), creation_button(GOLD_FILL));
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_story_hint_confirmed(); });
}

void CharacterCreationScreen::_on_story_hint_confirmed() {
    // Lets the first press through; a repeated one finds the flag down and cannot start the story
    // again.
    if (!_story_hint) return;
    _story_hint = false;
    discard(_hint);
    _trigger_story_chapter_01();
}

void CharacterCreationScreen::_trigger_story_chapter_01() {
    // A cover already standing means the fade is under way; a second one would open a second
    // dialog.
    if (_fade_to_story) return;
    _fade_to_story = make_cover(FADE_TO_STORY, 0.0);
    QPointer<Panel> cover = _fade_to_story;
    // Fades to black and holds it, then drops the cover and opens the dialog in one call, so no
    // frame of the blank page shows between them.
    tweens().add(
        FADE_TO_STORY_SECONDS, 0.0, 1.0, QEasingCurve::Linear,
        [cover](double a) {
            if (cover) cover->set_style(StyleBox::flat(QColor(0, 0, 0, qRound(a * 255))));
        },
        [this] {
            timers().after(
                FADE_TO_STORY_HOLD,
                [this] {
                    discard(_fade_to_story);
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
        // Takes the same way as a real end, with the fade from black; there is no dialog yet, so
        // the discard in it does nothing.
        _on_story_completed(OPENING_CHAPTER);
        return;
    }
    _story = new StoryDialog(this, game(), host());
    keep_across_rebuilds(_story);
    _story_conn =
        connect_scoped(_story->chapter_completed, [this](const std::string& id) { _on_story_completed(id); });
    // The chapter starts at the end of this frame, once the dialog stands.
    _start_story_pending = true;
    restack();
}

void CharacterCreationScreen::frame_step(double) {
    if (!_start_story_pending) return;
    // Lowered before the chapter starts, so each dialog is started once, whatever start_chapter()
    // sets off.
    _start_story_pending = false;
    if (_story) _story->start_chapter(OPENING_CHAPTER, _can_skip_story);
}

void CharacterCreationScreen::_on_story_completed(const std::string&) {
    _story_conn.reset();
    // A start still waiting for frame_step() is dropped too, as no dialog is left to play it.
    _start_story_pending = false;
    // The dialog may still be on the stack that told us; it goes once that has unwound.
    discard(_story);
    // Goes up fully black before the grid is drawn and outlives that rebuild, so the grid is first
    // seen through the fade.
    _fade_to_profession = make_cover(FADE_TO_PROFESSION, 1.0);
    _show_profession_select();
    QPointer<Panel> cover = _fade_to_profession;
    tweens().add(
        FADE_TO_PROFESSION_SECONDS, 1.0, 0.0, QEasingCurve::Linear,
        [cover](double a) {
            if (cover) cover->set_style(StyleBox::flat(QColor(0, 0, 0, qRound(a * 255))));
        },
        [this] { discard(_fade_to_profession); }, this);
}

// Serves the story's end and every way of choosing again. _profession keeps its old value until
// another cell is clicked, while _detail_shown is lowered for the next zoom.
void CharacterCreationScreen::_show_profession_select() {
    _stage = CreationStage::PROFESSION_SELECT;
    _developing_popup = false;
    _detail_shown = false;
    _clear_children_except_bg();
}

void CharacterCreationScreen::_on_profession_clicked(const std::string& profession) {
    // After the first click the stage has moved on, so a second one cannot start another zoom.
    if (_stage != CreationStage::PROFESSION_SELECT) return;
    if (profession == DEVELOPING_PROFESSION) {
        // The flag lets build() bring the popup back after a rebuild; here it is shown directly,
        // as the grid beneath does not change.
        _developing_popup = true;
        _show_developing_popup();
        return;
    }
    const ProfessionEntry* e = profession_entry(profession);
    if (!e) return;
    QRect from;
    // Has to be looked up before the zoom starts, because the rebuild in _start_zoom_animation()
    // empties _cells.
    for (const auto& [name, r] : _cells) {
        if (name == profession) from = r;
    }
    _profession = e->name;
    _profession_id = e->id;
    _start_zoom_animation(from);
}

void CharacterCreationScreen::_show_developing_popup() {
    discard(_popup);
    _popup = new PopupLayer(this, QSize(420, 230), PopupLayer::default_panel_box(), SCRIM);
    Panel* panel = _popup->panel();
    put_label(panel, q("该职业开发中，敬请期待！"), QRect(20, 44, 380, 70), 22, Qt::white, Qt::AlignCenter,
              true);
    Button* ok = put_button(panel, q("确认"), QRect(120, 146, 180, 56), creation_button(GOLD_FILL));
    connect(ok, &QAbstractButton::clicked, this, [this] { _close_developing_popup(); });
    _popup->raise();
}

void CharacterCreationScreen::_close_developing_popup() {
    _developing_popup = false;
    discard(_popup);
}

void CharacterCreationScreen::_start_zoom_animation(const QRect& from) {
    _stage = CreationStage::PROFESSION_DETAIL;
    _detail_shown = false;
    // Each newly opened profession starts with its backdrop on, even if it was switched off for
    // the one before.
    _background_visible = true;
    // Must be set before the rebuild on the next line, which places the picture by it.
    _zoom_from = from;
    _clear_children_except_bg(); // draws the picture on the cell
    if (!_zoom_picture) return;
    const QSize natural = _zoom_picture->natural_size();
    const QRect to = to_qrect(zoom_target(natural.width(), natural.height()));
    QPointer<ProfessionPicture> pic = _zoom_picture;
    _zoom_tween = tweens().add(
        ZOOM_SECONDS, 0.0, 1.0, QEasingCurve::InOutCubic,
        [pic, from, to](double t) {
            if (!pic) return;
            // The product is taken in double and rounded once at the end: from 20 to 100 at t =
            // 0.25 gives 40.
            auto lerp = [t](int a, int b) { return qRound(a + (b - a) * t); };
            pic->setGeometry(lerp(from.x(), to.x()), lerp(from.y(), to.y()), lerp(from.width(), to.width()),
                             lerp(from.height(), to.height()));
        },
        [this] {
            // The tween has ended by itself, so its id is only forgotten; left in place it would
            // keep zooming() true.
            _zoom_tween = 0;
            _on_zoom_finished();
        },
        this);
}

void CharacterCreationScreen::_on_zoom_finished() {
    // Raised first, so that any later rebuild draws the detail page and not the picture on its
    // cell.
    _detail_shown = true;
    if (_zoom_picture) _zoom_picture->hide();
    // Added to the present controls without a rebuild, hence the hiding above and the restack()
    // below.
    build_detail_page();
    restack();
}

void CharacterCreationScreen::_show_profession_bg() {
    const ProfessionEntry* e = profession_entry(_profession);
    _detail_bg = new ProfessionBackdrop(this, game(), e ? e->bg_img : nullptr);
    _detail_bg->setGeometry(0, 0, W, H);
    _detail_bg->setVisible(_background_visible);
    // Behind every control but the black background.
    _detail_bg->lower();
    // Has to follow the backdrop's lower(): the last one lowered ends at the bottom, and in the
    // other order the black would cover the picture.
    if (background()) background()->lower();
}

void CharacterCreationScreen::_show_detail_text() {
    const ProfessionEntry* e = profession_entry(_profession);
    _detail_list = new DragScrollArea(this);
    _detail_list->setGeometry(10, 12, 520, 840);
    // Relies on the scroll area's content having a QVBoxLayout; for another kind of layout the
    // cast gives null.
    auto* layout = qobject_cast<QVBoxLayout*>(_detail_list->content()->layout());
    layout->setContentsMargins(10, 8, 16, 8);
    layout->setSpacing(6);
    if (e) {
        for (const std::string& line : e->detail) {
            // An empty line in the data becomes a gap of 12 and gets no label.
            if (line.empty()) {
                layout->addSpacing(12);
                continue;
            }
            QLabel* l = make_label(_detail_list->content(), q(line), detail_font_px(line), DETAIL_TEXT,
                                   Qt::AlignLeft | Qt::AlignVCenter, true);
            layout->addWidget(l);
        }
    }
    // Takes up the height left over, so a short text stays at the top instead of spreading out.
    layout->addStretch(1);
    _detail_list->show();
    // Made transparent at once, so the text does not show at full strength before the tween's
    // first step.
    set_opacity(_detail_list, 0.0);
    QPointer<DragScrollArea> list = _detail_list;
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
    // The popup closes before anything else is considered. During the zoom neither this test nor
    // the next holds, so back does nothing until the detail page stands.
    if (_stage == CreationStage::PROFESSION_SELECT && _developing_popup) return _close_developing_popup();
    if ((_stage == CreationStage::PROFESSION_DETAIL && _detail_shown) || _stage == CreationStage::FACTION)
        _on_reselect();
}

void CharacterCreationScreen::_on_toggle_background() {
    _background_visible = !_background_visible;
    // The backdrop is hidden, not rebuilt, so the text keeps its scroll position and does not fade
    // in again.
    if (_detail_bg) _detail_bg->setVisible(_background_visible);
    if (_bg_toggle) _bg_toggle->setText(_background_visible ? q("关闭底图") : q("显示底图"));
}

void CharacterCreationScreen::_on_choose_profession() {
    if (_profession.empty()) return;
    record_creation_profession(gm().get_player_data(), _profession, _profession_id);
    _show_faction_stage();
}

void CharacterCreationScreen::_show_faction_stage() {
    _stage = CreationStage::FACTION;
    // A camp picked for an earlier profession must not carry over, since the new one may not offer
    // it.
    _camp.clear();
    _clear_children_except_bg();
}

void CharacterCreationScreen::_on_camp_clicked(const std::string& camp) {
    _camp = camp;
    refresh_camp_buttons();
}

void CharacterCreationScreen::_on_confirm_camp() {
    // Until a camp is clicked, confirming does nothing and the page stays.
    if (_camp.empty()) return;
    record_creation_camp(gm().get_player_data(), _camp);
    _on_creation_completed();
}

void CharacterCreationScreen::_on_creation_completed() {
    // The choice is put together from this screen's members, not read back from the record that
    // the earlier steps wrote.
    complete_creation(game().game_manager(), game().abyss_system(), game().save_manager(), game().log(),
                      CreationChoice{_nickname, _profession, _profession_id, _camp});
}

// ---- queries ----------------------------------------------------------------------------------

bool CharacterCreationScreen::detail_background_visible() const { return _detail_bg && _background_visible; }

bool CharacterCreationScreen::zooming() const { return _zoom_tween != 0; }

QRect CharacterCreationScreen::zoom_rect() const {
    // After the zoom the hidden picture still gives its final place; without a picture the
    // rectangle is empty.
    return _zoom_picture ? _zoom_picture->geometry() : QRect();
}

StoryDialog* CharacterCreationScreen::story_dialog() const { return _story; }

QLineEdit* CharacterCreationScreen::nickname_field() const { return _field; }

QString CharacterCreationScreen::message() const { return _message ? _message->text() : QString(); }

} // namespace sy::ui
