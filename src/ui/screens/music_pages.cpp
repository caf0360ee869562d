/*
 * Builds three settings pages for music: the main-page tracks, the floor-battle track with a
 * preview, and the theme tracks. Each constructor loads its settings from the player record before
 * build reads them, and the switches and sliders then change only the page's own copy. The first
 * two pages write that copy back from a save button, while the theme page does so in leave. The
 * floor-battle page also holds a player, and _previewing has to follow what it is doing.
 */
#include "ui/screens/music_pages.h"

#include <QLabel>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

#include "game/game.h"
#include "ui/audio/media_backend.h"
#include "ui/kit/button.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/touch_scroll.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {

using palette::SUB_PAGE_BLOCK_FILL;
constexpr SubPage::SwitchTexts MUSIC_TEXTS{"开启", "关闭"};
constexpr int ROW_H = 110;

QString percent(double v) { return q(volume_percent(v)); }

// The track rows stand in a plain scroll area, scrolled by the toolkit's own means.
QWidget* put_track_column(QWidget* parent, const QRect& r) {
    // Returns the inner column and not the scroll area, because callers add their rows to the
    // column's layout. The column is made without a parent; setWidget gives it to the area, which
    // then deletes it.
    auto* area = new QScrollArea(parent);
    area->setGeometry(r);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows are added after setWidget, so the area must be free to resize the column; otherwise it
    // would keep the size it had while empty.
    area->setWidgetResizable(true);
    area->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    area->setWidget(column);
    follow_finger(area);
    area->show();
    return column;
}

Panel* add_row(QWidget* column, const QString& title) {
    auto* row = new Panel(column, StyleBox::framed(SUB_PAGE_BLOCK_FILL, palette::DIM, 2, 10));
    row->setFixedHeight(ROW_H);
    make_label(row, title, 20, palette::GOLD, Qt::AlignLeft | Qt::AlignVCenter)->setGeometry(16, 6, 440, 36);
    // The cast is unchecked and holds because put_track_column gives the column a QVBoxLayout. A
    // column with another kind of layout must not be passed in.
    static_cast<QVBoxLayout*>(column->layout())->addWidget(row);
    return row;
}

} // namespace

// ---- main-page music ------------------------------------------------------------------------

BgmSettingsScreen::BgmSettingsScreen(const ScreenContext& ctx) : SubPage(ctx, "settings") {
    _music = load_main_page_music(gm().get_player_data());
    build();
}

void BgmSettingsScreen::build() {
    put_mask();
    put_title(q("【主页面BGM设置】"));
    QWidget* column = put_track_column(this, QRect(30, 140, 480, 680));
    for (std::size_t i = 0; i < MAIN_PAGE_TRACKS.size(); ++i) {
        Panel* row = add_row(column, q("%1. %2").arg(i + 1).arg(q(MAIN_PAGE_TRACKS[i].name)));
        Button* sw = put_switch(row, QRect(14, 50, 90, 48), _music.enabled[i], MUSIC_TEXTS);
        // The index and the button are captured by value, as the loop is over when a tap comes.
        // The switch is redrawn in place and the page is not rebuilt, so the captured pointers
        // stay good.
        connect(sw, &QAbstractButton::clicked, this, [this, i, sw] {
            _music.enabled[i] = !_music.enabled[i];
            show_switch(sw, _music.enabled[i], MUSIC_TEXTS);
        });
        QLabel* pct = make_label(row, percent(_music.volume[i]), 19, palette::TEXT);
        pct->setGeometry(396, 50, 70, 48);
        put_volume_slider(row, QRect(120, 56, 268, 36), _music.volume[i], [this, i, pct](double v) {
            // Clamped before it is shown, so the percentage is that of the value a save would
            // store.
            _music.volume[i] = clamp_volume(v);
            pct->setText(percent(_music.volume[i]));
        });
    }
    // The stretch takes up spare height below the last row, which keeps the rows together at the
    // top.
    static_cast<QVBoxLayout*>(column->layout())->addStretch(1);
    // Qt leaves a child hidden when it is added to a parent already on show, so this runs once all
    // the rows are in place.
    show_new_children(column, true);
    Button* save = put_button(this, q("保存设置"), QRect(290, 860, 210, 64), ButtonStyle::upgrade(24));
    connect(save, &QAbstractButton::clicked, this, [this] { _on_save_pressed(); });
    put_back_button(q("返回设置"), QRect(40, 860, 210, 64));
}

void BgmSettingsScreen::_on_save_pressed() {
    store_main_page_music(gm().get_player_data(), _music);
    game().log().info("主页面BGM设置已保存");
}

// ---- floor-battle music ---------------------------------------------------------------------

FloorBgmSettingsScreen::FloorBgmSettingsScreen(const ScreenContext& ctx)
    : SubPage(ctx, "settings"), _player(media().create_music()) {
    _music = load_floor_battle_music(gm().get_player_data());
    // Called when the track ends by itself, so the button goes back to its play text without a
    // tap.
    _player->on_finished = [this] {
        _previewing = false;
        show_preview_button();
    };
    build();
}

FloorBgmSettingsScreen::~FloorBgmSettingsScreen() {
    if (_player) {
        // The callback captures this page, so it is dropped before stop; a call made during the
        // stop would otherwise reach a page that is being destroyed.
        _player->on_finished = nullptr;
        _player->stop();
    }
}

void FloorBgmSettingsScreen::build() {
    put_mask();
    put_title(q("【层级战斗BGM】"));
    Panel* row =
        put_panel(this, QRect(30, 200, 480, 170), StyleBox::framed(SUB_PAGE_BLOCK_FILL, palette::DIM, 2, 10));
    make_label(row, q(FLOOR_BATTLE_TRACK.name), 22, palette::GOLD, Qt::AlignLeft | Qt::AlignVCenter)
        ->setGeometry(16, 8, 440, 40);
    Button* sw = put_switch(row, QRect(16, 56, 100, 48), _music.enabled);
    connect(sw, &QAbstractButton::clicked, this, [this, sw] {
        _music.enabled = !_music.enabled;
        show_switch(sw, _music.enabled);
    });
    _preview = new Button(QString(), row);
    _preview->setGeometry(130, 56, 100, 48);
    connect(_preview, &QAbstractButton::clicked, this, [this] { _on_preview_pressed(); });
    // The button was made with no text or style of its own, so this call gives it both.
    show_preview_button();
    QLabel* pct = make_label(row, percent(_music.volume), 20, palette::TEXT);
    pct->setGeometry(380, 112, 84, 44);
    put_volume_slider(row, QRect(16, 116, 356, 36), _music.volume, [this, pct](double v) {
        _music.volume = clamp_volume(v);
        pct->setText(percent(_music.volume));
        // A running preview follows the slider at once. Without one the value is only kept, and
        // _on_preview_pressed sets it before the next start.
        if (_previewing) _player->set_volume(_music.volume);
    });
    show_new_children(row);
    Button* save = put_button(this, q("保存设置"), QRect(290, 860, 210, 64), ButtonStyle::upgrade(24));
    connect(save, &QAbstractButton::clicked, this, [this] { _on_save_pressed(); });
    put_back_button(q("返回设置"), QRect(40, 860, 210, 64));
}

void FloorBgmSettingsScreen::show_preview_button() {
    // on_finished is set before build makes the button, so a call may find none.
    if (!_preview) return;
    _preview->setText(q(_previewing ? "停止" : "试听"));
    _preview->set_style(ButtonStyle::tinted(_previewing ? palette::SWITCH_RED : palette::UPGRADE_GREEN, 20));
}

// Works as a toggle. The preview plays at the volume now on the slider, saved or not, and does not
// look at the enabled switch.
void FloorBgmSettingsScreen::_on_preview_pressed() {
    if (_previewing) {
        _player->stop();
        _previewing = false;
        show_preview_button();
        return;
    }
    const std::string file = FLOOR_BATTLE_TRACK.file;
    // load is tried only when the file exists. Either failure leaves _previewing false and the
    // button as it was, so the next tap tries again.
    if (!game().storage().content_exists(file) || !_player->load(q(game().storage().content_path(file)))) {
        game().log().warning(strf("BGM文件不存在: %s", file.c_str()));
        return;
    }
    // Set before play, so the track does not start at an earlier volume.
    _player->set_volume(_music.volume);
    _player->play();
    _previewing = true;
    show_preview_button();
}

void FloorBgmSettingsScreen::_on_save_pressed() {
    store_floor_battle_music(gm().get_player_data(), _music);
    game().log().info("层级战斗BGM设置已保存");
}

// Stops the sound before the base class leaves, so the preview does not play on into the next
// page.
void FloorBgmSettingsScreen::leave() {
    if (_previewing) _player->stop();
    _previewing = false;
    SubPage::leave();
}

// ---- profession themes ----------------------------------------------------------------------

MusicAppreciationScreen::MusicAppreciationScreen(const ScreenContext& ctx) : SubPage(ctx, "settings") {
    _volumes = load_theme_volumes(gm().get_player_data());
    build();
}

void MusicAppreciationScreen::build() {
    put_mask();
    put_title(q("【音乐鉴赏】"));
    QWidget* column = put_track_column(this, QRect(30, 140, 480, 680));
    for (std::size_t i = 0; i < THEME_TRACKS.size(); ++i) {
        Panel* row = add_row(column, q("%1. %2").arg(i + 1).arg(q(THEME_TRACKS[i].name)));
        // Playback of the themes is switched off; the button is there for when it is not.
        auto* play = new Button(q("播放"), row, ButtonStyle::tinted(palette::UPGRADE_GREEN, 20));
        play->setGeometry(14, 50, 90, 48);
        QLabel* pct = make_label(row, percent(_volumes[i]), 19, palette::TEXT);
        pct->setGeometry(396, 50, 70, 48);
        put_volume_slider(row, QRect(120, 56, 268, 36), _volumes[i], [this, i, pct](double v) {
            _volumes[i] = clamp_volume(v);
            pct->setText(percent(_volumes[i]));
        });
    }
    static_cast<QVBoxLayout*>(column->layout())->addStretch(1);
    show_new_children(column, true);
    put_back_button(q("返回设置"), QRect(150, 860, 240, 64));
}

void MusicAppreciationScreen::leave() {
    // Stored before the base class leaves, and on every leave, even if no slider was moved; this
    // page has no save button.
    store_theme_volumes(gm().get_player_data(), _volumes);
    SubPage::leave();
}

} // namespace sy::ui
