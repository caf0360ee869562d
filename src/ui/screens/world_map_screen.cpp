/*
 * Shows one of three pages on one screen: the map, a region's details, or the question whether to
 * go there. build() picks the page from two flags, and the button handlers change a flag or the
 * zoom and then rebuild. MapFrame turns mouse events into canvas points and hands them to the
 * screen, where act() carries out what the MapView answers: a tapped region opens its details,
 * while a pan only repaints the frame. Going to a region writes the zone into the player data and
 * then fades to the exploration scene.
 */
#include "ui/screens/world_map_screen.h"

#include <QMouseEvent>
#include <QPainter>

#include "game/core/scene_paths.h"
#include "game/game.h"
#include "ui/kit/button.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace wm = world_map;

// The map frame: the zoomed picture clipped to it and its white border. It lives across
// rebuilds, so a drag that rebuilds the page keeps its pointer.
class MapFrame : public QWidget {
public:
    MapFrame(WorldMapScreen* screen, const QPixmap* picture)
        : QWidget(screen), _screen(screen), _picture(picture) {
        // The extra pixel makes room for the rectangle in paintEvent, which runs from 0.5 to the
        // display size plus 0.5.
        setGeometry(int(wm::MAP_DISPLAY_X), int(wm::MAP_DISPLAY_Y), int(wm::MAP_DISPLAY_WIDTH) + 1,
                    int(wm::MAP_DISPLAY_HEIGHT) + 1);
    }
    // Set by the screen whenever it builds the main page. While it is false the frame paints only
    // a loading text and passes no pointer events on.
    bool has_data = true;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF frame(0.5, 0.5, wm::MAP_DISPLAY_WIDTH, wm::MAP_DISPLAY_HEIGHT);
        if (has_data && _picture && !_picture->isNull()) {
            const wm::Rect r = wm::picture_rect(_screen->view().scale(), _screen->view().offset());
            p.save();
            p.setClipRect(frame);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            // picture_rect answers in canvas coordinates, but a widget paints from its own corner,
            // so the frame's position is taken off.
            p.drawPixmap(QRectF(r.x - wm::MAP_DISPLAY_X, r.y - wm::MAP_DISPLAY_Y, r.w, r.h), *_picture,
                         QRectF(_picture->rect()));
            // Drops the clip and the smoothing hint before the border is drawn.
            p.restore();
        }
        if (!has_data) {
            p.setPen(Qt::white);
            set_font_px(this, 24);
            p.setFont(font());
            p.drawText(frame, Qt::AlignCenter, q("地图数据加载中..."));
            return;
        }
        p.setPen(QPen(Qt::white, 2));
        // Pulled in by half the pen's width, so the 2 px border stays wholly inside the frame.
        p.drawRoundedRect(frame.adjusted(1, 1, -1, -1), 10, 10);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && has_data) _screen->pointer_pressed(canvas_point(e));
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        // For a move event Qt's button() is NoButton; the buttons still held are in buttons().
        if ((e->buttons() & Qt::LeftButton) && has_data) _screen->pointer_moved(canvas_point(e));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && has_data) _screen->pointer_released(canvas_point(e));
    }

private:
    // The reverse of the shift in paintEvent: event positions count from the frame's corner, and
    // the screen expects canvas coordinates. A press at (0, 0) becomes (MAP_DISPLAY_X,
    // MAP_DISPLAY_Y).
    wm::Point canvas_point(QMouseEvent* e) const {
        const QPointF p = e->position();
        return {p.x() + wm::MAP_DISPLAY_X, p.y() + wm::MAP_DISPLAY_Y};
    }
    WorldMapScreen* _screen;
    // Borrowed: it points at the screen's own pixmap.
    const QPixmap* _picture;
};

namespace {

constexpr int W = Screen::WIDTH;

ButtonStyle map_button(const QColor& fill, int px, const QColor& text = Qt::white) {
    ButtonStyle s = ButtonStyle::tinted(fill, px, text);
    // The three looks share one border, so the outline does not change when a button is hovered or
    // pressed.
    for (StyleBox* b : {&s.normal, &s.hover, &s.pressed}) {
        b->border = Qt::white;
        b->border_width = 2;
        b->radius = 8;
    }
    return s;
}

StyleBox popup_box() { return StyleBox::framed(QColor(51, 51, 51), Qt::white, 3, 15); }

using palette::CLOSE_RED;
using palette::MAP_CANCEL_GREY;
using palette::MAP_CONFIRM_GREEN;
using palette::MAP_GO_YELLOW;
using palette::MAP_HINT_YELLOW;

// The status is matched as exact text. Any other value turns grey, including the "未知" that the
// popup puts in for a missing status.
QColor status_colour(const std::string& status) {
    if (status == "可探索") return palette::GREEN;
    if (status == "不可探索") return palette::RED;
    return palette::MUTED_GREY;
}

std::string region_name(const json& region) { return get_text(region, "name", "未知"); }

} // namespace

WorldMapScreen::WorldMapScreen(const ScreenContext& ctx) : Screen(ctx) {
    set_background_color(Qt::black);
    // If the image does not load, the pixmap stays null and the frame paints its border without a
    // picture.
    _picture.load(QString::fromStdString(game().storage().content_path(MAP_IMAGE)));
    _frame = new MapFrame(this, &_picture);
    // Has to come before the first rebuild, so that the frame is already known as one to keep.
    keep_across_rebuilds(_frame);
    rebuild();
}

const json& WorldMapScreen::regions() const {
    return get_list(get_object(game().data_manager().map_data, "L1"), "regions");
}

// Any non-empty "L1" object counts as data, even one without regions.
bool WorldMapScreen::has_map_data() const {
    return !get_object(game().data_manager().map_data, "L1").empty();
}

// Goes back one step at a time: from the question to the details, from the details to the map,
// from the map to the main scene. The question is tested first because the details flag is still
// set beneath it.
void WorldMapScreen::on_back_request() {
    if (_show_go_confirm) return _on_cancel_go();
    if (_show_region_popup) return _on_close_popup();
    _on_back_pressed();
}

void WorldMapScreen::build() {
    // The frame survives rebuilds, so it has to be hidden here; otherwise it would stay visible on
    // the popup pages. Only _show_main_page shows it again.
    if (_frame) _frame->hide();
    if (_show_go_confirm) {
        _show_go_confirm_popup();
    } else if (_show_region_popup) {
        _show_region_detail_popup();
    } else {
        _show_main_page();
    }
}

// A scale of 1.5 with map data gives "1.500000/1". Six decimals let even a small change of zoom
// alter the string.
std::string WorldMapScreen::shown_state() const {
    return strf("%.6f/%d", _view.scale(), has_map_data() ? 1 : 0);
}

void WorldMapScreen::frame_step(double dt) {
    rebuild_each_second(dt, _show_region_popup || _show_go_confirm || _view.dragging());
}

void WorldMapScreen::_show_main_page() {
    put_label(this, q("【江湖地图】"), QRect(0, 18, W, 56), 34, palette::PALE_GOLD);
    // Comes before the frame is repainted, since paintEvent reads the scale and the offset from
    // the view.
    _view.layout(regions());
    if (_frame) {
        _frame->has_data = has_map_data();
        _frame->show();
        _frame->update();
    }

    Button* plus = put_button(this, q("+"), QRect(30, 796, 64, 52), map_button(palette::GREY_FILL, 30));
    connect(plus, &QAbstractButton::clicked, this, [this] { _on_zoom_in(); });
    Button* minus = put_button(this, q("-"), QRect(104, 796, 64, 52), map_button(palette::GREY_FILL, 30));
    connect(minus, &QAbstractButton::clicked, this, [this] { _on_zoom_out(); });
    Button* reset = put_button(this, q("还原"), QRect(178, 796, 90, 52), map_button(palette::GREY_FILL, 22));
    connect(reset, &QAbstractButton::clicked, this, [this] { _on_reset_map(); });

    // The zoom indicator: shows the zoom, takes no input.
    const double frac = (_view.scale() - wm::MIN_SCALE) / (wm::MAX_SCALE - wm::MIN_SCALE);
    put_label(this, q(strf("%.1fx", _view.scale())), QRect(290, 796, 70, 52), 20, palette::TEXT);
    put_panel(this, QRect(370, 819, 140, 6), StyleBox::flat(QColor(255, 255, 255, 70), 3));
    // The fraction is 0 at MIN_SCALE and 1 at MAX_SCALE. The knob is 16 px wide on a 140 px track,
    // which leaves 124 px of travel: halfway it stands at 370 + 62 = 432, and at the end its right
    // edge meets the track's at 510.
    put_panel(this, QRect(370 + int(frac * 124), 810, 16, 24),
              StyleBox::framed(palette::GOLD_FILL, Qt::white, 2, 5));

    put_label(this, q("点击地图上的地区查看详情"), QRect(0, 854, W, 30), 19, MAP_HINT_YELLOW);
    Button* back = put_button(this, q("返回主界面"), QRect(W / 2 - 120, 890, 240, 56),
                              map_button(palette::GREY_FILL, 22));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_back_pressed(); });
}

void WorldMapScreen::_show_region_detail_popup() {
    auto* mask = put_panel(this, QRect(0, 0, W, HEIGHT), StyleBox::flat(QColor(0, 0, 0, 128)));
    // The mask covers the whole canvas and holds the pointer back from whatever lies under the
    // popup.
    mask->set_stops_pointer(true);
    const QRect r(40, 180, W - 80, 600);
    auto* panel = put_panel(this, r, popup_box());
    panel->set_stops_pointer(true);
    const std::string name = region_name(_selected_region);
    // QRect::right() is x + width - 1, here W - 41. The button therefore starts at W - 99 and
    // leaves 13 px to the panel's edge.
    Button* close =
        put_button(this, q("×"), QRect(r.right() - 58, r.y() + 12, 46, 46), map_button(CLOSE_RED, 26));
    connect(close, &QAbstractButton::clicked, this, [this] { _on_close_popup(); });

    // The title's box ends 70 px before the panel's right edge, clear of the close button, which
    // begins 59 px before it.
    put_label(this, q(strf("【地区详情】%s", name.c_str())),
              QRect(r.x() + 20, r.y() + 24, r.width() - 90, 44), 26, palette::TITLE_GOLD,
              Qt::AlignLeft | Qt::AlignVCenter);
    // The line breaks are put in by character count, so the count and the font size have to be
    // changed together: 18 full-width characters at 21 px take about 378 px.
    const std::string desc = wm::_wrap_text(get_text(_selected_region, "desc", "暂无描述"), 18);
    const std::string detail = wm::_wrap_text(get_text(_selected_region, "detail", "暂无详细介绍"), 24);
    put_label(this, q(desc), QRect(r.x() + 24, r.y() + 84, r.width() - 48, 80), 21, palette::DETAIL_TEXT,
              Qt::AlignLeft | Qt::AlignTop);
    // 24 characters a line must fit the panel: 17 px keeps them inside with room to spare.
    put_label(this, q(detail), QRect(r.x() + 20, r.y() + 176, r.width() - 40, 220), 17, palette::DIM,
              Qt::AlignLeft | Qt::AlignTop);

    const std::string status = get_text(_selected_region, "status", "未知");
    put_label(this, q("【地区状态】"), QRect(r.x() + 24, r.y() + 410, 160, 40), 21, palette::TEXT,
              Qt::AlignLeft | Qt::AlignVCenter);
    put_label(this, q(status), QRect(r.x() + 184, r.y() + 410, 200, 40), 21, status_colour(status),
              Qt::AlignLeft | Qt::AlignVCenter);
    // Only "可探索" gets a button that leads on. "不可探索" gets one with no handler, and any other
    // status gets none.
    if (status == "可探索") {
        Button* go = put_button(this, q("前往"), QRect(W / 2 - 90, r.bottom() - 100, 180, 62),
                                map_button(MAP_GO_YELLOW, 24, Qt::black));
        connect(go, &QAbstractButton::clicked, this, [this] { _on_go_pressed(); });
    } else if (status == "不可探索") {
        put_button(this, q("不可前往"), QRect(W / 2 - 90, r.bottom() - 100, 180, 62),
                   map_button(MAP_CANCEL_GREY, 24));
    }
}

void WorldMapScreen::_show_go_confirm_popup() {
    auto* mask = put_panel(this, QRect(0, 0, W, HEIGHT), StyleBox::flat(QColor(0, 0, 0, 128)));
    mask->set_stops_pointer(true);
    const QRect r(60, 340, W - 120, 260);
    auto* panel = put_panel(this, r, popup_box());
    panel->set_stops_pointer(true);
    put_label(this, q(strf("是否前往%s？", region_name(_selected_region).c_str())),
              QRect(r.x() + 20, r.y() + 40, r.width() - 40, 80), 26, palette::TEXT, Qt::AlignCenter, true);
    Button* ok = put_button(this, q("确定"), QRect(r.x() + 40, r.bottom() - 100, 160, 62),
                            map_button(MAP_CONFIRM_GREEN, 24));
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_confirm_go(); });
    Button* cancel = put_button(this, q("取消"), QRect(r.right() - 200, r.bottom() - 100, 160, 62),
                                map_button(MAP_CANCEL_GREY, 24));
    connect(cancel, &QAbstractButton::clicked, this, [this] { _on_cancel_go(); });
}

// ---- pointer and buttons -----------------------------------------------------------------

void WorldMapScreen::act(const wm::MapView::Action& a) {
    // A hit wins over a repaint: opening the details rebuilds the page and hides the frame anyway.
    if (a.hit) return _on_region_pressed(*a.hit);
    if (a.rebuild) {
        // The pan changed: clamp it and redraw the picture (the frame keeps the pointer).
        _view.layout(regions());
        if (_frame) _frame->update();
    }
}

void WorldMapScreen::pointer_pressed(wm::Point p) {
    // Keeps the view from panning, or picking another region, while a popup is up. The move and
    // release handlers hold the same guard.
    if (_show_region_popup || _show_go_confirm) return;
    act(_view.press(p));
}

void WorldMapScreen::pointer_moved(wm::Point p) {
    if (_show_region_popup || _show_go_confirm) return;
    act(_view.move(p));
}

void WorldMapScreen::pointer_released(wm::Point p) {
    if (_show_region_popup || _show_go_confirm) return;
    act(_view.release(p));
}

void WorldMapScreen::_on_region_pressed(std::size_t region_index) {
    const json& list = regions();
    // The index comes from a view laid out earlier, so it is checked against the list as it is
    // now.
    if (region_index >= list.size()) return;
    // A copy, so the popup does not depend on the map tables staying as they are.
    _selected_region = list[region_index];
    game().log().info(strf("点击区域: %s", region_name(_selected_region).c_str()));
    _show_region_popup = true;
    rebuild();
}

void WorldMapScreen::_on_close_popup() {
    _show_region_popup = false;
    _selected_region = json::object();
    rebuild();
}

// Leaves _show_region_popup set, which is why cancelling the question returns to the details and
// not to the map.
void WorldMapScreen::_on_go_pressed() {
    if (!_show_region_popup) return;
    _show_go_confirm = true;
    rebuild();
}

void WorldMapScreen::_on_confirm_go() {
    // While a fade is blocking input, a second press neither sets the zone again nor starts
    // another change of scene.
    if (!_show_go_confirm || gm().fade_blocks_input()) return;
    // The zone goes into the player data before the change of scene begins, so the exploration
    // scene can find it there.
    const std::string zone = wm::go_to_region(gm().get_player_data(), _selected_region);
    game().log().info(strf("设置当前区域: %s", zone.c_str()));
    gm().change_scene_with_fade(scene_path_for("exploration"));
}

void WorldMapScreen::_on_cancel_go() {
    _show_go_confirm = false;
    rebuild();
}

void WorldMapScreen::_on_zoom_in() {
    _view._on_zoom_in();
    // Unlike a pan, a zoom needs a whole rebuild: the scale label and the knob belong to the page,
    // not to the frame.
    rebuild();
}

void WorldMapScreen::_on_zoom_out() {
    _view._on_zoom_out();
    rebuild();
}

void WorldMapScreen::_on_reset_map() {
    _view._on_reset_map();
    rebuild();
}

void WorldMapScreen::_on_back_pressed() {
    if (gm().fade_blocks_input()) return;
    gm().change_scene_with_fade(scene_path_for("main_game"));
}

} // namespace sy::ui
