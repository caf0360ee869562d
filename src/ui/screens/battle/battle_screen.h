#pragma once
#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/battle_engine.h"
#include "game/battle/game_battle_services.h"
#include "ui/kit/particle_layer.h"
#include "ui/kit/screen.h"

class QAbstractButton;
class QLabel;

namespace sy::ui {

class BattleBar;
class BattleLogView;
class Button;
class DragScrollArea;
class MusicPlayer;
class Panel;
class RelicView;
class RichLabel;
class StunStroke;

// "battle": the fight on screen. It holds no rule: each frame it steps the engine, plays
// the events the engine drained, and draws the engine's snapshot; taps, holds and keys are
// forwarded as commands. Either the battle view stands (panels, log, buff lists, skill row,
// sub-weapons, parry buttons) with the popups drawn over it, or exactly one of the
// engine's dispatcher popups on the black background.
//
// Keys for a desktop: 1, 2, 3 the skills (held for a charge), 4 or Space the normal
// attack, J or → the right parry button, F or ← the left one.
class BattleScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* NAME = "battle";

    explicit BattleScreen(const ScreenContext& ctx);
    ~BattleScreen() override;

    void opened() override;
    // The back button asks to flee, as "逃跑" does, or closes what is open over the fight.
    void on_back_request() override;

    // ---- for tests ----------------------------------------------------------------------
    BattleEngine& engine() { return *_engine; }
    const BattleSnapshot& shown() const { return _snap; }
    // Builds of the battle view so far.
    int view_builds() const { return _view_builds; }
    // The hero's (or the monster's) buff entry controls, shown or not.
    std::vector<QAbstractButton*> buff_entries(bool hero) const;
    QAbstractButton* parry_button(ParryButton which) const;
    ParticleLayer* particles() const { return _particles; }
    bool player_popup_shown() const { return _player_popup; }
    bool monster_popup_shown() const { return _monster_popup; }
    bool relic_popup_shown() const { return _relic_popup; }
    bool buff_help_shown() const { return _buff_help; }
    // The log's lines as a player reads them, oldest first.
    QStringList log_texts() const;
    // Runs after every command and frame: plays the events, then redraws from the snapshot.
    void sync();

protected:
    void build() override;
    void frame_step(double dt) override;
    FrameDemand frame_step_demand() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct View;
    enum class Mode { View, Popup };

    void play(const BattleEvent& event);
    void play_sound(const std::string& path);
    void play_visual(const VisualEvent& event);
    void leave(const SceneChangeEvent& event);
    // A command from a control, then the redraw it calls for.
    void command(const std::function<void(BattleEngine&)>& f);
    // Leaving, or a screen fade runs: no tap counts.
    bool input_blocked() const;
    // Puts the screen's event filter before every other one on the application.
    void watch_input_first();

    // Keys (battle_screen.cpp): taken from the whole window, whatever has the focus.
    bool in_own_window(QObject* watched) const;
    bool key_event(QObject* watched, QKeyEvent* event);
    // A press at the control's middle would reach it.
    bool key_reaches(const QWidget* control) const;
    void key_pressed(int key);
    void key_released(int key);
    void let_go_of_released_keys();
    bool release_pending() const;
    QAbstractButton* skill_button(const std::string& key) const;

    // The battle view (battle_hud.cpp).
    void build_view();
    void build_panels();
    void build_log_area();
    void build_controls();
    void refresh_view();
    void refresh_bars();
    void refresh_buffs();
    void refresh_sub_weapons();
    void refresh_parry();
    void fade_out_parry(int i);
    void stop_parry_fade(int i, bool hide = false);
    void refresh_log();
    void refresh_relic_slot();

    // The popups (battle_popups.cpp).
    void draw_dispatcher_popup();
    void draw_buff_help();
    void open_player_attributes();
    void open_monster_attributes();
    void open_equipment_detail(const std::string& slot_type, const std::string& item_name);
    void open_equipment_label(const std::string& slot_type);
    void open_relic_detail();
    void close_player_popup();
    void close_monster_popup();
    void close_relic_popup();
    // Lays the parry buttons above everything, the popups included.
    void raise_parry();

    GameBattleServices _wiring;
    std::unique_ptr<BattleEngine> _engine;
    BattleSnapshot _snap;
    std::unique_ptr<View> _view;
    Mode _drawn_mode = Mode::View;
    BattlePopup _drawn_popup = BattlePopup::None;
    int _view_builds = 0;
    int _drawn_builds = -1;
    std::uint64_t _log_shown_serial = 0;
    bool _leaving = false;
    QPoint _shake; // the shake's offset shown now

    QPointer<ParticleLayer> _particles;
    // The equipped relic's controls and effects (relic_views.h); none without a relic.
    std::unique_ptr<RelicView> _relic_view;
    QPointer<QWidget> _player_popup; // the attribute popup or an equipment detail
    bool _player_popup_is_attributes = false;
    QPointer<QWidget> _monster_popup;
    QPointer<QWidget> _relic_popup;
    QPointer<QWidget> _buff_help;
    QPointer<QWidget> _vibrate_dot;
    std::unique_ptr<MusicPlayer> _cue_player;
    // The holds of skills 1 and 3 (index 0 and 2): by a finger on the button, or by a key
    // (the key's code), each released only by what pressed it.
    std::array<bool, 3> _button_held{};
    std::array<int, 3> _key_holds{};
    // The keys down now, each with whether its release waits for the next frame.
    std::map<int, bool> _keys_down;
};

} // namespace sy::ui
