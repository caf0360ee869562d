#pragma once
#include <QColor>
#include <QRect>
#include <QString>

#include <functional>
#include <string>

#include "ui/kit/button.h"
#include "ui/kit/palette.h"
#include "ui/kit/style_box.h"

class QLabel;
class QVBoxLayout;
class QWidget;

namespace sy {
class Game;
}

namespace sy::ui {

class DragScrollArea;
class Panel;

// What the three screens of 烟花村's farm share: their look, their lists, their pictures and
// the weather loop they start.
namespace farm_ui {

inline constexpr double DRAG_FACTOR = 1.5;

// Warm wood and field colours of the village.
inline constexpr QColor WOOD = palette::FARM_WOOD;
inline constexpr QColor WOOD_EDGE = palette::FARM_WOOD_EDGE;
inline constexpr QColor FIELD = palette::FARM_FIELD;
inline constexpr QColor FIELD_EDGE = palette::FARM_FIELD_EDGE;
inline constexpr QColor LEAF_GREEN = palette::FARM_LEAF_GREEN;
inline constexpr QColor EARTH = palette::FARM_EARTH;
inline constexpr QColor WATER_BLUE = palette::FARM_WATER_BLUE;
inline constexpr QColor HARVEST_GOLD = palette::FARM_HARVEST_GOLD;
inline constexpr QColor WITHER_GREY = palette::FARM_WITHER_GREY;
inline constexpr QColor QUALITY_PURPLE = palette::FARM_QUALITY_PURPLE;

StyleBox wood_box();
StyleBox field_box();
StyleBox row_box();
ButtonStyle button(const QColor& fill, int px = 20);
// A button drawn greyed that still takes taps.
ButtonStyle greyed(int px = 20);

// The weather loop of the current weather at full volume, as every farm screen starts it.
void play_weather_loop(Game& game);

// The screen's title line at the top.
QLabel* put_title(QWidget* screen, const QString& text, int y = 14);
// A vertical list at r whose drags the screen does (see ScreenDragScroll); rows go into
// list_column(list).
DragScrollArea* put_list(QWidget* screen, const QRect& r, int spacing = 8);
QVBoxLayout* list_column(DragScrollArea* list);
// A one-line label row for a list.
QLabel* list_line(DragScrollArea* list, const QString& text, int px, const QColor& color, int height = 34,
                  Qt::Alignment align = Qt::AlignCenter);
// Ends a list: a stretch, then shows its rows.
void finish_list(DragScrollArea* list);
// A veil over the whole canvas that takes every tap, for a page drawn alone.
void put_veil(QWidget* screen);
Button* put_action(QWidget* parent, const QString& text, const QRect& r, const ButtonStyle& style,
                   std::function<void()> on_press);
// The quality's colour: white, green, purple or gold.
QColor quality_color(const std::string& quality_id);

// A picture of assets/images/farm/ ("soil", "crop/spring_tea" ...) drawn at r; nothing
// when the file is missing.
QLabel* put_picture(QWidget* parent, Game& game, const std::string& name, const QRect& r);

} // namespace farm_ui
} // namespace sy::ui
