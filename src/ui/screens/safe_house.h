#pragma once
#include <QPointer>

#include <cstdint>
#include <functional>
#include <string>

#include "ui/kit/screen.h"

class QLineEdit;

namespace sy::ui {

class Button;

// "safe_house": a menu of the level rewards (six pages of five levels), renaming the hero
// for silver and the page of experience banked at the level cap. One page or popup at a
// time; the main page and the level rewards follow the record once a second.
class SafeHouseScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* NAME = "safe_house";

    explicit SafeHouseScreen(const ScreenContext& ctx);
    void on_back_request() override;

    // What tests look at.
    int page_level() const { return _page_level; }
    int rewards_page() const { return _current_rewards_page; }
    bool rename_confirm_shown() const { return _show_rename_confirm; }
    bool rename_page_shown() const { return _show_rename_page; }
    bool name_refused_shown() const { return _show_name_refused; }
    bool storage_locked_shown() const { return _show_storage_locked; }
    bool storage_page_shown() const { return _show_exp_storage; }
    bool exchange_shown() const { return _show_exchange; }
    QLineEdit* nickname_field() const;

protected:
    void build() override;
    void frame_step(double dt) override;
    std::string shown_state() const override;

private:
    bool any_popup_or_page() const;

    void _on_level_rewards_clicked();
    void _on_rename_clicked();
    void _on_exp_storage_clicked();
    void _on_claim_reward(std::int64_t level);
    void _on_rename_confirmed();
    void _on_nickname_edited(const QString& text);
    void _on_nickname_submitted();
    void _on_confirm_rename();
    void show(bool& flag);
    void back_to_main();
    void _on_back_pressed();
    void _on_rename_cancelled();
    void _on_name_refused_closed();
    void _on_exchange_closed();

    void build_main_page();
    void build_rewards_page();
    void build_reward_row(std::int64_t level, int y);
    void build_rename_confirm();
    void build_rename_page();
    void build_storage_page();
    void build_notice(const QString& text, const QColor& color, std::function<void()> on_ok);
    void update_confirm_rename();

    int _page_level = 0;           // 0 the main page, 1 the level rewards
    int _current_rewards_page = 1; // 1..6
    bool _show_name_refused = false;
    bool _show_storage_locked = false;
    bool _show_exchange = false;
    bool _show_rename_confirm = false;
    bool _show_rename_page = false;
    bool _show_exp_storage = false;
    std::string _new_nickname;

    QPointer<QLineEdit> _field;
    QPointer<Button> _confirm_rename;
};

} // namespace sy::ui
