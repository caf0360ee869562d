// Every list of the game, as the window shows it, draws its rows only inside its own box: at
// its first showing, scrolled, under a finger, after a flick, a wheel and a resize, at the
// canvas's own size, smaller and at twice the density, whether or not the window keeps a
// picture of the canvas.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QDir>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "paint_watch.h"
#include "ui/game_window.h"
#include "ui/screens/story_dialog.h"
#include "ui_harness.h"
#include "window_input.h"

namespace sy::test {
namespace {

// The texts compared and tapped here are Chinese, so literals are read as UTF-8 and not as
// Latin-1.
QString u(const char* s) { return QString::fromUtf8(s); }

// The window draws the game's canvas through a proxy item in its scene, and the cache mode belongs
// to that item. Null when the scene holds no proxy, which the test asserts against.
QGraphicsProxyWidget* canvas_item(ui::GameWindow& window) {
    for (QGraphicsItem* item : window.scene()->items())
        if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item)) return proxy;
    return nullptr;
}

// The one list shown on the canvas that is longer than its box.
QAbstractScrollArea* shown_list(UiHarness& h) {
    QAbstractScrollArea* found = nullptr;
    for (QAbstractScrollArea* a : h.host().canvas()->findChildren<QAbstractScrollArea*>()) {
        // Visibility is asked relative to the canvas, so a list on a hidden page does not count. A
        // scroll bar with a maximum of 0 means that all rows fit, and such a list could not show a
        // row outside its box.
        if (!a->isVisibleTo(h.host().canvas()) || a->verticalScrollBar()->maximum() <= 0) continue;
        // Two candidates give null just as none does: the case then fails at its assertion instead
        // of checking whichever list came first.
        if (found) return nullptr;
        found = a;
    }
    return found;
}

// A harness frame comes before the painting, so that what the last tap changed is in place when
// the next step looks for a button or a list.
void settle(UiHarness& h) {
    h.frames(1, 0.0);
    paint_pass();
}

// False when the button was not tapped, so that a chain of taps joined by || stops at the first
// one that fails.
bool tap(UiHarness& h, const char* text) {
    if (!h.tap_button(u(text))) return false;
    settle(h);
    return true;
}

// A row of a list: a button whose text, or the first line drawn on it, starts so.
bool tap_row(UiHarness& h, const char* start) {
    for (QAbstractButton* b : h.buttons()) {
        bool match = b->text().startsWith(u(start));
        // Rows may draw their text in child labels and leave the button's own text empty, so any
        // label inside the button can make the match.
        for (QLabel* l : b->findChildren<QLabel*>())
            match = match || l->text().startsWith(u(start));
        if (match) {
            // The search ends with the first match: the tap may rebuild the screen, and the
            // remaining buttons must not be touched after that.
            h.tap(b);
            settle(h);
            return true;
        }
    }
    return false;
}

void new_hero(UiHarness& h) {
    h.player().set("save_slot", 1);
    h.gm().new_game();
    h.player().set("profession", "锦衣卫");
}

// A chapter long enough to fill the dialog's history.
std::string long_chapter() {
    // Gives 24 scenes, s0 to s23, the narrator speaking the even ones and li the odd ones. The
    // story_history case waits for this same count, so the two numbers must change together.
    json scenes = json::array();
    for (int i = 0; i < 24; ++i) {
        json s = {{"id", "s" + std::to_string(i)},
                  {"act", "第1幕"},
                  {"speaker", i % 2 ? "li" : "narrator"},
                  {"text", "第" + std::to_string(i) + "句：雨夜里，巷口的灯笼一盏接一盏地熄了。"}};
        if (i == 0) s["act_title"] = "起";
        scenes.push_back(s);
    }
    return json({{"chapter_id", "c"}, {"title", "第二章 雨夜"}, {"scenes", scenes}}).dump();
}

// One row of the test table. Its functions run in the order fixtures, setup, reach, once for each
// window the test tries, so they must work from a new harness every time. An empty fixtures or
// setup is skipped; reach is called unchecked and must be set. A null from reach fails the case.
struct ListCase {
    const char* name;
    Content content;
    // Content files written before start-up.
    std::function<void(UiHarness&)> fixtures;
    const char* screen;
    // The record before the screen opens.
    std::function<void(UiHarness&)> setup;
    // With the window shown, the way from the opened screen to the list; the list.
    std::function<QAbstractScrollArea*(UiHarness&)> reach;
};

// GoogleTest finds this by its name and prints the case's name with a failure; without it the
// struct would be dumped as raw bytes.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

const ListCase CASES[] = {
    {"announcement",
     Content::Shipped,
     {},
     "announcement",
     {},
     [](UiHarness& h) {
         // A fixed position, so the case depends on where the screen lays out its notices.
         h.tap_at(QPoint(270, 188)); // the first notice
         settle(h);
         return shown_list(h);
     }},
    {"guide_profession_detail",
     Content::Shipped,
     {},
     "illustrated_guide",
     new_hero,
     [](UiHarness& h) -> QAbstractScrollArea* {
         if (!tap_row(h, "武士") || !tap(h, "显示详情")) return nullptr;
         return shown_list(h);
     }},
    {"smithy_sub_weapons",
     Content::Shipped,
     {},
     "blacksmith",
     [](UiHarness& h) {
         new_hero(h);
         h.player().set("silver", 1000);
     },
     [](UiHarness& h) -> QAbstractScrollArea* {
         if (!tap(h, "购买") || !tap(h, "副武器")) return nullptr;
         return shown_list(h);
     }},
    {"bag_item_popup",
     Content::Shipped,
     {},
     "inventory",
     [](UiHarness& h) {
         new_hero(h);
         std::string told;
         // Eight copies of the sentence serve as both effect and description, which makes the text
         // taller than the popup's box. The item's name has to agree in the item file, the
         // inventory record and the cell's object name searched for below.
         for (int i = 0; i < 8; ++i)
             told += "传说是山中老药师以九种草药、三道泉水熬制七日而成，入口微苦，回味甘甜。";
         h.tg().write_user(
             "data/items/items.json",
             json({{"items", {{{"name", "回春散"}, {"effect", told}, {"description", told}}}}}).dump());
         h.player().set("inventory", json::array({json{{"name", "回春散"}, {"quantity", 1}}}));
     },
     [](UiHarness& h) -> QAbstractScrollArea* {
         for (QAbstractButton* b : h.buttons())
             if (b->objectName() == u("cell:回春散")) {
                 h.tap(b);
                 settle(h);
                 return shown_list(h);
             }
         return nullptr;
     }},
    {"mailbox",
     Content::Shipped,
     {},
     "mailbox",
     [](UiHarness& h) {
         new_hero(h);
         json mails = json::array();
         // Thirty letters overflow the box; with too few the scroll bar's maximum would be 0 and
         // shown_list would find nothing.
         for (int i = 0; i < 30; ++i)
             mails.push_back({{"title", "信 " + std::to_string(i)},
                              {"rewards", {{"silver", i + 1}}},
                              {"is_claimed", false}});
         h.player().set("mailbox", mails);
     },
     [](UiHarness& h) { return shown_list(h); }},
    {"settings_menu", Content::Shipped, {}, "settings", new_hero, [](UiHarness& h) { return shown_list(h); }},
    {"story_history",
     Content::Empty,
     [](UiHarness& h) {
         // The file name and the chapter_id inside it are both c, the name start_chapter is given
         // below.
         h.tg().write_content("story/main/c.json", long_chapter());
         h.tg().write_content("story/common/characters.json",
                              R"({"narrator": {"name": "", "color": "#CCCCCC"},
                                  "li": {"name": "李大娘", "color": "#F0A860"}})");
     },
     "story_page",
     {},
     [](UiHarness& h) -> QAbstractScrollArea* {
         auto* dialog = new ui::StoryDialog(h.host().canvas(), h.game(), h.host());
         dialog->start_chapter("c");
         // Tapping begins only when the title is gone and a line is being typed; if that does not
         // come within the limit, the case fails.
         if (!h.run_until([&] { return !dialog->showing_title() && dialog->typing(); }, 20.0)) return nullptr;
         // At two taps a line, 24 lines take about 48 taps. The cap of 100 leaves room for more
         // and still ends the loop if the history stops growing.
         for (int i = 0; i < 100 && dialog->dialog_history().size() < 24; ++i) {
             h.tap_at(QPoint(270, 200)); // the whole line at once, then the next
             h.frames(1);
         }
         paint_pass();
         for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
             if (b->text() == u("对话历史") && b->isVisibleTo(h.host().canvas())) {
                 h.tap(b);
                 settle(h);
                 return shown_list(h);
             }
         return nullptr;
     }},
};

// What a comparison found: how many pixels differ and the smallest rectangle around them, which
// stays null when count is 0.
struct Differences {
    int count = 0;
    QRect bounds;
};

// Pixels of shown that differ from bare, outside box.
Differences outside(const QImage& shown, const QImage& bare, const QRect& box) {
    // Both pictures must have the same size and 32 bits a pixel, as on_screen gives them: rows are
    // read as QRgb, and bare is indexed by the size of shown. An empty box contains no pixel, so
    // passing QRect() compares the whole picture.
    Differences d;
    for (int y = 0; y < shown.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(bare.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            if (a[x] == b[x] || box.contains(x, y)) continue;
            ++d.count;
            // Uniting with a null rectangle gives the other one, so the first differing pixel
            // starts the bounds. Pixels at (3, 5) and (7, 6) end as 5x2 at (3, 5).
            d.bounds |= QRect(x, y, 1, 1);
        }
    }
    return d;
}

class ListInTheWindow : public ::testing::TestWithParam<ListCase> {};

// Outside a list's box the window shows, pixel for pixel, what it shows with the list's rows
// taken away.
TEST_P(ListInTheWindow, ShowsItsRowsOnlyInsideItsBox) {
    const ListCase& c = GetParam();
    struct Window {
        QSize size;
        QGraphicsItem::CacheMode cache;
    };
    // The middle size scales the canvas by about 0.918, so box edges can fall between two pixels,
    // where rounding could let a row slip out by one.
    const Window windows[] = {
        {{540, 960}, QGraphicsItem::DeviceCoordinateCache},   {{540, 960}, QGraphicsItem::NoCache},
        {{496, 882}, QGraphicsItem::DeviceCoordinateCache},   {{496, 882}, QGraphicsItem::NoCache},
        {{1080, 1920}, QGraphicsItem::DeviceCoordinateCache}, {{1080, 1920}, QGraphicsItem::NoCache},
    };
    for (const Window& w : windows) {
        const bool kept = w.cache != QGraphicsItem::NoCache;
        const std::string where =
            std::to_string(w.size.width()) + "x" + std::to_string(w.size.height()) + (kept ? " kept" : "");
        SCOPED_TRACE(where);
        // A new harness for each window: scroll positions, and the rows hidden at the end of a
        // pass, do not carry over to the next.
        UiHarness h(c.content);
        if (c.fixtures) c.fixtures(h);
        h.open(c.screen, [&] {
            if (c.setup) c.setup(h);
        });
        WindowInput input(h);
        ui::GameWindow& window = input.window();
        window.resize(w.size);
        QGraphicsProxyWidget* canvas = canvas_item(window);
        ASSERT_NE(canvas, nullptr);
        // Set before the list is reached, so that its very first showing is already drawn in this
        // mode.
        canvas->setCacheMode(w.cache);
        paint_pass();

        // The pointer turns null if the screen destroys the list during the gestures, and look
        // checks it before each picture.
        const QPointer<QAbstractScrollArea> list = c.reach(h);
        ASSERT_FALSE(list.isNull()) << "the list is shown and longer than its box";
        QScrollBar* bar = list->verticalScrollBar();
        // The whole list widget in canvas coordinates, measured once before anything moves. The
        // gestures aim by it and the final comparison is made against it.
        const QRect box(list->mapTo(h.host().canvas(), QPoint(0, 0)), list->size());

        // Pictures are only collected on the way. They are judged at the end, because the picture
        // to compare with needs the rows hidden.
        std::vector<std::pair<std::string, QImage>> seen;
        const auto look = [&](const std::string& when) {
            ASSERT_FALSE(list.isNull()) << when << ": the list is still there";
            seen.emplace_back(when, on_screen(window));
        };
        look("at first show");
        for (const int third : {1, 2, 3}) {
            // Multiplying before dividing makes the last step land exactly on the end: a maximum
            // of 100 gives 33, 66 and 100.
            bar->setValue(bar->maximum() * third / 3);
            look("scrolled to " + std::to_string(third) + "/3");
        }
        // The drag has to start from the top, or the later check that the value is above 0 would
        // prove nothing about the finger.
        bar->setValue(0);
        look("back at the top");

        // A finger's pace, a move each frame, up from low in the box; then what it leaves glides.
        const QPoint from(box.left() + box.width() / 4, box.top() + box.height() * 3 / 4);
        // Straight up by half the box: with the top at 100 and a height of 400, from y 400 to y
        // 200.
        const QPoint to(from.x(), box.top() + box.height() / 4);
        input.press(from);
        for (int i = 1; i <= 12; ++i) {
            QTest::qWait(16);
            // Each position is worked out from the start, so rounding does not add up and the
            // twelfth move ends exactly on the release point.
            input.move(from + (to - from) * i / 12);
            if (i == 6) look("during a drag");
        }
        input.release(to);
        look("as the finger lifts");
        // Asked first because QScroller::scroller would create a scroller for a viewport that has
        // none.
        if (QScroller::hasScroller(list->viewport())) {
            QScroller* scroller = QScroller::scroller(list->viewport());
            // Waits for the glide to end, at most 40 times 50 ms, about two seconds.
            for (int i = 0; i < 40 && scroller->state() != QScroller::Inactive; ++i)
                QTest::qWait(50);
        }
        look("after the flick");
        EXPECT_GT(bar->value(), 0) << "the finger moved the list";

        const QPoint mid = window.mapFromScene(QPointF(box.center()));
        // An angle of -120 is one notch of an ordinary mouse wheel, turned towards the user, which
        // moves a list further down.
        QWheelEvent wheel(mid, window.viewport()->mapToGlobal(mid), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window.viewport(), &wheel);
        look("after a wheel");
        // Inside its box too the list shows what a fresh drawing of the screen shows: no row is
        // left behind where the list moved from.
        const auto drawn_afresh = [&] {
            // Turning the cache off discards the kept picture, and turning it on again starts an
            // empty one, so the canvas has to be drawn anew. For the windows without a cache, the
            // update of the viewport alone does this.
            canvas->setCacheMode(QGraphicsItem::NoCache);
            canvas->setCacheMode(w.cache);
            window.viewport()->update();
            return on_screen(window);
        };
        const Differences stale = outside(seen.back().second, drawn_afresh(), QRect());
        EXPECT_EQ(stale.count, 0) << "after the moves, unlike a fresh drawing at " << stale.bounds.x() << ","
                                  << stale.bounds.y() << " " << stale.bounds.width() << "x"
                                  << stale.bounds.height();

        // The paint in between makes the window really draw at the larger size. It then returns to
        // the old size, since pictures of different sizes cannot be compared.
        window.resize(w.size + QSize(37, 23));
        paint_pass();
        window.resize(w.size);
        look("after a resize");

        // The same screen with the rows taken away, drawn afresh.
        auto* scroll = qobject_cast<QScrollArea*>(list.data());
        ASSERT_NE(scroll, nullptr);
        // Only the content widget goes; the list's own box stays in place, so nothing around it
        // should move. The rows are not shown again in this pass, so this comes after the last
        // look.
        scroll->widget()->hide();
        const QImage bare = drawn_afresh();
        // Rounds outwards, so a pixel the box covers only in part counts as inside: edges at 18.4
        // and 477.6 become 18 and 478.
        const QRect shown_box = window.viewportTransform().mapRect(QRectF(box)).toAlignedRect();
        for (const auto& [when, image] : seen) {
            ASSERT_EQ(image.size(), bare.size()) << when;
            const Differences d = outside(image, bare, shown_box);
            EXPECT_EQ(d.count, 0) << when << ": drawn outside the box at " << d.bounds.x() << ","
                                  << d.bounds.y() << " " << d.bounds.width() << "x" << d.bounds.height()
                                  << " (the box is " << shown_box.x() << "," << shown_box.y() << " "
                                  << shown_box.width() << "x" << shown_box.height() << ")";
            if (d.count > 0) {
                QDir dir(QCoreApplication::applicationDirPath() + "/ui_snapshots");
                dir.mkpath(".");
                // Spaces and slashes are replaced because the moment's name becomes part of the
                // file name, where a slash would mean a folder: the mailbox at 1/3 is saved as
                // list_bounds_mailbox_540_kept_scrolled_to_1-3.png.
                image.save(dir.filePath(QString::fromStdString("list_bounds_" + std::string(c.name) + "_" +
                                                               std::to_string(w.size.width()) +
                                                               (kept ? "_kept_" : "_") + when + ".png")
                                            .replace(' ', '_')
                                            .replace('/', '-')));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryList, ListInTheWindow, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<ListCase>& row) {
                             // The name becomes the last part of the test's name, so it must be
                             // unique in the table and hold only letters, digits and underscores.
                             return std::string(row.param.name);
                         });

} // namespace
} // namespace sy::test
