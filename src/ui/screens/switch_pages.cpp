/*
 * Builds four settings pages, each of which turns taps and slider moves into changes of the game's
 * ambience settings. The pages differ in when they store: the weather effects take force at once
 * but are written on leaving, while the weather sounds and the tap sound are saved at every
 * change. The parry page keeps no copy and works directly on the ambience object. The weather
 * sound page also runs a preview on its own player, and its row lists, flags and playing index
 * must stay in step.
 */
#include "ui/screens/switch_pages.h"

#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include "game/ambience/ambience.h"
#include "game/ambience/settings_record.h"
#include "game/game.h"
#include "ui/audio/media_backend.h"
#include "ui/kit/button.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {

using palette::SUB_PAGE_BLOCK_FILL;
const QRect BACK_RECT(150, 860, 240, 64);

// Ties one switch to its texts, to the key it is stored under and to the Ambience setter that puts
// it in force.
struct EffectRow {
    const char* title;
    const char* description;
    const char* key;
    void (Ambience::*setter)(bool);
};

// The row index is also the index into _on, so the number of rows must equal that array's size of
// 6. Values are stored by key, not by position, so reordering rows does not mix up saved settings.
const EffectRow EFFECT_ROWS[6] = {
    {"【冬季下雪背景】", "当季节为冬季且天气为下雪时，显示雪景视频背景", "snow_video_enabled",
     &Ambience::set_snow_video_enabled},
    {"【雨天粒子效果】", "当天气为下雨时，显示雨滴粒子效果", "rain_enabled", &Ambience::set_rain_enabled},
    {"【大风粒子效果】", "当天气为大风时，显示落叶飘动效果", "wind_enabled", &Ambience::set_wind_enabled},
    {"【晴天粒子效果】", "当天气为晴天时，显示阳光尘埃效果", "sunny_enabled", &Ambience::set_sunny_enabled},
    {"【阴天粒子效果】", "当天气为阴天时，显示薄雾朦胧效果", "cloudy_enabled", &Ambience::set_cloudy_enabled},
    {"【萤火虫之夜粒子效果】", "当天气为萤火虫之夜时，显示萤火虫闪烁效果", "firefly_enabled",
     &Ambience::set_firefly_enabled},
};

QString percent(double v) { return q(volume_percent(v)); }

} // namespace

// ---- weather effects ------------------------------------------------------------------------

BackgroundSettingsScreen::BackgroundSettingsScreen(const ScreenContext& ctx) : SubPage(ctx, "settings") {
    // The page shows what the slot stores, not the switches in force.
    const json& s = settings_record(gm().get_player_data());
    // The fallback is true, so an effect the slot has no entry for shows as switched on.
    for (std::size_t i = 0; i < _on.size(); ++i)
        _on[i] = get_bool(s, EFFECT_ROWS[i].key, true);
    build();
}

void BackgroundSettingsScreen::build() {
    put_mask();
    put_title(q("【背景图设置】"));
    DragScrollArea* list = put_drag_list(QRect(30, 140, 480, 690), 14);
    // The cast is unchecked and depends on put_drag_list() giving the content a QVBoxLayout.
    auto* column = static_cast<QVBoxLayout*>(list->content()->layout());
    for (std::size_t i = 0; i < _on.size(); ++i) {
        auto* block = new Panel(list->content(), StyleBox::framed(SUB_PAGE_BLOCK_FILL, palette::DIM, 2, 10));
        // The labels and switch are placed by hand, so the block has no layout of its own to give
        // it a height; without a fixed one the column could squeeze it. Six blocks of 120 with
        // five gaps of 14 make 790, more than the 690 visible, so the list scrolls.
        block->setFixedHeight(120);
        make_label(block, q(EFFECT_ROWS[i].title), 22, palette::GOLD, Qt::AlignLeft | Qt::AlignVCenter)
            ->setGeometry(16, 10, 330, 36);
        make_label(block, q(EFFECT_ROWS[i].description), 17, palette::TEXT, Qt::AlignLeft | Qt::AlignTop,
                   true)
            ->setGeometry(16, 50, 330, 60);
        Button* b = put_switch(block, QRect(360, 34, 96, 52), _on[i]);
        connect(b, &QAbstractButton::clicked, this, [this, i, b] { _on_switch(i, b); });
        column->addWidget(block);
    }
    // Takes up any spare height at the end, so the blocks keep to the top.
    column->addStretch(1);
    // Qt leaves children added to an already visible parent hidden until they are shown.
    show_new_children(list->content(), true);
    put_back_button(q("返回设置"), BACK_RECT);
}

// Flips the page's copy, the button and the live effect together through the row's setter. The
// slot's settings are not touched until leave().
void BackgroundSettingsScreen::_on_switch(std::size_t i, Button* b) {
    _on[i] = !_on[i];
    show_switch(b, _on[i]);
    (gm().ambience().*EFFECT_ROWS[i].setter)(_on[i]);
}

void BackgroundSettingsScreen::_save_settings() {
    edit_settings(gm().get_player_data(), [&](json& s) {
        for (std::size_t i = 0; i < _on.size(); ++i)
            s[EFFECT_ROWS[i].key] = _on[i];
    });
}

// Saves first, because the base method opens the next screen.
void BackgroundSettingsScreen::leave() {
    _save_settings();
    SubPage::leave();
}

// ---- weather sounds -------------------------------------------------------------------------

WeatherAudioSettingsScreen::WeatherAudioSettingsScreen(const ScreenContext& ctx)
    : SubPage(ctx, "settings"), _player(media().create_music()) {
    const AmbienceState& a = gm().ambience().state();
    _weather_enabled = a.weather_audio_enabled;
    _weather_volume = a.weather_audio_volume;
    // Brings the lists to one entry per weather sound, whatever length the state had. If the
    // stored list is two short, the last two sounds come out enabled and at volume 1.0; surplus
    // entries are cut off. The methods below index without checks and rely on this.
    _weather_enabled.resize(WEATHER_SOUND_COUNT, true);
    _weather_volume.resize(WEATHER_SOUND_COUNT, 1.0);
    _weather_playing.assign(WEATHER_SOUND_COUNT, false);
    // The callback holds a bare pointer to the page, so it must be taken off before the page goes;
    // the destructor does that.
    _player->on_finished = [this] { _on_audio_finished(); };
    build();
}

// Defined here because the header only forward-declares MusicPlayer, and destroying the unique_ptr
// needs the complete type.
WeatherAudioSettingsScreen::~WeatherAudioSettingsScreen() {
    if (_player) {
        // Detached before stopping, so that if the stop is reported as an end, no callback runs on
        // a page being torn down.
        _player->on_finished = nullptr;
        _player->stop();
    }
}

void WeatherAudioSettingsScreen::build() {
    put_mask();
    put_title(q("【天气音乐/白噪声】"));
    // A new build makes new widgets, so the old pointers are dropped first. Entry n of each list
    // then belongs to weather sound n.
    _switches.clear();
    _plays.clear();
    _percents.clear();
    constexpr int ENTRY_H = 112;
    for (int i = 0; i < static_cast<int>(WEATHER_SOUND_COUNT); ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Rows are 118 apart: row 0 starts at 140, row 5 at 730 and ends at 842, above the back
        // button at 860. A row 6 would start at 848 and run into it.
        const int y = 140 + i * (ENTRY_H + 6);
        Panel* block = put_panel(this, QRect(30, y, 480, ENTRY_H),
                                 StyleBox::framed(SUB_PAGE_BLOCK_FILL, palette::DIM, 2, 10));
        make_label(block, q("%1. %2").arg(i + 1).arg(q(Ambience::WEATHER_SOUND_NAMES[k])), 21, palette::GOLD,
                   Qt::AlignLeft | Qt::AlignVCenter)
            ->setGeometry(16, 6, 300, 34);
        Button* sw = put_switch(block, QRect(14, 48, 80, 48), _weather_enabled[k]);
        connect(sw, &QAbstractButton::clicked, this, [this, i] { _on_switch_pressed(i); });
        auto* play = new Button(QString(), block);
        play->setGeometry(102, 48, 80, 48);
        play->show();
        connect(play, &QAbstractButton::clicked, this, [this, i] { _on_play_pressed(i); });
        // The change handler writes to _percents[i], which is filled at the end of this row, so it
        // must not be called before then.
        put_volume_slider(block, QRect(196, 54, 200, 36), _weather_volume[k],
                          [this, i](double v) { _on_volume_changed(i, v); });
        QLabel* pct = make_label(block, percent(_weather_volume[k]), 19, palette::TEXT);
        pct->setGeometry(400, 48, 70, 48);
        pct->show();
        show_new_children(block);
        _switches.push_back(sw);
        _plays.push_back(play);
        _percents.push_back(pct);
    }
    // The play buttons were made without text. Label and colour are taken from _weather_playing,
    // so a rebuild during a preview still shows that row as playing.
    for (int i = 0; i < static_cast<int>(_plays.size()); ++i) {
        const bool on = _weather_playing[static_cast<std::size_t>(i)];
        _plays[static_cast<std::size_t>(i)]->setText(q(on ? "停止" : "播放"));
        _plays[static_cast<std::size_t>(i)]->set_style(
            ButtonStyle::tinted(on ? palette::SWITCH_RED : palette::UPGRADE_GREEN, 20));
    }
    put_back_button(q("返回设置"), BACK_RECT);
}

void WeatherAudioSettingsScreen::_on_switch_pressed(int i) {
    const auto k = static_cast<std::size_t>(i);
    _weather_enabled[k] = !_weather_enabled[k];
    show_switch(_switches[k], _weather_enabled[k]);
    _save_settings();
    // Switching off the sound of the weather now in force also silences it at once. Other rows,
    // and switching on, only change the stored setting here.
    if (!_weather_enabled[k] &&
        Ambience::WEATHER_SOUND_NAMES[k] == gm().seasons()._get_current_weather_name())
        gm().ambience().stop_weather_audio();
}

// Starts or stops a row's preview. At most one row is marked as playing, and
// _current_playing_index names it, or is -1 when there is none.
void WeatherAudioSettingsScreen::_on_play_pressed(int i) {
    const auto k = static_cast<std::size_t>(i);
    auto show_play = [this](std::size_t n, bool playing) {
        _weather_playing[n] = playing;
        _plays[n]->setText(q(playing ? "停止" : "播放"));
        _plays[n]->set_style(ButtonStyle::tinted(playing ? palette::SWITCH_RED : palette::UPGRADE_GREEN, 20));
    };
    if (_weather_playing[k]) {
        _player->stop();
        show_play(k, false);
        _current_playing_index = -1;
        return;
    }
    // The former row is reset before the new file is tried, so a failed start leaves no row
    // marked. If row 2 plays and row 4 is tapped, row 2 shows "播放" again, the index goes to -1,
    // and it becomes 4 only once playback has been started.
    if (_current_playing_index >= 0) show_play(static_cast<std::size_t>(_current_playing_index), false);
    _current_playing_index = -1;
    const std::string file = Ambience::weather_sound_file_at(i);
    if (!game().storage().content_exists(file)) {
        // The previous preview may still be sounding on the shared player although its row has
        // just been reset.
        _player->stop();
        game().log().warning(strf("天气音频文件不存在: %s", file.c_str()));
        return;
    }
    if (!_player->load(q(game().storage().content_path(file)))) {
        game().log().warning(strf("天气音频文件不存在: %s", file.c_str()));
        return;
    }
    // Set before playing, so the preview starts at this row's volume rather than that of the row
    // before.
    _player->set_volume(_weather_volume[k]);
    _player->play();
    show_play(k, true);
    _current_playing_index = i;
}

void WeatherAudioSettingsScreen::_on_volume_changed(int i, double volume) {
    const auto k = static_cast<std::size_t>(i);
    _weather_volume[k] = clamp_volume(volume);
    _percents[k]->setText(percent(_weather_volume[k]));
    // The player is shared by the rows, so only the slider of the row being previewed may change
    // its volume.
    if (_current_playing_index == i) _player->set_volume(_weather_volume[k]);
    _save_settings();
}

void WeatherAudioSettingsScreen::_on_audio_finished() {
    // Without a current row there is nothing to reset, and -1 cast to size_t would index far
    // outside the lists.
    if (_current_playing_index < 0) return;
    const auto k = static_cast<std::size_t>(_current_playing_index);
    _weather_playing[k] = false;
    _plays[k]->setText(q("播放"));
    _plays[k]->set_style(ButtonStyle::tinted(palette::UPGRADE_GREEN, 20));
    _current_playing_index = -1;
}

// Copies both whole lists into the ambience state and then has it store them; the copy must come
// first, or the old values would be saved.
void WeatherAudioSettingsScreen::_save_settings() {
    AmbienceState& a = gm().ambience().state();
    a.weather_audio_enabled = _weather_enabled;
    a.weather_audio_volume = _weather_volume;
    gm().ambience()._save_weather_audio_settings();
}

// Ends the preview without touching the buttons, as it runs when the page is being left. The row's
// flag is cleared while the index still names it.
void WeatherAudioSettingsScreen::stop_preview() {
    _player->stop();
    if (_current_playing_index >= 0)
        _weather_playing[static_cast<std::size_t>(_current_playing_index)] = false;
    _current_playing_index = -1;
}

void WeatherAudioSettingsScreen::leave() {
    stop_preview();
    _save_settings();
    SubPage::leave();
}

// ---- tap sound ------------------------------------------------------------------------------

ClickSoundSettingsScreen::ClickSoundSettingsScreen(const ScreenContext& ctx) : SubPage(ctx, "settings") {
    _enabled = gm().ambience().state().click_sound_enabled;
    _volume = gm().ambience().state().click_sound_volume;
    build();
}

void ClickSoundSettingsScreen::build() {
    put_mask();
    put_title(q("【点击音效管理】"));
    put_panel(this, QRect(40, 200, 460, 100), StyleBox::framed(SUB_PAGE_BLOCK_FILL, palette::DIM, 2, 10));
    put_label(this, q("启用点击音效"), QRect(64, 200, 260, 100), 24, palette::TEXT,
              Qt::AlignLeft | Qt::AlignVCenter);
    Button* sw = put_switch(this, QRect(370, 224, 106, 52), _enabled);
    // The button's own pointer is captured so that its text can follow the flag; each press is
    // saved at once.
    connect(sw, &QAbstractButton::clicked, this, [this, sw] {
        _enabled = !_enabled;
        show_switch(sw, _enabled);
        _save_settings();
    });

    put_panel(this, QRect(40, 330, 460, 150), StyleBox::framed(SUB_PAGE_BLOCK_FILL, palette::DIM, 2, 10));
    put_label(this, q("音效音量"), QRect(64, 340, 260, 50), 24, palette::TEXT,
              Qt::AlignLeft | Qt::AlignVCenter);
    // Made before the slider, whose handler captures the label to show the new percentage.
    QLabel* pct = put_label(this, percent(_volume), QRect(380, 340, 96, 50), 24, palette::GOLD);
    put_volume_slider(this, QRect(64, 405, 412, 44), _volume, [this, pct](double v) {
        _volume = clamp_volume(v);
        pct->setText(percent(_volume));
        _save_settings();
    });
    put_back_button(q("返回设置"), BACK_RECT);
}

// Hands over both values, even if one changed, and only then asks for them to be stored.
void ClickSoundSettingsScreen::_save_settings() {
    gm().ambience().set_click_sound_enabled(_enabled);
    gm().ambience().set_click_sound_volume(_volume);
    gm().ambience()._save_click_sound_settings();
}

// ---- parry vibration ------------------------------------------------------------------------

ParrySettingScreen::ParrySettingScreen(const ScreenContext& ctx) : SubPage(ctx, "settings") { build(); }

void ParrySettingScreen::build() {
    // Static storage lets the click handler below use the texts without capturing them.
    static constexpr SwitchTexts PARRY_TEXTS{"开启", "关闭"};
    put_mask();
    put_title(q("【振刀设置】"));
    put_panel(this, QRect(40, 200, 460, 100), StyleBox::framed(SUB_PAGE_BLOCK_FILL, palette::DIM, 2, 10));
    put_label(this, q("振刀震动"), QRect(64, 200, 260, 100), 24, palette::TEXT,
              Qt::AlignLeft | Qt::AlignVCenter);
    Button* sw =
        put_switch(this, QRect(370, 224, 106, 52), gm().ambience().is_parry_vibration_enabled(), PARRY_TEXTS);
    connect(sw, &QAbstractButton::clicked, this, [this, sw] {
        // The present value is asked for at each click and inverted, so the switch follows the
        // ambience object and not a copy that could grow stale.
        const bool on = !gm().ambience().is_parry_vibration_enabled();
        gm().ambience().set_parry_vibration_enabled(on);
        show_switch(sw, on, PARRY_TEXTS);
    });
    put_panel(this, QRect(40, 330, 460, 120), StyleBox::framed(SUB_PAGE_BLOCK_FILL, palette::DIM, 2, 10));
    put_label(this, q("开启后，振刀操作时会触发设备震动反馈。\n关闭后，振刀操作将不会触发震动。"),
              QRect(60, 330, 420, 120), 19, palette::DETAIL_TEXT, Qt::AlignLeft | Qt::AlignVCenter, true);
    put_back_button(q("返回设置"), BACK_RECT);
}

} // namespace sy::ui
