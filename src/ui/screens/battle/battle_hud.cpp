// The battle view: built once per build of the engine's view, then changed in place by
// every refresh, so a control under the finger survives the frames it is held through.
#include <QFontMetrics>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/panel.h"
#include "ui/kit/particle_layer.h"
#include "ui/kit/rich_label.h"
#include "ui/kit/widgets.h"
#include "ui/screens/battle/battle_view_parts.h"
#include "ui/screens/battle/battle_widgets.h"
#include "ui/screens/battle/relic_views.h"

namespace sy::ui {

namespace {
constexpr int BAR_WIDTH = 220;
constexpr int PANEL_WIDTH = 240;
// The pool has a fixed size: entries past the sixteenth of a list get no button and are not shown.
constexpr int BUFF_POOL = 16;
constexpr int BUFF_ROW = 20;
// Left edges of the four skill buttons. They are 120 wide and 130 apart, which leaves gaps of 10
// and ends the row at 525.
constexpr int SKILL_X[] = {15, 145, 275, 405};
constexpr int EQUIP_X[] = {20, 190, 360};

QLabel* label(QWidget* parent, const QString& text, const QRect& r, int px, const QColor& c,
              Qt::Alignment align = Qt::AlignCenter) {
    return put_label(parent, text, r, px, c, align);
}

// An invisible button over r that runs f.
Button* tap_area(QWidget* parent, const QRect& r, std::function<void()> f) {
    // The button is a child of parent, and parent is also the connection's context, so f is no
    // longer called once either is gone. Call this after making what it covers, so that it lies on
    // top.
    Button* b = put_button(parent, QString(), r, battle_transparent_style());
    QObject::connect(b, &QAbstractButton::clicked, parent, std::move(f));
    return b;
}

// Only the Ready face uses the given colour; the two others have fixed fills. Ready leaves the
// switch for the shared return at the end.
ButtonStyle face_style(SkillFace face, const QColor& ready) {
    switch (face) {
    case SkillFace::Grey:
        return battle_button_style(palette::SKILL_GREY);
    case SkillFace::DarkRed:
        return battle_button_style(palette::SKILL_DARK_RED);
    case SkillFace::Ready:
        break;
    }
    return battle_button_style(ready);
}

ButtonStyle parry_style() {
    ButtonStyle s;
    s.normal = StyleBox::framed(palette::PARRY_RED, palette::BATTLE_GOLD, 6, 90);
    s.hover = StyleBox::framed(palette::PARRY_RED_HOVER, palette::BATTLE_GOLD, 6, 90);
    s.pressed = StyleBox::framed(palette::PARRY_RED_PRESSED, palette::BATTLE_GOLD, 6, 90);
    // Copied after normal is filled in, so a disabled parry button keeps its look.
    s.disabled = s.normal;
    s.text = Qt::white;
    s.font_px = 32;
    return s;
}
} // namespace

ButtonStyle battle_button_style(const QColor& fill, int font_px) {
    ButtonStyle s = ButtonStyle::tinted(fill, font_px, Qt::white);
    s.normal.border = Qt::white;
    s.hover.border = Qt::white;
    // Has to follow the white border above, or the disabled look would miss it. Only the text
    // turns grey when the button is disabled.
    s.disabled = s.normal;
    s.text_disabled = QColor(200, 200, 200);
    return s;
}

StyleBox battle_border_style(const QColor& border) {
    return StyleBox::framed(palette::BATTLE_FRAME_FILL, border, 2, 8);
}

StyleBox battle_popup_style() {
    return StyleBox::framed(palette::BATTLE_POPUP_FILL, palette::BATTLE_GOLD, 3, 10);
}

ButtonStyle battle_transparent_style(const QColor& text, int font_px) {
    // The boxes keep ButtonStyle's defaults; only the text is set, with one colour for both
    // enabled and disabled.
    ButtonStyle s;
    s.text = text;
    s.text_disabled = text;
    s.font_px = font_px;
    return s;
}

QColor buff_colour(BuffColour c) {
    switch (c) {
    case BuffColour::Red:
        return palette::RED;
    case BuffColour::Pink:
        return palette::BUFF_PINK;
    case BuffColour::Gold:
        return palette::GOLD;
    case BuffColour::Orange:
        return palette::ORANGE;
    case BuffColour::Purple:
        break;
    }
    // Purple lands here, and so would a value outside the cases above.
    return palette::BUFF_PURPLE;
}

// ---- build -----------------------------------------------------------------------------

void BattleScreen::build_view() {
    View& v = *_view;
    // The layout is copied once per build. The log area, entry rows and sub-weapon rows are later
    // placed from this copy, so they stay in line with what was built.
    v.layout = _snap.layout;
    // The environment box and the timer bar.
    put_panel(this, QRect(20, 20, 500, 60), battle_border_style(palette::DIM));
    auto* env =
        put_label(this, q(_snap.env_desc), QRect(30, 22, 480, 56), 18, palette::TEXT, Qt::AlignCenter, true);
    // Plain text keeps a description that contains tags from being read as markup.
    env->setTextFormat(Qt::PlainText);
    put_panel(this, QRect(20, 90, 500, 40), battle_border_style(palette::BATTLE_GOLD));
    label(this, q("荒野之地"), QRect(36, 90, 200, 40), 18, palette::PALE_GOLD,
          Qt::AlignLeft | Qt::AlignVCenter);
    // refresh_view() also takes this pointer as the sign that the view is built and does nothing
    // while it is null.
    v.clock = label(this, q(_snap.clock_text), QRect(304, 90, 200, 40), 20, palette::GOLD,
                    Qt::AlignRight | Qt::AlignVCenter);
    build_panels();
    build_log_area();
    build_controls();
}

void BattleScreen::build_panels() {
    View& v = *_view;
    const int h = v.layout.panel_height;
    auto stat_panel = [this, h](int x, const std::string& title, const QColor& border) {
        put_panel(this, QRect(x, 140, PANEL_WIDTH, h), battle_border_style(border));
        QLabel* t = label(this, q(title), QRect(x + 10, 146, PANEL_WIDTH - 20, 26), 18, palette::TEXT);
        // A long name first shrinks from 18 down to 12 pixels and then ends in an ellipsis, so it
        // stays inside the panel.
        fit_label_text(t, q(title), 12);
    };
    auto bar = [this](int x, int y, int height, const QColor& fill, const QColor& text) {
        auto* b = new BattleBar(this, fill, text);
        b->setGeometry(x, y, BAR_WIDTH, height);
        b->show();
        return b;
    };
    stat_panel(20, _snap.player_name, palette::GREEN);
    stat_panel(280, _snap.monster_name, palette::RED);
    // Bars from 40 below the panel's top, each further one 25 lower.
    int y = 180;
    v.player_hp = bar(30, y, 22, palette::HP_GREEN, Qt::white);
    // The tap area is made after the bar and so lies over it, taking the tap that opens the
    // attributes.
    tap_area(this, v.player_hp->geometry(), [this] { open_player_attributes(); });
    // Optional bars exist only if present when the view is built. With a shield and a barrier they
    // sit at 205 and 230; without the shield the barrier moves up to 205. refresh_bars() skips
    // those not made.
    if (_snap.player_shield.present) v.player_shield = bar(30, y += 25, 18, palette::SHIELD_BLUE, Qt::white);
    if (_snap.player_barrier.present)
        v.player_barrier = bar(30, y += 25, 18, palette::BARRIER_WHITE, Qt::black);
    v.monster_hp = bar(290, 180, 22, palette::HP_RED, Qt::white);
    tap_area(this, v.monster_hp->geometry(), [this] { open_monster_attributes(); });
    // The monster has a single optional bar, so its place is fixed one step of 25 below the health
    // bar at 180.
    if (_snap.monster_shield.present)
        v.monster_shield = bar(290, 205, 18, palette::SHIELD_BLUE_GREY, Qt::white);
}

void BattleScreen::build_log_area() {
    View& v = *_view;
    const int top = v.layout.log_top;
    put_panel(this, QRect(20, top, 500, v.layout.log_bottom - top), battle_border_style(palette::MUTED_GREY));
    label(this, q("玩家Buff:"), QRect(30, top + 4, 200, 18), 13, palette::TEXT,
          Qt::AlignLeft | Qt::AlignVCenter);
    label(this, q("怪物Buff:"), QRect(390, top + 4, 120, 18), 13, palette::TEXT,
          Qt::AlignLeft | Qt::AlignVCenter);
    // This placeholder and the monster's one show only while their list is empty; refresh_buffs()
    // switches them.
    v.player_buff_none = label(this, q("无"), QRect(30, top + 24, 60, 18), 13, palette::BUFF_PURPLE,
                               Qt::AlignLeft | Qt::AlignVCenter);
    v.monster_buff_none = label(this, q("无"), QRect(390, top + 24, 60, 18), 13, palette::RED,
                                Qt::AlignLeft | Qt::AlignVCenter);

    // A pool of entry buttons per list; a refresh renames, recolours, moves and shows them.
    auto pool = [this](std::vector<View::BuffSlot>& slots, bool hero) {
        // The vector gets its full size before any button is connected. The lambdas below look the
        // slot up by list and index, so they hold no reference into it.
        slots.resize(BUFF_POOL);
        for (int i = 0; i < BUFF_POOL; ++i) {
            Button* b =
                put_button(this, QString(), QRect(0, 0, 10, 18), battle_transparent_style(Qt::white, 13));
            b->hide();
            slots[i].button = b;
            // A refresh between press and release may give this slot another entry. The name is
            // noted when the finger goes down: press on A, let B move into the slot, and the
            // release still opens the help for A.
            connect(b, &QAbstractButton::pressed, this, [this, hero, i] {
                View::BuffSlot& s = (hero ? _view->player_buffs : _view->monster_buffs)[i];
                s.pressed_name = s.name;
            });
            connect(b, &QAbstractButton::clicked, this, [this, hero, i] {
                View::BuffSlot& s = (hero ? _view->player_buffs : _view->monster_buffs)[i];
                // Falls back to the slot's current name if no press was noted. The note is then
                // cleared so that it can't decide a later click.
                const std::string name = s.pressed_name.empty() ? s.name : s.pressed_name;
                s.pressed_name.clear();
                if (!name.empty()) command([name](BattleEngine& e) { e.open_buff_help(name); });
            });
        }
    };
    pool(v.player_buffs, true);
    pool(v.monster_buffs, false);

    // The log window: 60 below the area's top, eight lines of 20.
    v.log = new DragScrollArea(this);
    v.log->setGeometry(24, top + 60, 492, 160);
    v.log->show();
    auto* column = static_cast<QVBoxLayout*>(v.log->content()->layout());
    // The stretch stands before the log view, so the first few lines sit at the bottom of the
    // window and not at the top.
    column->addStretch(1);
    v.log_view = new BattleLogView(v.log->content(), 486, BattleLog::MAX_LINES);
    column->addWidget(v.log_view);

    v.sub_toggle = put_button(this, q(_snap.sub_weapons.toggle_text), QRect(25, top + 300, 120, 20),
                              battle_transparent_style(palette::STORY_YELLOW, 12));
    connect(v.sub_toggle, &QAbstractButton::clicked, this,
            [this] { command([](BattleEngine& e) { e.toggle_sub_weapons(); }); });

    v.resource = label(this, QString(), QRect(20, v.layout.log_bottom - 30, 500, 30), 24, palette::GOLD);
}

void BattleScreen::build_controls() {
    View& v = *_view;
    // The summon rows over the log area.
    for (int i = 0; i < 2; ++i) {
        // The two rows start at 550 and 600. Their lines of 18, 16 and 16 fill the step of 50
        // exactly.
        const int y = 550 + 50 * i;
        v.summons[i].name = label(this, QString(), QRect(170, y, 200, 18), 14, palette::LIGHT_YELLOW);
        v.summons[i].hp = label(this, QString(), QRect(170, y + 18, 200, 16), 12, Qt::white);
        v.summons[i].shield = label(this, QString(), QRect(170, y + 34, 200, 16), 12, palette::LIGHT_BLUE);
    }
    // The relic action slot: the relic's own view places its controls here.
    v.relic_slot = new QWidget(this);
    v.relic_slot->setGeometry(170, v.layout.relic_slot_top, 200,
                              v.layout.relic_slot_bottom - v.layout.relic_slot_top);
    v.relic_slot->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The equipment row and the relic line.
    static const char* const SLOTS[] = {"主武器", "护盾", "服饰"};
    for (int i = 0; i < 3; ++i) {
        const QRect r(EQUIP_X[i], 745, 160, 18);
        // Starts empty. The first refresh finds a tool tip that differs from the text and fills
        // both in.
        v.equipment[i] = label(this, QString(), r, 14, palette::LIGHT_GREY);
        const std::string slot = SLOTS[i];
        // Labels let the pointer through, so the tap needs this button over the text.
        tap_area(this, r, [this, slot] { open_equipment_label(slot); });
    }
    const QRect relic(170, 930, 200, 18);
    v.relic_line = label(this, QString(), relic, 14, palette::GOLD);
    tap_area(this, relic, [this] { open_relic_detail(); });

    // The skill row.
    for (std::size_t i = 0; i < 4 && i < _snap.skills.size(); ++i) {
        View::Skill& s = v.skills[i];
        // Stored so that skill_button() can find the button by its key and not by its place in the
        // row.
        s.key = _snap.skills[i].key;
        const QRect r(SKILL_X[i], v.layout.skill_row_top, 120, 90);
        s.button = put_button(this, QString(), r, battle_button_style(palette::SKILL_GREY));
        const std::string key = s.key;
        // These two skills need a start and an end, so they send down and up. The other keys send
        // one tap on clicked, which Qt emits only when the release is still on the button.
        if (key == "skill1" || key == "skill3") {
            // The same index, 0 or 2, addresses both the keyboard's hold and the button's hold of
            // a skill.
            const std::size_t held = key == "skill1" ? 0 : 2;
            connect(s.button, &QAbstractButton::pressed, this, [this, key, held] {
                // A skill a key holds is held already.
                if (_key_holds[held] != 0) return;
                // Notes that this button started the hold. If a key already holds skill1, the
                // press returns above and the flag stays false.
                _button_held[held] = true;
                command([key](BattleEngine& e) { e.skill_down(key); });
            });
            connect(s.button, &QAbstractButton::released, this, [this, key, held] {
                // Only a hold begun by this button is ended here. Without the test, releasing the
                // button would also end a hold that a key began.
                if (!_button_held[held]) return;
                _button_held[held] = false;
                command([key](BattleEngine& e) { e.skill_up(key); });
            });
        } else {
            connect(s.button, &QAbstractButton::clicked, this,
                    [this, key] { command([key](BattleEngine& e) { e.skill_tap(key); }); });
        }
        // The stroke covers exactly the button's rectangle; refresh_view() decides when it shows.
        s.stroke = new StunStroke(this);
        s.stroke->setGeometry(r);
    }

    // The bottom line.
    if (_snap.escape_shown) {
        const QRect r(20, 925, 70, 18);
        // Made only if escape is shown at build time, together with its stroke, so one null test
        // in refresh_view() covers both.
        v.escape = put_button(this, q(_snap.escape_text), r, battle_button_style(palette::SKILL_GREY, 11));
        connect(v.escape, &QAbstractButton::clicked, this,
                [this] { command([](BattleEngine& e) { e.escape_pressed(); }); });
        v.escape_stroke = new StunStroke(this, 2);
        v.escape_stroke->setGeometry(r);
    }
    {
        ButtonStyle gold = battle_button_style(palette::BATTLE_GOLD, 11);
        gold.text = Qt::black;
        v.attract = put_button(this, q("吸引"), QRect(90, 925, 70, 18), gold);
        connect(v.attract, &QAbstractButton::clicked, this,
                [this] { command([](BattleEngine& e) { e.attract(); }); });
        // Unlike escape, this button always exists and is only hidden, because a refresh may
        // switch it on later without a new build.
        if (!_snap.attract_shown) v.attract->hide();
    }

    // The parry buttons lie above every control, the popups included (raise_parry).
    for (int i = 0; i < 2; ++i) {
        // Index 0 is the right button and 1 the left. refresh_parry() and parry_button() rely on
        // the same order.
        const ParryButton which = i == 0 ? ParryButton::Right : ParryButton::Left;
        const int x = i == 0 ? v.layout.parry_right_x : v.layout.parry_left_x;
        Button* b =
            put_button(this, q("振刀"),
                       QRect(x, v.layout.parry_top, v.layout.parry_size, v.layout.parry_size), parry_style());
        // Stays hidden until a refresh finds it shown in the snapshot.
        b->hide();
        // The press counts when it goes down.
        connect(b, &QAbstractButton::pressed, this,
                [this, which] { command([which](BattleEngine& e) { e.parry_press(which); }); });
        v.parry[i] = b;
    }

    auto* dot = new Panel(this, StyleBox::flat(palette::ORANGE, 6));
    dot->setGeometry(WIDTH - 24, 6, 12, 12);
    // The dot lies over the top right corner, so it lets taps pass to what is beneath.
    dot->setAttribute(Qt::WA_TransparentForMouseEvents);
    dot->hide();
    _vibrate_dot = dot;
    // Raised last, or the controls just made would cover the particles.
    if (_particles) _particles->raise();
}

// ---- refresh ---------------------------------------------------------------------------

void BattleScreen::refresh_view() {
    View& v = *_view;
    if (!v.clock) return;
    v.clock->setText(q(_snap.clock_text));
    refresh_bars();
    refresh_buffs();
    refresh_log();

    for (std::size_t i = 0; i < 4 && i < _snap.skills.size(); ++i) {
        View::Skill& s = v.skills[i];
        const SkillButtonView& b = _snap.skills[i];
        if (!s.button) continue;
        // The first pass styles the button even if the stored face happens to match. After that a
        // new style is set only when the face changes.
        if (!s.styled || s.face != b.face) {
            // The normal attack stays grey even when ready, while the other skills turn blue.
            s.button->set_style(
                face_style(b.face, b.key == "normal_attack" ? palette::SKILL_GREY : palette::SKILL_BLUE));
            s.face = b.face;
            s.styled = true;
        }
        s.button->setText(q(b.text));
        if (s.button->isEnabled() != b.enabled) s.button->setEnabled(b.enabled);
        // A relic mode puts its own buttons in the row's place.
        if (s.button->isVisible() == _snap.skills_hidden) s.button->setVisible(!_snap.skills_hidden);
        // The stroke is a sibling of the button and not its child, so hiding the row does not hide
        // it and the test is repeated here.
        s.stroke->setVisible(b.stun_mark && !_snap.skills_hidden);
        if (b.stun_mark) s.stroke->raise();
    }
    if (v.escape) {
        v.escape->setText(q(_snap.escape_text));
        v.escape_stroke->setVisible(_snap.escape_stun_mark);
    }
    if (v.attract && v.attract->isVisible() != _snap.attract_shown)
        v.attract->setVisible(_snap.attract_shown);

    // Same order as the slot names used for the tap areas: main weapon, shield, clothing.
    const std::string* lines[] = {&_snap.equip_main, &_snap.equip_shield, &_snap.equip_clothing};
    for (int i = 0; i < 3; ++i)
        if (v.equipment[i] && v.equipment[i]->toolTip() != q(*lines[i])) {
            // The full text rides in the tool tip, so a shortened name is only redrawn on change.
            v.equipment[i]->setToolTip(q(*lines[i]));
            // The label may hold a shortened text afterwards, so comparing with the label's own
            // text would see a change on every refresh.
            fit_label_text(v.equipment[i], q(*lines[i]), 10);
        }
    if (v.relic_line && v.relic_line->toolTip() != q(_snap.relic_line)) {
        v.relic_line->setToolTip(q(_snap.relic_line));
        fit_label_text(v.relic_line, q(_snap.relic_line), 10);
    }
    v.resource->setText(q(_snap.resource_line));
    for (std::size_t i = 0; i < 2 && i < _snap.summons.size(); ++i) {
        v.summons[i].name->setText(q(_snap.summons[i].name));
        v.summons[i].hp->setText(q(_snap.summons[i].hp));
        v.summons[i].shield->setText(q(_snap.summons[i].shield));
    }
    // Parry comes after the other parts because it raises its buttons, and the steps before it may
    // raise strokes or add rows.
    refresh_sub_weapons();
    refresh_relic_slot();
    refresh_parry();

    // Popups the engine closed (a rebuild, the other popup of a shared place) go too.
    if (_monster_popup && !_snap.monster_attr_open) close_monster_popup();
    if (_relic_popup && !_snap.relic_detail_open) close_relic_popup();
}

void BattleScreen::refresh_bars() {
    View& v = *_view;
    auto set = [](BattleBar* b, const BarView& bar) {
        // With a maximum of zero or less there is no fill to show. A bar that already has a text
        // keeps what it last drew, and one still blank gets an empty fill with the snapshot's
        // text.
        if (b && bar.max > 0.0)
            b->set_values(bar.fill(), q(bar.text));
        else if (b && b->text().isEmpty())
            b->set_values(0.0, q(bar.text));
    };
    set(v.player_hp, _snap.player_hp);
    set(v.player_shield, _snap.player_shield);
    set(v.player_barrier, _snap.player_barrier);
    set(v.monster_hp, _snap.monster_hp);
    set(v.monster_shield, _snap.monster_shield);
}

void BattleScreen::refresh_buffs() {
    View& v = *_view;
    const int top = v.layout.log_top + 24;
    auto fill = [top](std::vector<View::BuffSlot>& slots, QLabel* none, const std::vector<BuffEntry>& entries,
                      int left, int right) {
        none->setVisible(entries.empty());
        int x = left, y = top;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            View::BuffSlot& s = slots[i];
            // Spare slots are hidden and lose their name, so a click can't open the help for an
            // entry that has gone.
            if (i >= entries.size()) {
                if (s.button->isVisible()) s.button->hide();
                s.name.clear();
                continue;
            }
            const BuffEntry& e = entries[i];
            const QString text = q(e.text);
            if (s.button->text() != text) s.button->setText(text);
            // A slot that was hidden is styled again along with one whose name or colour changed.
            if (s.name != e.name || s.colour != e.colour || !s.button->isVisible()) {
                ButtonStyle st = battle_transparent_style(buff_colour(e.colour), 13);
                s.button->set_style(st);
                s.colour = e.colour;
                // Zero marks the width as unknown, so it is measured again with the font of the
                // new style.
                s.width = 0;
            }
            s.name = e.name;
            // The measured width is kept for as long as the text stays the same, so a refresh
            // without changes skips the font metrics.
            if (s.measured != text || s.width == 0) {
                s.measured = text;
                s.width = QFontMetrics(s.button->font()).horizontalAdvance(text) + 14;
            }
            const int w = s.width;
            // Entries flow along the row and wrap to the next one 20 lower.
            if (x > left && x + w > right) {
                // Example for the player's row from 26 to 380 with entries 120 wide: they start at
                // 26 and 150, and the third would run from 274 to 394, so it wraps. The first
                // entry of a row never wraps, even if it is wider than the row.
                x = left;
                y += BUFF_ROW;
            }
            const QRect r(x, y, w, 18);
            // The place is set before the button is shown, so a new entry does not appear at its
            // old position first.
            if (s.button->geometry() != r) s.button->setGeometry(r);
            if (!s.button->isVisible()) s.button->show();
            x += w + 4;
        }
    };
    // The player's entries get a span of 354 pixels and the monster's 130, so the monster's wrap
    // much sooner.
    fill(v.player_buffs, v.player_buff_none, _snap.player_buffs, 26, 380);
    fill(v.monster_buffs, v.monster_buff_none, _snap.monster_buffs, 386, 516);
}

void BattleScreen::refresh_log() {
    View& v = *_view;
    if (!v.log) return;
    // Counts the lines added since the last refresh. Serial 12 after 9 gives 3. A serial that went
    // back, say 2 after 9, gives 0, where a plain unsigned subtraction would wrap to a huge
    // number.
    const std::uint64_t fresh = _snap.log_serial - std::min(_snap.log_serial, _log_shown_serial);
    _log_shown_serial = _snap.log_serial;
    if (fresh == 0) return;
    // The snapshot may hold fewer lines than were added. With 40 new and 30 held, the 30 are
    // appended, oldest first.
    const std::size_t n = std::min<std::size_t>(fresh, _snap.log_lines.size());
    for (std::size_t i = _snap.log_lines.size() - n; i < _snap.log_lines.size(); ++i)
        v.log_view->append(q(battle_line_markup(_snap.log_lines[i])));
    // Once the new lines have their size, the newest comes into view.
    QPointer<DragScrollArea> log = v.log;
    timers().after(
        0.0,
        [log] {
            // The guarded pointer turns null if the log is destroyed before the timer runs.
            if (log) log->verticalScrollBar()->setValue(log->verticalScrollBar()->maximum());
        },
        log);
}

void BattleScreen::refresh_sub_weapons() {
    View& v = *_view;
    if (!v.sub_toggle) return;
    v.sub_toggle->setText(q(_snap.sub_weapons.toggle_text));
    const bool open = _snap.sub_weapons.expanded;
    if (!open && v.sub_rows_built) {
        for (const QPointer<QWidget>& w : v.sub_widgets)
            if (w) {
                // deleteLater() waits for the event loop, so the widget is hidden now to be gone
                // from view at once.
                w->hide();
                w->deleteLater();
            }
        v.sub_widgets.clear();
        // The rows point to the widgets just given up, so both lists are emptied together. The
        // next opening builds them anew.
        v.sub_rows.clear();
        v.sub_rows_built = false;
        return;
    }
    if (!open) return;
    const int top = v.layout.log_top;
    // Rows are built once per opening, from the snapshot of that moment. Later refreshes only
    // update the rows that exist.
    if (!v.sub_rows_built) {
        for (const SubWeaponRowView& row : _snap.sub_weapons.rows) {
            View::SubWeaponRow r;
            r.slot = row.slot;
            r.name = row.name;
            // The place follows the slot number and not the position in the list: slot 2 lies at
            // top + 397 even when slot 1 has no row.
            const int y = top + 325 + 36 * static_cast<int>(row.slot);
            v.sub_widgets.push_back(
                put_panel(this, QRect(25, y, 140, 32), StyleBox::flat(palette::SUB_WEAPON_ROW, 4)));
            r.text = label(this, q(row.label), QRect(29, y, 132, 32), 12, Qt::white);
            const std::string name = row.name;
            // Covers the row from 25 to 165 only, so the use button at 170 stays free for its own
            // taps.
            v.sub_widgets.push_back(tap_area(this, QRect(25, y, 140, 32),
                                             [this, name] { open_equipment_detail("副武器", name); }));
            r.use = put_button(this, q("使用"), QRect(170, y, 50, 32),
                               battle_button_style(palette::SKILL_BLUE, 14));
            const std::size_t slot = row.slot;
            connect(r.use, &QAbstractButton::clicked, this,
                    [this, slot] { command([slot](BattleEngine& e) { e.use_sub_weapon(slot); }); });
            r.cooldown = label(this, QString(), QRect(170, y, 50, 32), 14, Qt::white);
            r.stroke = new StunStroke(this);
            r.stroke->setGeometry(170, y, 50, 32);
            // Closing removes just what sub_widgets lists, so a widget added to a row has to be
            // entered here as well.
            for (QWidget* w : {static_cast<QWidget*>(r.text), static_cast<QWidget*>(r.use),
                               static_cast<QWidget*>(r.cooldown), static_cast<QWidget*>(r.stroke)})
                v.sub_widgets.push_back(w);
            v.sub_rows.push_back(r);
        }
        v.sub_rows_built = true;
        // The new rows return right after this; their button colours, cooldown texts and strokes
        // are filled in by the next refresh.
        show_new_children(this);
        // Newly made siblings lie on top, so the parry buttons have to be raised over them again.
        raise_parry();
        return;
    }
    for (View::SubWeaponRow& r : v.sub_rows) {
        const std::vector<SubWeaponRowView>& rows = _snap.sub_weapons.rows;
        // Matched by slot number, since the snapshot's rows may have changed since the opening. A
        // row without a match is left as it is.
        const auto it = std::find_if(rows.begin(), rows.end(),
                                     [&r](const SubWeaponRowView& x) { return x.slot == r.slot; });
        if (it == rows.end() || !r.use) continue;
        r.text->setText(q(it->label));
        r.cooldown->setText(q(it->cooldown_text));
        r.cooldown->setVisible(!it->cooldown_text.empty());
        // The first pass always styles the button; later ones do so only when its usability
        // changes.
        if (!r.usable_styled || r.usable != it->enabled) {
            r.use->set_style(
                battle_button_style(it->enabled ? palette::SKILL_BLUE : palette::SKILL_GREY, 14));
            r.use->setEnabled(it->enabled);
            r.usable = it->enabled;
            r.usable_styled = true;
        }
        r.stroke->setVisible(it->stun_stroke);
        if (it->stun_stroke) r.stroke->raise();
    }
}

void BattleScreen::refresh_relic_slot() {
    View& v = *_view;
    // The relic's controls hide while any popup of the fight is up.
    const bool any_popup = _snap.player_attr_open || _snap.monster_attr_open || _snap.relic_detail_open ||
                           _snap.popup != BattlePopup::None;
    // An empty slot stays hidden too. The relic's view is synced below in either case, so it stays
    // current under a popup.
    if (v.relic_slot) v.relic_slot->setVisible(!any_popup && !v.relic_slot->children().isEmpty());
    if (_relic_view) _relic_view->sync(_snap);
}

void BattleScreen::refresh_parry() {
    View& v = *_view;
    bool shown[2] = {false, false};
    // The right button may stand in the left one's place (鸠鸠's steps on the left).
    const ParryButtonView* views[2] = {&_snap.parry.right, &_snap.parry.left};
    for (int i = 0; i < 2; ++i) {
        const ParryButtonView& p = *views[i];
        Button* b = v.parry[i];
        // A button that is not shown keeps its pending pop here and is left to the fade in the
        // second loop.
        if (!b || !p.shown) continue;
        shown[i] = true;
        // A fade still running has to stop first, or its end would hide the button that has just
        // come back.
        stop_parry_fade(i);
        const QRect r(p.x, p.y, v.layout.parry_size, v.layout.parry_size);
        b->setText(q(p.text));
        // The place is set as the button appears or moves, never under its pop.
        if (!b->isVisible() || v.parry_at[i] != r.topLeft()) {
            v.parry_at[i] = r.topLeft();
            b->setGeometry(r);
        }
        if (!b->isVisible()) b->show();
        // The pop is taken and cleared, so each request plays once and not again on every refresh.
        const View::Pop pop = v.parry_pop[i];
        v.parry_pop[i] = {};
        if (pop.scale > 0.0) {
            QPointer<Button> guard(b);
            auto scale = [guard, r](double k) {
                if (!guard) return;
                // The size changes around the centre. For a button 100 wide and a scale of 1.2 the
                // width becomes 120 and x moves by (100 - 120) / 2 = -10.
                const int w = static_cast<int>(r.width() * k);
                guard->setGeometry(r.x() + (r.width() - w) / 2, r.y() + (r.height() - w) / 2, w, w);
            };
            // Growing and shrinking are two tweens in a row: the second starts when the first
            // ends, and only if the button still exists.
            tweens().add(
                pop.grow, 1.0, pop.scale, QEasingCurve::OutQuad, scale,
                [this, scale, guard, pop] {
                    if (guard)
                        tweens().add(pop.shrink, pop.scale, 1.0, QEasingCurve::InQuad, scale, {}, guard);
                },
                b);
        }
    }
    // Fades the buttons that are visible but no longer shown. The fading test keeps each refresh
    // from starting the fade again.
    for (int i = 0; i < 2; ++i)
        if (v.parry[i] && !shown[i] && v.parry[i]->isVisible() && !v.parry_fading[i]) fade_out_parry(i);
    raise_parry();
}

void BattleScreen::fade_out_parry(int i) {
    View& v = *_view;
    QPointer<Button> b = v.parry[i];
    // A disappearing button takes no more presses. stop_parry_fade() gives it the pointer back.
    b->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    set_opacity(b, 1.0);
    v.parry_fading[i] = tweens().add(
        v.parry_fade, 1.0, 0.0, QEasingCurve::Linear, [b](double k) { set_opacity(b, k); },
        [this, i] { stop_parry_fade(i, true); }, b);
    // With no fade time the button is hidden in this same call.
    if (v.parry_fade <= 0.0) stop_parry_fade(i, true);
}

// Ends a fade in two ways: without hide the button is made fully usable again for showing, with
// hide it is also put away. Calling it when no fade runs does no harm.
void BattleScreen::stop_parry_fade(int i, bool hide) {
    View& v = *_view;
    Button* b = v.parry[i];
    if (v.parry_fading[i]) tweens().cancel(v.parry_fading[i]);
    // Read before the id is cleared below, since it decides whether the effect and the pointer
    // setting need undoing.
    const bool was_fading = v.parry_fading[i] != Tweens::Id{};
    v.parry_fading[i] = {};
    if (!b) return;
    if (was_fading || hide) {
        // Removing the effect brings back full opacity, and Qt deletes the old effect.
        b->setGraphicsEffect(nullptr);
        b->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }
    if (hide) b->hide();
}

void BattleScreen::raise_parry() {
    // The particles go up first and the visible parry buttons after them, so the buttons end on
    // top.
    if (_particles && _particles->isVisible()) _particles->raise();
    for (const QPointer<Button>& b : _view->parry)
        if (b && b->isVisible()) b->raise();
}

QStringList BattleScreen::log_texts() const {
    return _view->log_view ? _view->log_view->plain_lines() : QStringList();
}

std::vector<QAbstractButton*> BattleScreen::buff_entries(bool hero) const {
    // Gives every button of the pool, hidden ones included, so the number of results is not the
    // number of entries on show.
    std::vector<QAbstractButton*> out;
    for (const View::BuffSlot& s : hero ? _view->player_buffs : _view->monster_buffs)
        if (s.button) out.push_back(s.button);
    return out;
}

QAbstractButton* BattleScreen::skill_button(const std::string& key) const {
    // Null comes back for a key that has no button in the current row.
    for (const View::Skill& s : _view->skills)
        if (s.key == key && s.button) return s.button;
    return nullptr;
}

QAbstractButton* BattleScreen::parry_button(ParryButton which) const {
    const int i = which == ParryButton::Right ? 0 : 1;
    const QPointer<Button>& b = _view->parry[i];
    // A fading button is still visible but no longer takes presses, so it counts as absent here.
    return b && b->isVisible() && !_view->parry_fading[i] ? b.data() : nullptr;
}

} // namespace sy::ui
