/*
 * Draws a codex with a tabbed list and, in its place, a detail page for one entry. Taps on tabs,
 * rows and popup buttons change the screen's fields and call rebuild(); build() then draws the
 * list or the detail page from those fields alone. _current_tab selects the drawing method and,
 * for most tabs, is also the key of the data list. _detail_item_name holds the chosen entry, which
 * the detail page looks up again on each build; except for professions, an entry that is not found
 * brings the list back. Popups share popup_scroll() and must end with finish_column().
 */
#include "ui/screens/illustrated_guide.h"

#include <QLabel>
#include <QPainter>

#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "game/collection/codex_guide.h"
#include "game/core/scene_paths.h"
#include "game/game.h"
#include "ui/kit/button.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/style_box.h"
#include "ui/kit/touch_scroll.h"
#include "ui/kit/widgets.h"
#include "ui/screens/character_creation/profession_picture.h"

namespace sy::ui {

namespace {

constexpr int W = Screen::WIDTH;
constexpr int H = Screen::HEIGHT;
using palette::GUIDE_FIVE_STAR_ROW;
using palette::GUIDE_NAME_CYAN;
using palette::GUIDE_OWNED_ROW;
using palette::GUIDE_PURPLE;
using palette::GUIDE_ROW_FILL;

// The defaults give the plain row, used for ordinary entries and for relics the player does not
// own.
StyleBox row_box(const QColor& fill = GUIDE_ROW_FILL, const QColor& border = QColor(90, 84, 70)) {
    return StyleBox::framed(fill, border, 2, 10);
}

// The stepper's "➖" and "➕" exist only in the colour emoji font, which draws them as grey
// blobs on the dark buttons: the sign is drawn as bars in the button's text colour instead.
class SignButton final : public Button {
public:
    using Button::Button;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const ButtonStyle& s = style();
        paint_style_box(p, QRectF(rect()), current_box());
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(s.text, 3.0, Qt::SolidLine, Qt::RoundCap));
        const QPointF c = QRectF(rect()).center();
        constexpr double HALF = 8.0;
        p.drawLine(c - QPointF(HALF, 0), c + QPointF(HALF, 0));
        // The button's text is not drawn, it only picks the sign: "➕" gets the upright bar and any
        // other text stays a minus. A bar reaches 8 pixels either side of the centre, and the
        // round caps of the 3 pixel pen add 1.5 at each end, 19 in all.
        if (text() == QString::fromUtf8("➕")) p.drawLine(c - QPointF(0, HALF), c + QPointF(0, HALF));
    }
};

// A list row that is one button holding two lines of its own colours.
Button* two_line_row(QWidget* parent, const QString& first, const QColor& first_colour, const QString& second,
                     const StyleBox& box, int height = 72) {
    // The button's own text is empty because two labels on top of it carry the words. The normal
    // and pressed looks are the same box and hover changes only the border, so the box passed in
    // keeps showing whether a relic is owned.
    ButtonStyle s = ButtonStyle::standard(18);
    s.normal = s.pressed = box;
    s.hover = box;
    s.hover.border = palette::ANTIQUE_GOLD;
    auto* b = new Button(QString(), parent, s);
    b->setFixedHeight(height);
    QLabel* a = make_label(b, first, 20, first_colour, Qt::AlignLeft | Qt::AlignVCenter);
    a->setGeometry(16, 6, 440, 32);
    // The second line ends at y 64 (38 + 26), which leaves 8 pixels below it at the default height
    // of 72. A smaller height would cut it.
    QLabel* c = make_label(b, second, 14, palette::MUTED_GREY, Qt::AlignLeft | Qt::AlignVCenter);
    c->setGeometry(16, 38, 440, 26);
    return b;
}

// The label becomes a child of the widget that holds the column, so the column must already be
// installed in one, and that widget should have its width before lines are added.
QLabel* add_line(QVBoxLayout* column, const QString& text, int px, const QColor& colour,
                 Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    QLabel* l = make_label(column->parentWidget(), text, px, colour, align, true);
    // Wrapped labels do not tell the scroll column their height, so each asks for it here.
    const int width = std::max(200, column->parentWidget()->width() - 12);
    l->setMinimumHeight(l->heightForWidth(width));
    column->addWidget(l);
    return l;
}

// Missing leaves the switch and takes the grey at the end, as would a tone that has no case of its
// own. With no default label, the compiler can warn when a tone is added to the enum and not
// handled here.
QColor tone_colour(codex::RowText::Tone t) {
    switch (t) {
    case codex::RowText::Tone::Got:
        return Qt::white;
    case codex::RowText::Tone::GoldGot:
        return palette::GOLD;
    case codex::RowText::Tone::Hidden:
        return GUIDE_PURPLE;
    case codex::RowText::Tone::Missing:
        break;
    }
    return palette::MUTED_GREY;
}

// Returns a pointer into rows, so the list must outlive its use and stay unchanged meanwhile. The
// first row with the name wins if there are duplicates; no match gives nullptr, which callers must
// test before drawing a popup.
const json* find_row(const json& rows, const std::string& name) {
    for (const json& r : rows)
        if (get_text(r, "name") == name) return &r;
    return nullptr;
}

// A popup's column takes the height its lines need, so the scroll area scrolls over them.
void finish_column(QVBoxLayout* column) {
    // Showing comes before sizing, since a layout gives hidden widgets no space and the column
    // would come out too short. The size must be set by hand because popup_scroll() turns off the
    // area's own resizing of its content.
    show_new_children(column->parentWidget(), true);
    column->parentWidget()->adjustSize();
}

} // namespace

IllustratedGuideScreen::IllustratedGuideScreen(const ScreenContext& ctx) : Screen(ctx) {
    set_background_color(Qt::black);
    build();
}

void IllustratedGuideScreen::on_back_request() {
    // Back closes the whole detail page in one step, even when a profession's long text is open.
    // Only from the list does it leave the screen.
    if (_show_detail_popup) return _on_close_detail();
    _on_back_pressed();
}

void IllustratedGuideScreen::build() {
    // Only the main page makes a list. Clearing the pointer first keeps frame_step() and the
    // scroll handler away from the list of an earlier build while a popup is shown.
    _list = nullptr;
    if (_show_detail_popup)
        _show_detail_popup_page();
    else
        _show_main_page();
}

void IllustratedGuideScreen::frame_step(double) {
    // The list comes back at its last offset one frame after it is filled.
    if (_restore_pending && _list) _list->verticalScrollBar()->setValue(int(_saved_scroll_position));
    // Dropped after one frame, list or no list, so the saved offset is applied once per build and
    // later frames do not pull the list back while the player scrolls.
    _restore_pending = false;
}

// ---- main page ----------------------------------------------------------------------------

void IllustratedGuideScreen::_show_main_page() {
    // A tab asked for through the player data wins over the one last shown. It must be taken
    // before the tabs and the content are drawn, since both read _current_tab.
    if (const auto request = take_codex_tab_request(gm().get_player_data())) _current_tab = *request;
    put_label(this, q("江湖图鉴"), QRect(0, 18, W, 56), 34, palette::PALE_GOLD);
    Button* back = put_button(this, q("返回"), QRect(16, 22, 96, 48), ButtonStyle::standard(20));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_back_pressed(); });
    _draw_tabs();

    _list = new DragScrollArea(this);
    _list->set_drag_factor(1.5);
    _list->setGeometry(20, 186, W - 40, H - 206);
    // The cast is unchecked: it relies on DragScrollArea giving its content a QVBoxLayout.
    // popup_scroll() and the profession page rely on the same thing.
    auto* column = static_cast<QVBoxLayout*>(_list->content()->layout());
    column->setSpacing(8);
    // Monsters and relics come from their own managers. The remaining tabs read the encyclopedia
    // list that has the tab's name as its key.
    if (_current_tab == "怪物")
        _draw_monster_content(column);
    else if (_current_tab == "残响")
        _draw_relic_content(column);
    else
        _draw_content_in_scroll(column);
    // The stretch takes up the spare height, so a short list stays at the top instead of spreading
    // its rows over the page.
    column->addStretch(1);
    _list->show();
    show_new_children(_list->content(), true);
    // The handler keeps its own guarded pointer and compares it with _list, so a late signal from
    // an earlier list cannot overwrite the saved offset. One offset is kept for the screen, not
    // one per tab; the scroll bar limits it to its range when a shorter list is restored.
    QPointer<DragScrollArea> l = _list;
    connect(_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, l](int v) {
        if (l && l == _list) _saved_scroll_position = v;
    });
    _restore_pending = true;
}

void IllustratedGuideScreen::_draw_tabs() {
    const auto& tabs = codex::TABS();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // Six tabs go to a row. Index 7 gives row 1 and column 1, so x = 20 + 84 = 104 and y = 84
        // + 50 = 134. The second row ends at 178, just above the list at 186; a third row, for a
        // thirteenth tab, would start at 184 and run into the list.
        const int row = int(i / 6), col = int(i % 6);
        const bool current = tabs[i] == _current_tab;
        ButtonStyle s =
            current ? ButtonStyle::tinted(palette::GOLD_FILL, 18, Qt::black) : ButtonStyle::standard(18);
        Button* b = put_button(this, q(tabs[i]), QRect(20 + col * 84, 84 + row * 50, 80, 44), s);
        const std::string tab = tabs[i];
        if (!current) connect(b, &QAbstractButton::clicked, this, [this, tab] { _on_tab_clicked(tab); });
    }
}

void IllustratedGuideScreen::_draw_content_in_scroll(QVBoxLayout* column) {
    const json& rows = get_list(game().data_manager().encyclopedia_data, _current_tab);
    if (rows.empty()) {
        add_line(column, q("暂无数据"), 20, palette::MUTED_GREY, Qt::AlignCenter);
        return;
    }
    GameManager& g = gm();
    const std::string profession = get_text(g.get_player_data(), "profession");
    for (const json& row : rows) {
        // The ownership question is passed in as a callback, so codex_row() can ask about an entry
        // without knowing the game manager. The reference it captures is used only during the
        // call.
        const auto text =
            codex::codex_row(_current_tab, row, profession, [&g](const std::string& c, const std::string& n) {
                return g.is_encyclopedia_got(c, n);
            });
        Button* b = two_line_row(column->parentWidget(), q(text.first), tone_colour(text.tone),
                                 q(text.second), row_box());
        // The row's name is all that the tap passes on. The detail page searches the same list by
        // it, so two rows with one name would both open the first.
        const std::string name = get_text(row, "name");
        connect(b, &QAbstractButton::clicked, this, [this, name] { _on_item_clicked(name); });
        column->addWidget(b);
    }
}

void IllustratedGuideScreen::_draw_relic_content(QVBoxLayout* column) {
    const json relics = game().relic_manager().get_all_relics();
    if (relics.empty()) {
        add_line(column, q("暂无残响数据"), 20, palette::MUTED_GREY, Qt::AlignCenter);
        return;
    }
    const json owned = game().relic_manager().get_owned_relics();
    // A group holds indexes into relics, not relics, so the list read below must be the very one
    // that was grouped.
    for (const auto& group : codex::relic_groups(relics)) {
        add_line(column, q(strf("—— %s ——", group.name.c_str())), 20,
                 group.name == "天铭" ? palette::GOLD : GUIDE_PURPLE, Qt::AlignCenter);
        for (std::size_t i : group.entries) {
            const json& r = relics[i];
            const std::string id = get_text(r, "id");
            const bool has = owned.contains(id);
            const bool five = get_int(r, "rarity", 4) == 5;
            // Not owned is tested first, so it outranks rarity: a five-star relic the player lacks
            // has a grey name and a plain box, and only its second line says 【五星】. Once owned, it
            // turns gold. A relic without a rarity counts as four-star.
            const QColor name_colour = !has ? palette::MUTED_GREY : five ? palette::GOLD : GUIDE_NAME_CYAN;
            const StyleBox box = !has   ? row_box()
                                 : five ? row_box(GUIDE_FIVE_STAR_ROW, QColor(230, 180, 70))
                                        : row_box(GUIDE_OWNED_ROW, QColor(90, 170, 240));
            Button* b = two_line_row(
                column->parentWidget(),
                q(strf("%s [%s]", get_text(r, "name").c_str(), has ? "已获得" : "未获得")), name_colour,
                q(strf("%s | %s", five ? "【五星】" : "【四星】", get_text(r, "profession", "通用").c_str())),
                box);
            // Relics pass their id, not their name, because the relic page looks them up with
            // get_relic_by_id().
            connect(b, &QAbstractButton::clicked, this, [this, id] { _on_item_clicked(id); });
            column->addWidget(b);
        }
    }
}

void IllustratedGuideScreen::_draw_monster_content(QVBoxLayout* column) {
    const json& monsters = game().monster_factory().get_all_monsters();
    if (monsters.empty()) {
        add_line(column, q("暂无怪物数据"), 20, palette::MUTED_GREY, Qt::AlignCenter);
        return;
    }
    QWidget* parent = column->parentWidget();
    for (const auto& group : codex::monster_groups(monsters)) {
        const bool open = _monster_categories_expanded[group.name];
        ButtonStyle hs = ButtonStyle::standard(20);
        hs.text = open ? palette::GREEN : palette::MUTED_GREY;
        auto* header = new Button(
            q(strf("%s%s (%zu个怪物)", open ? "▼ " : "▶ ", group.name.c_str(), group.entries.size())), parent,
            hs);
        header->setFixedHeight(56);
        // Headers and monster rows are plain buttons: a moved touch still taps them.
        DragScrollArea::set_after_drag(header, AfterDrag::Tap);
        const std::string name = group.name;
        connect(header, &QAbstractButton::clicked, this,
                [this, name] { _on_monster_category_clicked(name); });
        column->addWidget(header);
        // A closed group gets its header and nothing more, so row widgets exist only for open
        // groups. Tapping the header flips the flag and rebuilds the page.
        if (!open) continue;
        for (std::size_t i : group.entries) {
            const std::string mname = get_text(monsters[i], "name", "未知");
            auto* row =
                new Button(q(strf("%s [点击查看详情]", mname.c_str())), parent, ButtonStyle::standard(18));
            row->setFixedHeight(52);
            DragScrollArea::set_after_drag(row, AfterDrag::Tap);
            connect(row, &QAbstractButton::clicked, this, [this, mname] { _on_monster_item_clicked(mname); });
            column->addWidget(row);
        }
    }
    const std::int64_t special = codex::special_monster(monsters);
    // A negative index means there is no such monster. The test must come before the cast, since
    // -1 as a size_t would be an enormous index.
    if (special >= 0) {
        const json& m = monsters[std::size_t(special)];
        // The first text that is not empty is used: the description, then the mechanism, then a
        // fixed line. It is cut to 35 to suit the row's one-line second label.
        std::string line = get_text(m, "desc");
        if (line.empty()) line = get_text(m, "mechanism");
        if (line.empty()) line = "信息不明";
        Button* b = two_line_row(parent, q("??? [点击查看详情]"), GUIDE_PURPLE, q(codex::cut(line, 35)),
                                 row_box(QColor(40, 26, 56, 235), GUIDE_PURPLE), 88);
        DragScrollArea::set_after_drag(b, AfterDrag::Tap);
        connect(b, &QAbstractButton::clicked, this, [this] { _on_monster_item_clicked("???"); });
        column->addWidget(b);
    }
}

// ---- actions ------------------------------------------------------------------------------

void IllustratedGuideScreen::_on_tab_clicked(const std::string& tab) {
    // A tap on the open tab or a name that is not a tab changes nothing and costs no rebuild.
    if (tab == _current_tab || !codex::is_tab(tab)) return;
    _current_tab = tab;
    rebuild();
}

// The string is a relic id on the relic tab and an entry name elsewhere; the current tab decides
// how it is looked up. The long text is switched off so that a profession opens with its picture
// and not with the text.
void IllustratedGuideScreen::_on_item_clicked(const std::string& name) {
    _detail_item_name = name;
    _show_detail_popup = true;
    _show_detail_text = false;
    rebuild();
}

void IllustratedGuideScreen::_on_monster_item_clicked(const std::string& name) { _on_item_clicked(name); }

void IllustratedGuideScreen::_on_monster_category_clicked(const std::string& group) {
    // The flag lives in the screen and not in the header button, so groups stay open through
    // rebuilds, such as a visit to a monster's page and back.
    _monster_categories_expanded[group] = !_monster_categories_expanded[group];
    rebuild();
}

// Clears the chosen entry and rebuilds, which draws the list again at its saved offset. The test
// level and the monster it belongs to are kept on purpose of no reset here, so opening the same
// monster again shows the same level.
void IllustratedGuideScreen::_on_close_detail() {
    _show_detail_popup = false;
    _detail_item_name.clear();
    _show_detail_text = false;
    rebuild();
}

void IllustratedGuideScreen::_on_show_detail_text() {
    _show_detail_text = true;
    rebuild();
}

void IllustratedGuideScreen::_on_close_detail_text() {
    _show_detail_text = false;
    rebuild();
}

void IllustratedGuideScreen::_on_back_pressed() { gm().change_scene(scene_path_for("main_game")); }

// ---- popups -------------------------------------------------------------------------------

// A popup whose entry is gone gives way to the list, drawn in its place.
void IllustratedGuideScreen::fall_back_to_list() {
    // Runs inside build(), so it draws the list directly; calling rebuild() here would start a
    // build within a build. Callers must come here before they add any widget of their own, or the
    // list would be drawn over a half-made popup.
    _show_detail_popup = false;
    _detail_item_name.clear();
    _show_main_page();
}

void IllustratedGuideScreen::_show_detail_popup_page() {
    // The five equipment tabs share one page. A tab not named here gets the generic page, so a new
    // tab needs a branch only if it has more to show than a name and a description.
    if (_current_tab == "怪物")
        _show_monster_detail();
    else if (_current_tab == "残响")
        _show_relic_detail();
    else if (_current_tab == "职业")
        _show_profession_detail();
    else if (_current_tab == "主武器" || _current_tab == "副武器" || _current_tab == "配饰" ||
             _current_tab == "护盾" || _current_tab == "服饰")
        _show_equipment_detail();
    else if (_current_tab == "buff")
        _show_buff_detail();
    else if (_current_tab == "称号")
        _show_title_detail();
    else
        _show_generic_detail();
}

// A framed panel with its "×" and a scroll column inside.
QVBoxLayout* IllustratedGuideScreen::popup_scroll(const QRect& r, const QColor& border) {
    // Veil, panel, close button and scroll area are siblings on the screen, so their coordinates
    // are the screen's and their order of creation is their stacking order. The veil covers
    // everything and stops the pointer, which keeps taps beside the panel from reaching what lies
    // under it.
    auto* veil = put_panel(this, QRect(0, 0, W, H), StyleBox::flat(palette::SCRIM));
    veil->set_stops_pointer(true);
    auto* panel = put_panel(this, r, StyleBox::framed(QColor(28, 26, 32), border, 3, 14));
    panel->set_stops_pointer(true);
    // QRect::right() is x + width - 1. For a panel at x 40 and 400 wide it is 439, so the button
    // starts at 381, ends at 427 and leaves 13 pixels to the panel's edge.
    Button* close = put_button(this, q("×"), QRect(r.right() - 58, r.y() + 12, 46, 46),
                               ButtonStyle::tinted(QColor(176, 48, 44), 26));
    connect(close, &QAbstractButton::clicked, this, [this] { _on_close_detail(); });
    auto* area = new DragScrollArea(this);
    area->setGeometry(r.x() + 24, r.y() + 64, r.width() - 48, r.height() - 84);
    // The content keeps the fixed width set below and gets its height from finish_column(), so a
    // caller must call that after its last line or the area has the wrong height to scroll over.
    area->setWidgetResizable(false);
    area->content()->setFixedWidth(r.width() - 54);
    auto* column = static_cast<QVBoxLayout*>(area->content()->layout());
    column->setSpacing(8);
    // The popups scroll by the toolkit's means; the drag rule is the list's alone.
    follow_finger(area);
    area->show();
    return column;
}

void IllustratedGuideScreen::_show_monster_detail() {
    const MonsterFactory& factory = game().monster_factory();
    json entry;
    if (_detail_item_name == "???") {
        const std::int64_t i = codex::special_monster(factory.get_all_monsters());
        if (i >= 0) entry = factory.get_all_monsters()[std::size_t(i)];
    } else {
        entry = get_object(factory.monsters_by_name, _detail_item_name);
    }
    if (!entry.is_object() || entry.empty()) {
        return fall_back_to_list();
    }
    const bool scaling = codex::scales(entry);
    const std::string name = get_text(entry, "name", "未知");
    // The test level is reset only when a different scaling monster is opened. The level buttons
    // rebuild the page, and without the name check each tap would fall back to the entry's own
    // level. A level below 1 in the data starts at 1.
    if (scaling && name != _current_detail_monster_name) {
        _test_monster_level = std::max<std::int64_t>(1, get_int(entry, "level", 1));
        _current_detail_monster_name = name;
    }
    QVBoxLayout* col = popup_scroll(QRect(24, 60, W - 48, H - 120), palette::ANTIQUE_GOLD);
    QWidget* host = col->parentWidget();
    put_label(this, q(strf("【怪物详情】%s", name.c_str())), QRect(44, 72, W - 150, 44), 24,
              palette::TITLE_GOLD, Qt::AlignLeft | Qt::AlignVCenter);
    // This entry shows only its name, type and optional intro, with no figures. It returns early,
    // so it has to finish its own column.
    if (name == "???") {
        add_line(col, q("怪物名称：???"), 20, palette::TEXT);
        add_line(col, q(strf("类型：%s", get_text(entry, "type", "未知").c_str())), 20, GUIDE_PURPLE);
        if (!get_text(entry, "intro").empty())
            add_line(col, q(get_text(entry, "intro")), 18, palette::DETAIL_TEXT);
        finish_column(col);
        return;
    }
    add_line(col, q(strf("怪物名称：%s", name.c_str())), 20, palette::TEXT);
    add_line(col, q(strf("类型：%s", get_text(entry, "type", "未知").c_str())), 20, palette::TEXT);
    // From here on, shown holds the figures at the test level, while entry stays as the data has
    // it. A monster that does not scale uses its entry for both.
    const json shown = scaling ? codex::_get_scaled_monster_data(entry, _test_monster_level) : entry;
    if (scaling) {
        add_line(col, q(strf("测试等级：%lld", ll(_test_monster_level))), 20, palette::GOLD);
        auto* row = new QWidget(host);
        row->setMinimumHeight(52);
        row->setFixedWidth(450);
        const std::pair<const char*, codex::LevelButton> buttons[] = {
            {"➖", codex::LevelButton::Minus},     {"➕", codex::LevelButton::Plus},
            {"最大", codex::LevelButton::Max},    {"最小", codex::LevelButton::Min},
            {"-10", codex::LevelButton::Minus10}, {"+10", codex::LevelButton::Plus10}};
        int x = 0;
        for (const auto& [label, kind] : buttons) {
            // Only the two single-step buttons need the drawn sign; the others show their label as
            // ordinary text. Buttons are 68 wide and start 74 apart, so the sixth starts at 370
            // and ends at 438, inside the row's 450.
            const bool sign = kind == codex::LevelButton::Minus || kind == codex::LevelButton::Plus;
            auto* b = sign ? new SignButton(q(label), row, ButtonStyle::standard(18))
                           : new Button(q(label), row, ButtonStyle::standard(18));
            b->setGeometry(x, 2, 68, 44);
            x += 74;
            // The plain copy is there because a structured binding cannot be captured by a lambda
            // before C++20. The scaling data is captured by value since entry is local and gone by
            // the time a button is tapped.
            const auto k = kind;
            const json scaling_data = get_object(entry, "level_scaling");
            connect(b, &QAbstractButton::clicked, this, [this, k, scaling_data] {
                _test_monster_level = codex::step_test_level(_test_monster_level, k, scaling_data);
                rebuild();
            });
        }
        col->addWidget(row);
    } else {
        add_line(col, q(strf("等级：%lld", ll(get_int(entry, "level", 1)))), 20, palette::TEXT);
    }
    auto whole = [&](const char* key) { return ll(to_int(shown.value(key, json(0)))); };
    auto rate = [&](const char* key, double def = 0) { return get_real(shown, key, def); };
    add_line(col, q(strf("生命值：%lld    气场：%lld", whole("hp"), ll(codex::aura(shown)))), 19,
             palette::TEXT);
    add_line(col, q(strf("护盾值：%lld", whole("shield"))), 19, palette::TEXT);
    add_line(col, q(strf("攻击力：%lld", whole("attack"))), 19, palette::TEXT);
    add_line(col, q(strf("防御力：%lld", whole("defense"))), 19, palette::TEXT);
    // The figures are percentages already, not fractions: 25 prints as 25%, while 0.25 would print
    // as 0%. A missing key counts as 0.
    const std::pair<const char*, const char*> rates[] = {{"暴击率：%.0f%%", "crit_rate"},
                                                         {"暴击伤害：%.0f%%", "crit_damage"},
                                                         {"伤害减免：%.0f%%", "damage_reduction"},
                                                         {"伤害加成：%.0f%%", "damage_bonus"},
                                                         {"眩晕概率：%.0f%%", "stun_chance"}};
    for (const auto& [form, key] : rates)
        add_line(col, q(strf(form, rate(key))), 18, palette::DETAIL_TEXT);
    // The two base figures come from the unscaled entry, and the hit and evasion lines from the
    // figures at the test level. With no value there, hit shows 70% and evasion 0%.
    add_line(col, q(strf("基础命中：%.0f%%", get_real(entry, "base_hit", 0))), 18, palette::DETAIL_TEXT);
    add_line(col, q(strf("命中：%.0f%%", rate("hit", 70))), 18, palette::DETAIL_TEXT);
    add_line(col, q(strf("基础闪避：%.0f%%", get_real(entry, "base_evasion", 0))), 18, palette::DETAIL_TEXT);
    add_line(col, q(strf("闪避：%.0f%%", rate("evasion"))), 18, palette::DETAIL_TEXT);
    const std::pair<const char*, const char*> texts[] = {
        {"技能1：%s", "skill1"},       {"技能2：%s", "skill2"},   {"技能3：%s", "skill3"},
        {"普攻：%s", "normal_attack"}, {"机制：%s", "mechanism"}, {"掉落：%s", "drop"}};
    // The texts do not depend on the level, so they are read from the entry. Empty ones are left
    // out together with their heading.
    for (const auto& [form, key] : texts) {
        const std::string t = get_text(entry, key);
        if (!t.empty()) add_line(col, q(strf(form, t.c_str())), 17, palette::DIM);
    }
    finish_column(col);
}

void IllustratedGuideScreen::_show_profession_detail() {
    // May be null for a profession without details. The page does not fall back to the list then:
    // it draws the plain ground, the name and the buttons.
    const codex::ProfessionDetail* d = codex::profession_detail(_detail_item_name);
    // The background picture when it ships; otherwise a dark blue-grey ground.
    put_panel(this, QRect(0, 0, W, H), StyleBox::flat(QColor(30, 36, 48)));
    if (d) {
        // The same picture as character creation's detail page.
        auto* backdrop = new ProfessionBackdrop(this, game(), d->bg_img);
        backdrop->setGeometry(0, 0, W, H);
        backdrop->show();
    }
    // Laid over the picture and under the text, so the words stay readable; it has to be created
    // between the two.
    put_panel(this, QRect(0, 0, W, H), StyleBox::flat(palette::SOFT_SCRIM));
    put_label(this, q(strf("【%s】", _detail_item_name.c_str())), QRect(0, 40, W, 60), 34,
              palette::PALE_GOLD);
    if (_show_detail_text && d && !d->detail.empty()) {
        auto* area = new DragScrollArea(this);
        // Ends at y 800 (110 + 690), 20 pixels above the buttons at 820.
        area->setGeometry(30, 110, W - 60, 690);
        auto* col = static_cast<QVBoxLayout*>(area->content()->layout());
        col->setSpacing(4);
        for (const std::string& line : d->detail) {
            if (line.empty()) {
                col->addSpacing(15);
                continue;
            }
            // The first character sets the line's size and colour. It is taken as a character and
            // not a byte because these marks are several bytes long in UTF-8. Empty lines were
            // turned into a 15 pixel gap before this point.
            const std::string head = utf8_left(line, 1);
            if (head == "【")
                add_line(col, q(line), 28, palette::RED);
            else if (head == "★")
                add_line(col, q(line), 20, palette::GREEN);
            else if (head == "·")
                add_line(col, q(line), 16, Qt::white);
            else
                add_line(col, q(line), 18, Qt::white);
        }
        col->addStretch(1);
        follow_finger(area);
        area->show();
        show_new_children(area->content(), true);
        Button* hide = put_button(this, q("关闭详情"), QRect(40, 820, 200, 62), ButtonStyle::standard(22));
        connect(hide, &QAbstractButton::clicked, this, [this] { _on_close_detail_text(); });
    } else {
        Button* show = put_button(this, q("显示详情"), QRect(40, 820, 200, 62),
                                  ButtonStyle::tinted(palette::GOLD_FILL, 22));
        connect(show, &QAbstractButton::clicked, this, [this] { _on_show_detail_text(); });
    }
    Button* back = put_button(this, q("返回图鉴"), QRect(W - 240, 820, 200, 62), ButtonStyle::standard(22));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_close_detail(); });
}

void IllustratedGuideScreen::_show_equipment_detail() {
    // Looked up before popup_scroll() adds any widget, so a missing row can still give way to the
    // list.
    const json* row =
        find_row(get_list(game().data_manager().encyclopedia_data, _current_tab), _detail_item_name);
    if (!row) {
        return fall_back_to_list();
    }
    QVBoxLayout* col = popup_scroll(QRect(40, 150, W - 80, 620), palette::ANTIQUE_GOLD);
    add_line(col, q(get_text(*row, "name")), 28, palette::GOLD);
    add_line(col, q(strf("类型：%s", _current_tab.c_str())), 18, palette::DIM);
    if (_current_tab == "配饰") {
        const json* mine = nullptr;
        for (const json& a : get_list(gm().get_player_data(), "accessories")) {
            // The player's accessory matches by name or by id. The id counts only if the codex row
            // has one: otherwise two missing ids would both read as empty text and the first
            // accessory would match.
            if (get_text(a, "name") == get_text(*row, "name") ||
                (has_key(*row, "id") && get_text(a, "id") == get_text(*row, "id"))) {
                mine = &a;
                break;
            }
        }
        if (mine) {
            add_line(col, q(strf("配饰等级：%lld", ll(get_int(*mine, "level", 1)))), 19, palette::TEXT);
            const json& attrs = get_list(*mine, "attributes");
            if (!attrs.empty()) {
                add_line(col, q("当前属性："), 19, palette::TEXT);
                for (const json& a : attrs)
                    add_line(col, q(codex::accessory_attribute_line(a)), 18, palette::GREEN);
            }
        } else {
            add_line(col, q("（你还未拥有此配饰）"), 19, palette::MUTED_GREY);
        }
        // The player's own copy is asked first for its description, then the codex row under
        // either of two keys. With none of them the heading is left out too.
        std::string intro = mine ? get_text(*mine, "desc") : "";
        if (intro.empty()) intro = get_text(*row, "desc");
        if (intro.empty()) intro = get_text(*row, "description");
        if (!intro.empty()) {
            add_line(col, q("介绍："), 19, palette::TEXT);
            add_line(col, q(intro), 17, palette::DETAIL_TEXT);
        }
    } else {
        if (has_key(*row, "owner"))
            add_line(col, q(strf("专属：%s", get_text(*row, "owner").c_str())), 19, palette::TEXT);
        if (has_key(*row, "level")) {
            // The level may be stored as text or as a number. Text is shown as it stands; a number
            // is turned into a whole number first, so 5 gives 等级：5.
            const json& lv = (*row)["level"];
            add_line(col, q("等级：" + (lv.is_string() ? lv.get<std::string>() : std::to_string(to_int(lv)))),
                     19, palette::TEXT);
        }
        // Attack can be stored under either of two keys, and both lead to the same label. The test
        // is for the key and not the value, so a stored 0 still gets its line.
        const std::pair<const char*, const char*> nums[] = {{"攻击力：%lld", "atk"},
                                                            {"攻击力：%lld", "attack"},
                                                            {"防御力：%lld", "def"},
                                                            {"护盾值：%lld", "shield_value"}};
        for (const auto& [form, key] : nums)
            if (has_key(*row, key)) add_line(col, q(strf(form, ll(get_int(*row, key)))), 19, palette::TEXT);
        const json& attrs = get_object(*row, "attrs");
        if (!attrs.empty()) {
            add_line(col, q("属性加成："), 19, palette::TEXT);
            const std::pair<const char*, const char*> forms[] = {{"生命值+%lld", "life"},
                                                                 {"攻击力+%lld", "attack"},
                                                                 {"防御力+%lld", "defense"},
                                                                 {"伤害减免+%lld%%", "damage_reduce"},
                                                                 {"暴击伤害+%lld%%", "crit_damage"},
                                                                 {"伤害加成+%lld%%", "damage_add"}};
            // The table sets both the order of the lines and which attributes appear: a key in the
            // data that is not listed here is not shown. Values are whole numbers, and the last
            // three forms add a percent sign, so 5 under crit_damage reads 暴击伤害+5%.
            for (const auto& [form, key] : forms)
                if (has_key(attrs, key))
                    add_line(col, q(strf(form, ll(get_int(attrs, key)))), 18, palette::GREEN);
        }
        const std::pair<const char*, const char*> texts[] = {
            {"效果：", "effect"}, {"专属效果：", "special"}, {"描述：", "desc"}};
        for (const auto& [head, key] : texts) {
            if (!has_key(*row, key)) continue;
            add_line(col, q(head), 19, palette::TEXT);
            add_line(col, q(get_text(*row, key)), 17, palette::DETAIL_TEXT);
        }
    }
    finish_column(col);
}

void IllustratedGuideScreen::_show_buff_detail() {
    const json* row = find_row(get_list(game().data_manager().encyclopedia_data, "buff"), _detail_item_name);
    if (!row) {
        return fall_back_to_list();
    }
    QVBoxLayout* col = popup_scroll(QRect(60, 300, W - 120, 360), palette::ANTIQUE_GOLD);
    add_line(col, q(get_text(*row, "name")), 26, palette::GOLD, Qt::AlignCenter);
    add_line(col, q("类型：BUFF效果"), 18, palette::DIM, Qt::AlignCenter);
    add_line(col, q(get_text(*row, "desc")), 19, palette::DETAIL_TEXT, Qt::AlignCenter);
    finish_column(col);
}

void IllustratedGuideScreen::_show_title_detail() {
    const json* row = find_row(get_list(game().data_manager().encyclopedia_data, "称号"), _detail_item_name);
    if (!row) {
        return fall_back_to_list();
    }
    const std::string name = get_text(*row, "name");
    // A title counts as owned if either its codex row says so or the game manager has it recorded.
    const bool got = get_bool(*row, "got") || gm().is_encyclopedia_got("称号", name);
    QVBoxLayout* col = popup_scroll(QRect(50, 280, W - 100, 400), palette::ANTIQUE_GOLD);
    add_line(col, q(name), 26, palette::GOLD, Qt::AlignCenter);
    add_line(col, q(strf("状态：%s", got ? "已获得" : "未获得")), 19,
             got ? palette::GREEN : palette::MUTED_GREY, Qt::AlignCenter);
    add_line(col, q(get_text(*row, "desc")), 18, palette::DETAIL_TEXT, Qt::AlignCenter);
    // Empty text means there is no progress to report for this title, and the line is left out.
    const std::string progress = codex::title_progress(name, gm().get_player_data());
    if (!progress.empty()) add_line(col, q(progress), 18, palette::CYAN, Qt::AlignCenter);
    finish_column(col);
}

void IllustratedGuideScreen::_show_relic_detail() {
    RelicManager& relics = game().relic_manager();
    const json r = relics.get_relic_by_id(_detail_item_name);
    if (r.empty()) {
        return fall_back_to_list();
    }
    // The same default as in the list, so a relic without a rarity is four-star in both places.
    const bool five = get_int(r, "rarity", 4) == 5;
    QVBoxLayout* col = popup_scroll(QRect(40, 170, W - 80, 600), five ? palette::GOLD : GUIDE_PURPLE);
    const auto centre = Qt::AlignCenter;
    add_line(col, q(get_text(r, "name")), 28, five ? palette::GOLD : GUIDE_NAME_CYAN, centre);
    add_line(col, q(five ? "【五星】" : "【四星】"), 19, five ? palette::GOLD : GUIDE_PURPLE, centre);
    add_line(col, q(strf("专属职业: %s", get_text(r, "profession", "通用").c_str())), 18, palette::TEXT,
             centre);
    // The level is asked for only when the relic's id is among the owned ones, so an unowned relic
    // has no level line.
    if (relics.get_owned_relics().contains(_detail_item_name))
        add_line(col, q(strf("等级: %lld", ll(relics.get_relic_level(_detail_item_name)))), 18, palette::TEXT,
                 centre);
    add_line(col, q("【效果描述】"), 20, palette::TITLE_GOLD, centre);
    add_line(col, q(codex::_wrap_text_hard(get_text(r, "description"))), 17, palette::DETAIL_TEXT, centre);
    const json& mechanic = get_object(r, "mechanic");
    if (!mechanic.empty()) {
        add_line(col, q("【机制详情】"), 20, palette::TITLE_GOLD, centre);
        add_line(col, q(codex::relic_mechanic_text(mechanic)), 17, palette::DETAIL_TEXT, centre);
    }
    finish_column(col);
}

// Serves the tabs that have no page of their own, reading the list named after the tab. The
// description is optional, so a row with only a name still opens.
void IllustratedGuideScreen::_show_generic_detail() {
    const json* row =
        find_row(get_list(game().data_manager().encyclopedia_data, _current_tab), _detail_item_name);
    if (!row) {
        return fall_back_to_list();
    }
    QVBoxLayout* col = popup_scroll(QRect(60, 320, W - 120, 320), palette::ANTIQUE_GOLD);
    add_line(col, q(get_text(*row, "name")), 26, palette::GOLD, Qt::AlignCenter);
    if (has_key(*row, "desc"))
        add_line(col, q(get_text(*row, "desc")), 18, palette::DETAIL_TEXT, Qt::AlignCenter);
    finish_column(col);
}

} // namespace sy::ui
