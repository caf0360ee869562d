#pragma once
#include <QPointer>

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "game/battle/battle_snapshot.h"
#include "ui/kit/button.h"
#include "ui/kit/palette.h"
#include "ui/kit/tweens.h"
#include "ui/screens/battle/battle_screen.h"

class QLabel;

namespace sy::ui {

// The controls of the battle view, made by one build and changed in place by every
// refresh; a rebuild drops them all.
struct BattleScreen::View {
    struct Skill {
        QPointer<Button> button;
        QPointer<StunStroke> stroke;
        std::string key;
        SkillFace face = SkillFace::Grey;
        bool styled = false;
    };
    // A buff entry keeps the name it showed when the finger went down, so a press that
    // spans a refresh opens the help of what the player touched.
    struct BuffSlot {
        QPointer<Button> button;
        std::string name;
        std::string pressed_name;
        BuffColour colour = BuffColour::Purple;
        // The entry's width for the text it shows, measured once per text.
        QString measured;
        int width = 0;
    };
    struct SubWeaponRow {
        std::size_t slot = 0;
        std::string name;
        QPointer<QLabel> text, cooldown;
        QPointer<Button> use;
        QPointer<StunStroke> stroke;
        bool usable_styled = false, usable = false;
    };
    struct SummonRow {
        QPointer<QLabel> name, hp, shield;
    };

    BattleLayout layout;
    QPointer<QLabel> clock;
    QPointer<BattleBar> player_hp, player_shield, player_barrier, monster_hp, monster_shield;
    std::array<Skill, 4> skills;
    QPointer<Button> escape, attract;
    QPointer<StunStroke> escape_stroke;
    std::array<QPointer<QLabel>, 3> equipment;
    QPointer<QLabel> relic_line;
    std::array<SummonRow, 2> summons;

    QPointer<QLabel> player_buff_none, monster_buff_none;
    std::vector<BuffSlot> player_buffs, monster_buffs;

    QPointer<Button> sub_toggle;
    std::vector<SubWeaponRow> sub_rows;
    bool sub_rows_built = false;
    std::vector<QPointer<QWidget>> sub_widgets; // every control of the rows

    QPointer<QLabel> resource;
    QPointer<DragScrollArea> log;
    QPointer<BattleLogView> log_view;

    std::array<QPointer<Button>, 2> parry; // right, left
    std::array<QPoint, 2> parry_at;
    // A pop asked for by the rules, played as the button appears.
    struct Pop {
        double scale = 0.0, grow = 0.0, shrink = 0.0;
    };
    std::array<Pop, 2> parry_pop;
    // A button the rules took down fades out over parry_fade seconds; while it fades it
    // takes no press and counts as gone. 0: no fade running.
    std::array<Tweens::Id, 2> parry_fading{};
    double parry_fade = 0.1;
    QPointer<QWidget> relic_slot;
};

// The fight's faces: a filled button with a white rim, the near-black frames of the view,
// the gold-rimmed popup frame and the invisible tap areas.
ButtonStyle battle_button_style(const QColor& fill, int font_px = 16);
StyleBox battle_border_style(const QColor& border);
StyleBox battle_popup_style();
ButtonStyle battle_transparent_style(const QColor& text = Qt::transparent, int font_px = 12);
QColor buff_colour(BuffColour c);

} // namespace sy::ui
