#pragma once
#include <QLabel>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <string>

#include "game/core/hub_markers.h"
#include "platform/json.h"
#include "platform/signal.h"
#include "ui/kit/panel.h"
#include "ui/kit/screen.h"

namespace sy::ui {

class Button;

// The hub, "main_game": the season line, the hero card, the menu and its highlights, and
// five overlays on layers of their own above the controls that are rebuilt each second.
// From bottom to top: season banner, title unlock, starter gear, unavailable, exit reminder.
class MainGameScreen : public Screen {
    Q_OBJECT
public:
    static constexpr const char* NAME = "main_game";
    static constexpr double STARTER_POPUP_DELAY = 0.5;

    explicit MainGameScreen(const ScreenContext& ctx);
    ~MainGameScreen() override;

    void opened() override;
    void on_back_request() override;
    void on_close_request() override;

    void _check_pending_title_unlock();
    void _check_starter_equipment_popup();
    void _show_unavailable_popup();
    void _show_exit_confirm_popup();

    // What tests and the benchmark look at.
    bool title_popup_shown() const { return _title_popup != nullptr; }
    const std::string& shown_title() const { return _shown_title; }
    bool starter_popup_shown() const { return _starter_popup != nullptr; }
    bool unavailable_popup_shown() const { return _unavailable_popup != nullptr; }
    bool exit_reminder_open() const { return _exit_popup != nullptr; }
    QWidget* banner_layer() const { return _banner_layer; }
    QLabel* banner_label() const { return _banner_label; }
    Panel* banner_veil() const { return _banner_veil; }
    // Drops and remakes every control but the backdrop and the popup layers.
    void rebuild_now() { rebuild(); }

protected:
    void build() override;
    std::string shown_state() const override;
    void frame_step(double dt) override;

private:
    // Everything the rebuilt controls show, read once per build or refresh.
    struct View {
        std::string season;
        std::string weather;
        std::string nickname;
        std::string profession;
        std::string title;
        std::int64_t level = 1;
        std::int64_t aura = 0;
        ExperienceBar bar;
        bool idle_lit = false;
        bool mail_lit = false;
    };
    View view() const;

    // The one place every labelled button goes through.
    void _on_menu_button_pressed(const QString& label);
    QWidget* make_layer();
    void raise_layers();
    void sync_layer(QWidget* layer);
    void update_banner();
    void on_clock_changed();
    void on_card_tapped();

    void build_season_line(const View& v);
    void build_player_card(const View& v);
    void build_worn_title(const View& v);
    void build_menu(const View& v);
    void build_bottom_line();
    void build_corner_buttons(const View& v);
    Button* make_menu_button(const QString& label, const QRect& geometry, bool highlighted);

    void show_title_popup(const std::string& title);
    void close_title_popup();
    void show_starter_popup(const std::string& weapon, const std::string& clothing);

    QPointer<QWidget> _controls;

    // Layers survive every rebuild; each is shown only while it holds something, except
    // the banner's, which never takes taps.
    QPointer<QWidget> _banner_layer;
    QPointer<QWidget> _title_layer;
    QPointer<QWidget> _starter_layer;
    QPointer<QWidget> _unavailable_layer;
    QPointer<QWidget> _exit_layer;

    QPointer<Panel> _banner_veil;
    QPointer<QLabel> _banner_label;
    double _banner_alpha_shown = -1.0;

    QPointer<QWidget> _title_popup;
    std::string _shown_title;
    QPointer<QWidget> _starter_popup;
    QPointer<QWidget> _unavailable_popup;
    QPointer<QWidget> _exit_popup;

    // Labels the clock's notifications write at once.
    QPointer<QLabel> _season_label;
    QPointer<QLabel> _weather_label;

    Connection _season_conn;
    Connection _weather_conn;
};

} // namespace sy::ui
