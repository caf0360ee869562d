#pragma once
#include <memory>
#include <vector>

#include "game/ambience/settings_record.h"
#include "ui/screens/sub_page.h"

class QLabel;

namespace sy::ui {

class MusicPlayer;

// The music settings pages. No menu entry opens them in this build (music is switched off);
// what they store waits in the slot's settings for when it plays.

// "bgm_settings": the five main-page tracks, each with its switch and volume; "保存设置"
// stores them, "返回设置" drops what was not stored.
class BgmSettingsScreen final : public SubPage {
    Q_OBJECT
public:
    explicit BgmSettingsScreen(const ScreenContext& ctx);

protected:
    void build() override;

private:
    void _on_save_pressed();
    MainPageMusic _music;
};

// "floor_bgm_settings": the floor-battle track's switch and volume, with a preview.
class FloorBgmSettingsScreen final : public SubPage {
    Q_OBJECT
public:
    explicit FloorBgmSettingsScreen(const ScreenContext& ctx);
    ~FloorBgmSettingsScreen() override;
    bool previewing() const { return _previewing; }

protected:
    void build() override;
    void leave() override;

private:
    void _on_preview_pressed();
    void show_preview_button();
    void _on_save_pressed();

    FloorBattleMusic _music;
    bool _previewing = false;
    Button* _preview = nullptr;
    std::unique_ptr<MusicPlayer> _player;
};

// "music_appreciation": the four profession themes with their volumes, stored on leaving.
// Their play buttons do nothing while music is switched off.
class MusicAppreciationScreen final : public SubPage {
    Q_OBJECT
public:
    explicit MusicAppreciationScreen(const ScreenContext& ctx);

protected:
    void build() override;
    void leave() override;

private:
    std::vector<double> _volumes;
};

} // namespace sy::ui
