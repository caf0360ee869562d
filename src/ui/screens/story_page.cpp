/*
 * Draws the story page as one of five views: the main page, the recall list, the act reader and
 * two hints. The view is not stored as one value; build() picks it from a fixed priority of flags,
 * and button handlers change those flags and call _setup_ui() to redraw. Chapter and act state is
 * read from StoryManager while a view is drawn, and the page starts no story itself. Recall runs
 * from the list through _on_act_selected(), which stores the chosen chapter and act for the
 * reader. The hint for an unfinished chapter stands outside the flags: it is a popup laid over the
 * list and tracked by pointer.
 */
#include "ui/screens/story_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "game/core/scene_paths.h"
#include "game/game.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/popup_layer.h"
#include "ui/kit/touch_scroll.h"
#include "ui/kit/widgets.h"
#include "ui/screens/story_act_styles.h"

namespace sy::ui {

namespace {

using palette::STORY_YELLOW;

QString u(const char* s) { return QString::fromUtf8(s); }
// Channels run from 0 to 1, so 0.2 is 51 of 255 and 0.8 is 204.
QColor rgb(double r, double g, double b) { return QColor::fromRgbF(float(r), float(g), float(b)); }

using palette::STORY_BACK_GREY;
using palette::STORY_BACK_GREY_HOVER;
using palette::STORY_GO_ON_BLUE;
using palette::STORY_GO_ON_BLUE_HOVER;
using palette::STORY_OK_GREEN;
using palette::STORY_OK_GREEN_HOVER;

// Reduces an act label to its bare number so that differently written labels compare equal: "第一幕"
// and "一" both give "一". The marks are matched as whole UTF-8 sequences, which cannot match in the
// middle of another character.
std::string strip_act_marks(std::string s) {
    for (const std::string mark : {"第", "幕"}) {
        std::size_t pos = 0;
        // pos stays where the mark was erased, so a mark that moves into that place is found on
        // the next pass.
        while ((pos = s.find(mark, pos)) != std::string::npos)
            s.erase(pos, mark.size());
    }
    return s;
}

ButtonStyle act_row_style(const StyleBox& normal, const StyleBox& hover, const QColor& text) {
    return story_styles::act_row(normal, hover, text);
}

} // namespace

StoryPageScreen::StoryPageScreen(const ScreenContext& ctx) : Screen(ctx) {
    set_background_color(Qt::black); // _black_bg
    _setup_ui();
}

// ---- styles ------------------------------------------------------------------------------

StyleBox StoryPageScreen::_create_act_button_style() { return story_styles::act_button(); }
StyleBox StoryPageScreen::_create_act_button_hover_style() { return story_styles::act_button_hover(); }
StyleBox StoryPageScreen::_create_current_act_style() { return story_styles::current_act(); }
StyleBox StoryPageScreen::_create_current_act_hover_style() { return story_styles::current_act_hover(); }
StyleBox StoryPageScreen::_create_locked_act_style() { return story_styles::locked_act(); }
StyleBox StoryPageScreen::_create_popup_style() {
    return StyleBox::framed(rgb(0.15, 0.15, 0.15), rgb(0.8, 0.8, 0.8), 2, 10);
}
StyleBox StoryPageScreen::_create_transparent_style() { return StyleBox{}; }

// Pressed looks like hover and disabled looks like normal, so callers choose just two fills.
ButtonStyle StoryPageScreen::_create_button_style(const QColor& fill, const QColor& hover) {
    ButtonStyle s;
    s.normal = StyleBox::framed(fill, Qt::white, 2, 10);
    s.hover = StyleBox::framed(hover, Qt::white, 2, 10);
    s.pressed = s.hover;
    s.disabled = s.normal;
    s.text = Qt::white;
    s.font_px = 22;
    return s;
}

// ---- dispatcher --------------------------------------------------------------------------

void StoryPageScreen::build() {
    // The pointer belongs to the list drawn before. Left set, it would make on_back_request()
    // close a hint that is no longer on the page and keep _show_recall_locked_hint_ui() from
    // opening a new one.
    _recall_locked_hint = nullptr;
    // The order matters because several flags can be set together. The unlock hint is raised while
    // _show_recall_panel is still true, so it has to be tested first; clearing it then uncovers
    // the list again.
    if (_show_unlock_hint) {
        _show_unlock_hint_ui();
    } else if (_show_recall_reader) {
        _show_recall_reader_ui();
    } else if (_show_recall_panel) {
        _show_recall_panel_ui();
    } else if (_show_continue_hint) {
        _show_continue_hint_ui();
    } else {
        _show_main_page();
    }
}

// Shared heading of the main page, the list and the reader. It ends at y = 80, which leaves 16
// pixels above the scroll areas that start at 96.
void StoryPageScreen::add_title(const QString& text, const QColor& color) {
    QLabel* title = make_label(this, text, 36, color, Qt::AlignCenter);
    title->setGeometry(0, 24, WIDTH, 56);
    title->show();
}

void StoryPageScreen::_show_main_page() {
    add_title(u("【剧情】"), Qt::white);
    auto* recall = new Button(u("回想"), this, _create_button_style(STORY_OK_GREEN, STORY_OK_GREEN_HOVER));
    recall->setGeometry(150, 360, 240, 90);
    connect(recall, &QAbstractButton::clicked, this, [this] { _on_recall_pressed(); });
    recall->show();
    auto* cont = new Button(u("继续"), this, _create_button_style(STORY_GO_ON_BLUE, STORY_GO_ON_BLUE_HOVER));
    cont->setGeometry(150, 490, 240, 90);
    connect(cont, &QAbstractButton::clicked, this, [this] { _on_continue_pressed(); });
    cont->show();
    _show_back_button();
}

void StoryPageScreen::_show_back_button() {
    auto* back = new Button(u("返回"), this, _create_button_style(STORY_BACK_GREY, STORY_BACK_GREY_HOVER));
    back->setGeometry(20, 20, 100, 50);
    connect(back, &QAbstractButton::clicked, this, [this] { _on_back_pressed(); });
    back->show();
}

void StoryPageScreen::_on_recall_pressed() {
    game().log().info("点击回想按钮");
    _show_recall_panel = true;
    _setup_ui();
}

void StoryPageScreen::_on_continue_pressed() {
    game().log().info("点击继续按钮");
    _show_continue_hint = true;
    _setup_ui();
}

// A hint closes as its 确定 does, the reader as its 返回; the list and the main page
// share the one 返回 to the hub.
void StoryPageScreen::on_back_request() {
    // A back request that arrives during a fade is dropped, not queued.
    if (fade_running()) return;
    // Tested first because this popup lies over the list without a flag of its own; otherwise back
    // would leave for the hub with the hint still open.
    if (_recall_locked_hint) return _close_recall_locked_hint();
    if (_show_unlock_hint) return _on_unlock_hint_confirmed();
    if (_show_recall_reader) return _on_recall_reader_back();
    // Repeats the priority in build(): with the recall panel flag set, the list is what is drawn,
    // so a continue hint flag beneath it must not take the request.
    if (!_show_recall_panel && _show_continue_hint) return _on_hint_confirmed();
    _on_back_pressed();
}

void StoryPageScreen::_on_back_pressed() {
    game().log().info("点击返回按钮");
    gm().change_scene(scene_path_for("main_game"));
}

// ---- popups ------------------------------------------------------------------------------

PopupLayer* StoryPageScreen::make_popup(const QString& text, const StyleBox& box,
                                        std::function<void()> on_ok) {
    // Builds the popup shared by the three hints. Text and button are placed from the panel's own
    // width: at 420 the label is 390 wide and the button starts at (420 - 140) / 2 = 140. The
    // layer is returned so that a caller which closes it by hand can keep it.
    auto* popup = new PopupLayer(this, QSize(420, 230), box, QColor(0, 0, 0, 179));
    Panel* panel = popup->panel();
    QLabel* label = make_label(panel, text, 22, Qt::white, Qt::AlignCenter, true);
    label->setGeometry(15, 10, panel->width() - 30, 130);
    auto* ok = new Button(u("确定"), panel, _create_button_style(STORY_OK_GREEN, STORY_OK_GREEN_HOVER));
    ok->setGeometry((panel->width() - 140) / 2, 150, 140, 56);
    // Passing this as the context ends the connection with the screen, so on_ok, which captures
    // the screen, cannot run after it is gone.
    connect(ok, &QAbstractButton::clicked, this, std::move(on_ok));
    label->show(); // made after the layer showed itself
    ok->show();
    return popup;
}

// Drawn in place of the main page, not over it, since build() takes a single branch; confirming
// clears the flag and redraws the main page.
void StoryPageScreen::_show_continue_hint_ui() {
    make_popup(u("请前往【烟花村】继续剧情"), _create_popup_style(), [this] { _on_hint_confirmed(); });
}

void StoryPageScreen::_on_hint_confirmed() {
    _show_continue_hint = false;
    _setup_ui();
}

// The message must be set before the flag is raised; _on_chapter_header_pressed() does both ahead
// of the redraw.
void StoryPageScreen::_show_unlock_hint_ui() {
    make_popup(_unlock_hint_message, _create_popup_style(), [this] { _on_unlock_hint_confirmed(); });
}

// _show_recall_panel was left true, so the redraw lands on the list, with the expanded chapters as
// they were.
void StoryPageScreen::_on_unlock_hint_confirmed() {
    _show_unlock_hint = false;
    _setup_ui();
}

// Opened directly on the current list without a redraw. The guard keeps one popup at a time: a
// second would overwrite the pointer and leave the first with no way to be closed through it.
void StoryPageScreen::_show_recall_locked_hint_ui() {
    if (_recall_locked_hint) return;
    _recall_locked_hint = make_popup(u("前往【烟花村】体验剧情以解锁该剧情回想"),
                                     StyleBox::framed(rgb(0.15, 0.15, 0.2), rgb(0.8, 0.8, 0.8), 2, 10),
                                     [this] { _close_recall_locked_hint(); });
}

// Removed without a redraw: the list beneath stays as it was.
void StoryPageScreen::_close_recall_locked_hint() {
    if (PopupLayer* h = _recall_locked_hint) {
        // Cleared before the popup goes, so a repeated close finds null and does nothing.
        _recall_locked_hint = nullptr;
        h->hide();
        // This can run from the clicked signal of the popup's own button. Deleting at once would
        // destroy the button while it is still emitting, so hide() removes it from view now and
        // the deletion waits for the event loop.
        h->deleteLater();
    }
}

// ---- recall list -------------------------------------------------------------------------

bool StoryPageScreen::_is_chapter_in_progress(const std::string& chapter_id) {
    return get_text(game().story_manager().get_story_progress(), "chapter") == chapter_id;
}

void StoryPageScreen::_show_recall_panel_ui() {
    StoryManager& story = game().story_manager();
    add_title(u("【回想】"), STORY_YELLOW);

    auto* list = new DragScrollArea(this);
    list->setGeometry(20, 96, WIDTH - 40, HEIGHT - 116);
    // The cast is unchecked: it relies on DragScrollArea giving its content a QVBoxLayout. The
    // reader depends on the same thing.
    auto* column = static_cast<QVBoxLayout*>(list->content()->layout());
    column->setSpacing(14);

    const std::vector<StoryChapterEntry> chapters = story.get_all_chapters();
    const json progress = story.get_story_progress();
    const std::string progress_chapter = get_text(progress, "chapter");
    // -1 stands for no saved position, and the test below then skips the scene lookup.
    const std::int64_t progress_index = get_int(progress, "scene_index", -1);
    std::string current_act;
    if (!progress_chapter.empty() && progress_index >= 0) {
        const json& scenes = get_list(story.get_chapter_info(progress_chapter), "scenes");
        // A saved index may lie past the end of the scenes: with 3 scenes, index 3 is refused.
        // current_act then stays empty and the chapter's state line shows 未知.
        if (progress_index < static_cast<std::int64_t>(scenes.size())) {
            current_act = get_text(scenes[static_cast<std::size_t>(progress_index)], "act");
        }
    }

    for (const StoryChapterEntry& entry : chapters) {
        const std::string& id = entry.id;
        const bool completed = story.has_completed_chapter(id);
        // Completion wins over progress: a finished chapter that the saved progress still names is
        // shown as 已通关, and none of its acts is marked as the current one.
        const bool under_way = !completed && id == progress_chapter;
        const bool unlocked = completed || under_way;
        // count() goes first because at() throws for a chapter whose header was never pressed;
        // such a chapter is collapsed.
        const bool expanded = _expanded_chapters.count(id) && _expanded_chapters.at(id);

        auto* box =
            new Panel(list->content(), StyleBox::framed(unlocked ? rgb(0.2, 0.2, 0.3) : rgb(0.15, 0.15, 0.15),
                                                        rgb(0.6, 0.6, 0.6), 2, 8));
        auto* rows = new QVBoxLayout(box);
        rows->setContentsMargins(12, 8, 12, 12);
        rows->setSpacing(8);

        const std::string title = get_text(entry.chapter, "title", id);
        // Both boxes are transparent, so hovering changes no background and the text colour alone
        // tells a locked chapter from an unlocked one.
        ButtonStyle header = act_row_style(_create_transparent_style(), _create_transparent_style(),
                                           unlocked ? QColor(Qt::white) : rgb(0.5, 0.5, 0.5));
        header.font_px = 22;
        auto* head = new Button((expanded ? u("▼ ") : u("▶ ")) + q(title), box, header);
        head->setFixedHeight(48);
        // id is a reference into the local chapters vector, but the capture copies the string, so
        // the handler stays valid after this method returns.
        connect(head, &QAbstractButton::clicked, this,
                [this, id, unlocked] { _on_chapter_header_pressed(id, unlocked); });
        rows->addWidget(head);

        QString state;
        QColor state_color;
        if (completed) {
            state = u("[已通关]");
            state_color = rgb(0.3, 0.8, 0.3);
        } else if (under_way) {
            state = u("[进行中 - %1]").arg(current_act.empty() ? u("未知") : q(current_act));
            state_color = rgb(0.8, 0.8, 0.3);
        } else {
            state = u("[未解锁]");
            state_color = rgb(0.5, 0.5, 0.5);
        }
        rows->addWidget(make_label(box, state, 18, state_color, Qt::AlignCenter));

        // A chapter that is no longer unlocked stays collapsed even if its expanded entry is still
        // true.
        if (unlocked && expanded) {
            for (const json& act_entry : story.get_chapter_acts(id)) {
                const std::string act = get_text(act_entry, "act");
                const QString act_title = q(get_text(act_entry, "act_title"));
                // The two-argument arg() fills both places in one pass, so a percent sequence
                // inside the act's name is not replaced by the title.
                const QString base = u("    %1 %2").arg(q(act), act_title);
                ButtonStyle style;
                QString text;
                bool pressable = true;
                // The first match decides, so the current act is marked 进行中 even if the service
                // also counts it as completed. In a finished chapter under_way is false, and each
                // act falls to the 已通关 branch.
                if (under_way && act == current_act) {
                    text = base + u(" [进行中]");
                    style = act_row_style(_create_current_act_style(), _create_current_act_hover_style(),
                                          rgb(1.0, 0.9, 0.3));
                } else if (completed || story.is_act_completed(id, act)) {
                    text = base + u(" [已通关]");
                    style = act_row_style(_create_act_button_style(), _create_act_button_hover_style(),
                                          rgb(0.8, 0.8, 0.9));
                } else if (story.is_act_unlocked(id, act)) {
                    text = base;
                    style = act_row_style(_create_act_button_style(), _create_act_button_hover_style(),
                                          rgb(0.7, 0.7, 0.8));
                } else {
                    text = base + u(" [未解锁]");
                    // The same box serves for normal and hover, so a locked row gives no sign of
                    // being pressable; it also gets no click handler.
                    style = act_row_style(_create_locked_act_style(), _create_locked_act_style(),
                                          rgb(0.5, 0.5, 0.5));
                    pressable = false;
                }
                auto* row = new Button(text, box, style);
                row->setFixedHeight(44);
                if (pressable) {
                    connect(row, &QAbstractButton::clicked, this,
                            [this, id, act] { _on_act_selected(id, act); });
                }
                rows->addWidget(row);
            }
        }
        column->addWidget(box);
    }

    // A fixed closing box that follows the chapters whatever the service returns, even an empty
    // list.
    auto* closing =
        new Panel(list->content(), StyleBox::framed(rgb(0.15, 0.15, 0.2), rgb(0.5, 0.5, 0.6), 2, 8));
    auto* closing_rows = new QVBoxLayout(closing);
    closing_rows->setContentsMargins(12, 16, 12, 16);
    closing_rows->addWidget(
        make_label(closing, u("第三章：未完待续！"), 20, rgb(0.7, 0.7, 0.8), Qt::AlignCenter));
    column->addWidget(closing);
    // Takes up the spare height, so a short list stays packed at the top.
    column->addStretch(1);
    follow_finger(list); // the platform's own list scrolling
    list->show();

    _show_back_button();
}

// A locked header leads to the unlock hint; an unlocked one toggles its act rows. Either way the
// page is redrawn.
void StoryPageScreen::_on_chapter_header_pressed(const std::string& chapter_id, bool is_unlocked) {
    if (!is_unlocked) {
        const json check = game().story_manager().can_start_chapter(chapter_id);
        // The service may allow a chapter that has simply not been begun. The hint then says where
        // to play it; otherwise it gives the service's reason, or a general text if there is none.
        if (get_bool(check, "can_start", true)) {
            _unlock_hint_message = u("请前往【烟花村】体验剧情以解锁");
        } else {
            _unlock_hint_message = q(get_text(check, "reason", "该章节未解锁"));
        }
        _show_unlock_hint = true;
    } else {
        // A missing entry counts as collapsed, so the first press stores true and the second
        // false.
        _expanded_chapters[chapter_id] =
            !(_expanded_chapters.count(chapter_id) && _expanded_chapters.at(chapter_id));
    }
    _setup_ui();
}

void StoryPageScreen::_on_act_selected(const std::string& chapter_id, const std::string& act_id) {
    game().log().info(strf("选择幕: %s - %s", chapter_id.c_str(), act_id.c_str()));
    // Reading needs the whole chapter finished, not just the act. Rows of a chapter under way can
    // be pressed, even those marked 已通关, but they lead to the hint.
    if (!game().story_manager().has_completed_chapter(chapter_id)) {
        _show_recall_locked_hint_ui();
        return;
    }
    // The arguments refer to strings held by the row's click handler. They are copied before
    // _setup_ui() replaces the page and should not be read after it.
    _selected_chapter = chapter_id;
    _selected_act = act_id;
    _show_recall_panel = false;
    _show_recall_reader = true;
    _setup_ui();
}

// ---- recall reader -----------------------------------------------------------------------

void StoryPageScreen::_show_recall_reader_ui() {
    StoryManager& story = game().story_manager();
    add_title(u("【回想】"), STORY_YELLOW);

    auto* list = new DragScrollArea(this);
    list->setGeometry(20, 96, WIDTH - 40, HEIGHT - 116);
    auto* column = static_cast<QVBoxLayout*>(list->content()->layout());
    column->setSpacing(6);

    // Both sides of the comparison are stripped, so the list and the scenes may write the act with
    // or without its marks.
    const std::string wanted = strip_act_marks(_selected_act);
    bool inside = false;
    for (const json& scene : get_list(story.get_chapter_info(_selected_chapter), "scenes")) {
        const std::string act = get_text(scene, "act");
        // A scene without an act belongs to the one named before it, so inside changes only where
        // an act is given. With acts 一, blank, 二 and 一 wanted, the first two scenes are shown.
        // Scenes ahead of the first named act are left out.
        if (!act.empty()) inside = strip_act_marks(act) == wanted;
        if (!inside) continue;
        const std::string text = get_text(scene, "text");
        if (text.empty()) continue;

        const std::string speaker = get_text(scene, "speaker");
        const json character = story.get_character(speaker);
        // A speaker without a character name is shown under the raw speaker text; if that is empty
        // too, the name label is omitted below.
        const std::string name = get_text(character, "name", speaker);
        QColor color = STORY_YELLOW;
        const std::string color_text = get_text(character, "color");
        // Only values that begin with # are parsed, so a colour name such as red is ignored. Those
        // and malformed values keep the yellow.
        if (color_text.rfind("#", 0) == 0) {
            const QColor parsed = QColor::fromString(q(color_text));
            if (parsed.isValid()) color = parsed;
        }
        column->addSpacing(8);
        if (!name.empty()) column->addWidget(make_label(list->content(), q(name), 18, color, Qt::AlignLeft));
        // The file's words as written: no profession stands in for the placeholder here.
        column->addWidget(make_label(list->content(), q(text), 20, Qt::white, Qt::AlignLeft, true));
    }
    column->addStretch(1);
    follow_finger(list);
    list->show();

    auto* back = new Button(u("返回"), this, _create_button_style(STORY_BACK_GREY, STORY_BACK_GREY_HOVER));
    back->setGeometry(20, 20, 100, 50);
    connect(back, &QAbstractButton::clicked, this, [this] { _on_recall_reader_back(); });
    back->show();
}

// Swaps the two flags back, because _on_act_selected() cleared the panel flag; without setting it
// again the redraw would fall through to the main page.
void StoryPageScreen::_on_recall_reader_back() {
    _show_recall_reader = false;
    _show_recall_panel = true;
    _setup_ui();
}

} // namespace sy::ui
