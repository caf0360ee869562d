// The journey panel: every chapter with its state, the acts of an unfolded chapter, and the
// way into the story overlay; with its three hints.
#include <QLabel>
#include <QVBoxLayout>

#include "game/game.h"
#include "game/story/journey_panel.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/screen_host.h"
#include "ui/kit/widgets.h"
#include "ui/screens/exploration/exploration.h"
#include "ui/screens/story_act_styles.h"
#include "ui/screens/story_dialog.h"

namespace sy::ui {

namespace {

using story_styles::rgb;
constexpr int W = Screen::WIDTH;
constexpr int H = Screen::HEIGHT;

// fill colours the chapter's box, line its state text and header its title.
struct StateLook {
    QColor fill, line, header;
};
// Locked leaves the switch for the grey look after it, which also gives a result for a value
// outside the enum.
StateLook look_of(JourneyChapterState s) {
    switch (s) {
    case JourneyChapterState::UnderWay:
        return {rgb(0.4, 0.4, 0.2), rgb(1.0, 0.8, 0.2), Qt::white};
    case JourneyChapterState::Completed:
        return {rgb(0.2, 0.2, 0.3), rgb(0.3, 0.8, 0.3), Qt::white};
    case JourneyChapterState::Startable:
        return {rgb(0.2, 0.2, 0.3), rgb(0.5, 0.7, 0.9), Qt::white};
    case JourneyChapterState::Locked:
        break;
    }
    return {rgb(0.15, 0.15, 0.15), rgb(0.5, 0.5, 0.5), rgb(0.5, 0.5, 0.5)};
}

// A locked row gets the same colours for normal and hover, so it does not light up under the
// pointer like a row that can be chosen.
ButtonStyle act_look(JourneyActKind k) {
    using namespace story_styles;
    switch (k) {
    case JourneyActKind::Current:
        return act_row(current_act(), current_act_hover(), rgb(1.0, 0.9, 0.3), 17);
    case JourneyActKind::Done:
        return act_row(act_button(), act_button_hover(), rgb(0.6, 0.6, 0.6), 17);
    case JourneyActKind::Open:
        return act_row(act_button(), act_button_hover(), rgb(0.7, 0.7, 0.8), 17);
    case JourneyActKind::Locked:
        break;
    }
    return act_row(locked_act(), locked_act(), rgb(0.5, 0.5, 0.5), 17);
}

using palette::EXPLORE_OK_GREEN;
using palette::JOURNEY_BACK_GREY;

} // namespace

// Lists the chapters in the order journey_chapters returns them, one box per chapter. Acts are
// fetched only for unfolded chapters. Folding is not animated: a header tap changes the map and
// the whole panel is built again.
void ExplorationScreen::_show_continue_journey_panel_ui() {
    StoryManager& story = game().story_manager();
    put_label(this, q("【继续旅途】"), QRect(100, 24, 340, 50), 30, palette::STORY_YELLOW);
    Button* back =
        put_button(this, q("返回"), QRect(16, 24, 96, 48), _create_button_style(JOURNEY_BACK_GREY));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_continue_journey_back(); });

    auto* area = new DragScrollArea(this);
    area->setGeometry(20, 96, W - 40, H - 120);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = static_cast<QVBoxLayout*>(area->content()->layout());
    list->setContentsMargins(4, 4, 4, 4);
    list->setSpacing(12);

    // Read once and handed to both the chapter and the act queries, so all rows of one drawing
    // reflect the same progress.
    const json progress = story.get_story_progress();
    for (const JourneyChapter& chapter : journey_chapters(story, progress)) {
        const StateLook look = look_of(chapter.state);
        // Created without a parent. The box is adopted when it is added to the list at the end of
        // the loop body, and its header and rows when they are added to its column.
        auto* box = new Panel(nullptr, StyleBox::framed(look.fill, rgb(0.6, 0.6, 0.6), 2, 8));
        auto* col = new QVBoxLayout(box);
        col->setContentsMargins(10, 8, 10, 10);
        col->setSpacing(6);
        // The lock test comes first, so a locked chapter stays folded whatever the map says, and
        // the map gains entries only for unlocked ones. A missing entry is inserted as false.
        const bool unfolded = chapter.unlocked() && _expanded_chapters_journey[chapter.id];
        auto* header = new Button(q(std::string(unfolded ? "▼" : "▶") + " " + chapter.title), nullptr,
                                  _create_transparent_style(look.header, 21));
        header->setMinimumHeight(38);
        // The id and lock state are copied because the lambda runs long after the loop's chapter
        // object is gone.
        const std::string id = chapter.id;
        const bool unlocked = chapter.unlocked();
        connect(header, &QAbstractButton::clicked, this,
                [this, id, unlocked] { _on_chapter_header_journey_pressed(id, unlocked); });
        col->addWidget(header);
        col->addWidget(make_label(nullptr, q(chapter.state_line()), 17, look.line));
        if (unfolded) {
            for (const JourneyAct& act : journey_acts(story, chapter, progress)) {
                auto* row = new Button(q(act.text), nullptr, act_look(act.kind));
                row->setMinimumHeight(40);
                // Rows that cannot be pressed are still drawn, but they have no handler, so a tap
                // on them changes nothing.
                if (act.pressable()) {
                    const std::string act_id = act.act;
                    connect(row, &QAbstractButton::clicked, this,
                            [this, id, act_id] { _on_act_selected_for_continue(id, act_id); });
                }
                col->addWidget(row);
            }
        }
        list->addWidget(box);
    }
    auto* closing = new Panel(nullptr, StyleBox::framed(rgb(0.15, 0.15, 0.2), rgb(0.5, 0.5, 0.6), 2, 8));
    auto* ccol = new QVBoxLayout(closing);
    ccol->setContentsMargins(10, 14, 10, 14);
    ccol->addWidget(make_label(nullptr, q(JOURNEY_CLOSING_TEXT), 19, rgb(0.7, 0.7, 0.8)));
    list->addWidget(closing);
    list->addStretch(1);
}

// For a locked chapter the reason must be stored before the redraw, as the hint takes its text
// from that member. The panel's own flag is left alone.
void ExplorationScreen::_on_chapter_header_journey_pressed(const std::string& chapter_id, bool is_unlocked) {
    if (!is_unlocked) {
        _unlock_hint_message = journey_locked_reason(game().story_manager(), chapter_id);
        _show_unlock_hint = true;
        return _setup_ui();
    }
    // On the first tap the missing entry reads as false and becomes true, so the redraw shows ▼
    // and the acts. The next tap turns it back to ▶.
    _expanded_chapters_journey[chapter_id] = !_expanded_chapters_journey[chapter_id];
    _setup_ui();
}

// Lets journey_act_press judge the tap. Three outcomes end in a hint and a redraw, and only Start
// goes past the switch to the fade.
void ExplorationScreen::_on_act_selected_for_continue(const std::string& chapter_id,
                                                      const std::string& act_id) {
    // The flag test also drops a tap that arrives after the panel has been left, for instance once
    // an earlier tap has led to a hint.
    if (_story_fade || !_show_continue_journey_panel) return; // a second tap during the fade
    game().log().info(strf("选择继续: %s - %s", chapter_id.c_str(), act_id.c_str()));
    const JourneyPressResult r = journey_act_press(game().story_manager(), chapter_id, act_id);
    switch (r.outcome) {
    case JourneyPress::UnlockHint:
        _unlock_hint_message = r.message;
        _show_unlock_hint = true;
        return _setup_ui();
    case JourneyPress::CompletedHint:
        _show_continue_journey_panel = false;
        _show_completed_hint = true;
        return _setup_ui();
    case JourneyPress::ActLockedHint:
        _show_continue_journey_panel = false;
        _show_act_locked_hint = true;
        return _setup_ui();
    case JourneyPress::Start:
        break;
    }
    // Lowered without a redraw, so the panel stays visible under the overlay while it darkens. The
    // next _setup_ui no longer draws it.
    _show_continue_journey_panel = false;
    _pending_story_chapter = chapter_id;
    _pending_story_act = act_id;
    Panel* fade = put_panel(this, QRect(0, 0, W, H), StyleBox::flat(Qt::black));
    fade->setObjectName(STORY_FADE_NAME);
    // The overlay covers the whole screen and holds back presses, so the rows beneath cannot be
    // tapped during the fade.
    fade->set_stops_pointer(true);
    // Set before the tween begins, so the black panel does not show at full strength for a moment.
    set_opacity(fade, 0.0);
    fade->raise();
    _story_fade = fade;
    // A redraw during the fade must not remove the overlay, or the darkening would break off
    // halfway.
    keep_across_rebuilds(fade);
    // The opacity grows evenly, so after 0.25 of the 0.5 seconds it is 0.5. The step callback
    // holds a QPointer and does nothing once the overlay is gone.
    tweens().add(
        STORY_FADE_SECONDS, 0.0, 1.0, QEasingCurve::Linear,
        [fade = QPointer<QWidget>(fade)](double a) {
            if (fade) set_opacity(fade, a);
        },
        [this] { _on_story_fade_complete(); }, this);
}

// Clears _story_fade first, which opens the guard for later taps, then lets the overlay go. hide()
// takes effect at once, while deleteLater() waits for the event loop, so without hide() the screen
// would stay black a little longer.
void ExplorationScreen::_on_story_fade_complete() {
    if (_story_fade) {
        QWidget* f = _story_fade;
        _story_fade = nullptr;
        f->hide();
        f->deleteLater();
    }
    _start_story_with_fade(_pending_story_chapter, _pending_story_act);
}

// The dialog is a child of the host's canvas and not of this screen, so redrawing the page leaves
// it alone. Only direct children are searched.
StoryDialog* ExplorationScreen::story_dialog() {
    QWidget* root = host().canvas();
    if (!root) return nullptr;
    if (auto* d = root->findChild<StoryDialog*>(StoryDialog::OBJECT_NAME, Qt::FindDirectChildrenOnly))
        return d;
    game().log().info("StoryDialog 节点不存在，尝试创建");
    auto* d = new StoryDialog(root, game(), host());
    // The lookup above goes by this name. It lets later calls find the same dialog and not build a
    // second one.
    d->setObjectName(StoryDialog::OBJECT_NAME);
    return d;
}

void ExplorationScreen::_start_story_with_fade(const std::string& chapter_id, const std::string& act_id) {
    const json progress = game().story_manager().get_story_progress();
    StoryDialog* dialog = story_dialog();
    // The panel's flag is already down here, so the redraw does not bring the journey panel back.
    if (!dialog) {
        game().log().error("无法加载 StoryDialog 场景");
        return _setup_ui();
    }
    _setup_ui(); // the main page waits beneath the overlay
    // When the chapter resumes from its saved position, the tapped act is not used:
    // start_from_saved receives the chapter alone.
    if (journey_resumes_saved(progress, chapter_id))
        dialog->start_from_saved(chapter_id);
    else
        dialog->start_from_act(chapter_id, act_id, false);
}

void ExplorationScreen::_on_continue_journey_back() {
    _show_continue_journey_panel = false;
    _setup_ui();
}

// ---- hints -------------------------------------------------------------------------------

void ExplorationScreen::show_hint_box(const QStringList& lines, const StyleBox& box,
                                      std::function<void()> on_ok) {
    put_panel(this, QRect(0, 0, W, H), StyleBox::flat(palette::SCRIM));
    // One line gives 224 px and two give 258. The text advances 50 px per line but the box grows
    // by only 34, so the button sits closer to the text with each line added. With two lines the
    // text ends at 142 and the button starts at 180. From five lines on they would overlap.
    const int height = 190 + int(lines.size()) * 34;
    Panel* p = put_panel(this, QRect(60, (H - height) / 2, 420, height), box);
    p->set_stops_pointer(true);
    int y = 36;
    for (const QString& line : lines) {
        put_label(p, line, QRect(20, y, 380, 56), 19, Qt::white, Qt::AlignCenter, true);
        y += 50;
    }
    popup_button(p, "确定", QRect(140, height - 78, 140, 52), EXPLORE_OK_GREEN, std::move(on_ok));
}

void ExplorationScreen::_show_unlock_hint_ui() {
    show_hint_box({q(_unlock_hint_message)}, _create_popup_style(), [this] { _on_unlock_hint_confirmed(); });
}

void ExplorationScreen::_on_unlock_hint_confirmed() {
    _show_unlock_hint = false;
    _setup_ui();
}

// The journey panel's flag was lowered when this hint was raised, so confirming it does not reopen
// the panel.
void ExplorationScreen::_show_act_locked_hint_ui() {
    show_hint_box({q("该幕尚未解锁"), q("请先完成前置剧情")},
                  StyleBox::framed(rgb(0.2, 0.2, 0.25), rgb(0.6, 0.6, 0.7), 2, 10), [this] {
                      _show_act_locked_hint = false;
                      _setup_ui();
                  });
}

void ExplorationScreen::_show_completed_hint_ui() {
    show_hint_box({q("当前剧情已经通关"), q("若想回看，请前往主页面【剧情】的【回想】里")},
                  _create_popup_style(), [this] { _on_completed_hint_confirmed(); });
}

// As with the act-locked hint, the player has to open the journey panel again to choose another
// act.
void ExplorationScreen::_on_completed_hint_confirmed() {
    _show_completed_hint = false;
    _setup_ui();
}

} // namespace sy::ui
