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
    bool title_popup_shown() const { return title_popup_ != nullptr; }
    const std::string& shown_title() const { return shown_title_; }
    bool starter_popup_shown() const { return starter_popup_ != nullptr; }
    bool unavailable_popup_shown() const { return unavailable_popup_ != nullptr; }
    bool exit_reminder_open() const { return exit_popup_ != nullptr; }
    QWidget* banner_layer() const { return banner_layer_; }
    QLabel* banner_label() const { return banner_label_; }
    Panel* banner_veil() const { return banner_veil_; }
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

    QPointer<QWidget> controls_;

    // Layers survive every rebuild; each is shown only while it holds something, except
    // the banner's, which never takes taps.
    QPointer<QWidget> banner_layer_;
    QPointer<QWidget> title_layer_;
    QPointer<QWidget> starter_layer_;
    QPointer<QWidget> unavailable_layer_;
    QPointer<QWidget> exit_layer_;

    QPointer<Panel> banner_veil_;
    QPointer<QLabel> banner_label_;
    double banner_alpha_shown_ = -1.0;

    QPointer<QWidget> title_popup_;
    std::string shown_title_;
    QPointer<QWidget> starter_popup_;
    QPointer<QWidget> unavailable_popup_;
    QPointer<QWidget> exit_popup_;

    // Labels the clock's notifications write at once.
    QPointer<QLabel> season_label_;
    QPointer<QLabel> weather_label_;

    Connection season_conn_;
    Connection weather_conn_;
};

} // namespace sy::ui
