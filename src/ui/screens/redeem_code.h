#pragma once
#include <QLineEdit>
#include <QPointer>

#include <memory>
#include <string>

#include "game/collection/gift_code_config.h"
#include "game/collection/gift_codes.h"
#include "game/collection/granting_console.h"
#include "ui/kit/screen.h"

namespace sy::ui {

class PopupLayer;

// "redeem_code": a gift code typed into the field pays its pack once per slot. The console
// code opens a password prompt, and the right password the hidden granting console, whose
// pages are views of this screen. Nothing of the console outlives the screen.
class RedeemCodeScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* NAME = "redeem_code";

    explicit RedeemCodeScreen(const ScreenContext& ctx);
    ~RedeemCodeScreen() override;

    void on_back_request() override;

    void open_input_popup();
    void confirm_input(const QString& text);
    void cancel_input();

    const std::string& typed_code() const { return _typed_code; }
    const std::string& result_text() const { return _result_text; }
    bool input_open() const { return _input_open; }
    QLineEdit* input_field() const { return _input_field; }
    QLineEdit* password_field() const { return _password_field; }
    std::int64_t console_quantity() const { return _keypad.value(); }
    const std::string& console_result() const { return _console_result_text; }
    bool console_shown() const {
        return _show_console_page || _show_console_category_page || _show_quantity_page ||
               _show_console_result;
    }

protected:
    void build() override;
    // The main page draws the typed code, the result and the notice, none of the record.
    std::string shown_state() const override;
    void frame_step(double dt) override;

private:
    // Handlers of the controls.
    void _on_redeem_clicked();
    void _on_clear_clicked();
    void _on_back_pressed();
    void _on_special_message_closed();
    void _on_password_confirmed();
    void _on_password_cancelled();
    void _on_console_category_selected(const std::string& id);
    void _on_console_back();
    void _on_console_category_back();
    void _on_console_item_selected(std::size_t index);
    void _on_num_key_pressed(int digit);
    void _on_qty_clear();
    void _on_qty_backspace();
    void _on_qty_confirmed();
    void _on_qty_back();
    void _on_console_result_close();

    void _show_main_page();
    void _draw_special_message_popup();
    void _show_password_popup_ui();
    void _show_console_page_ui();
    void _show_category_selection_page();
    void _show_quantity_page_ui();
    void _show_console_result_popup();
    void close_input_popup();

    GiftCodeConfig _config;
    std::unique_ptr<GiftCodes> _codes;
    std::unique_ptr<GrantingConsole> _console;

    std::string _typed_code;
    bool _input_open = false;
    std::string _result_text;
    std::string _special_message_text;
    bool _show_password_popup = false;

    bool _show_console_page = false;
    bool _show_console_category_page = false;
    bool _show_quantity_page = false;
    bool _show_console_result = false;
    std::string _console_category;
    ConsoleKeypad _keypad;
    GrantingConsole::Entry _current_currency_item;
    std::string _console_result_text;

    QPointer<PopupLayer> _input_popup;
    QPointer<QLineEdit> _input_field;
    QPointer<QLineEdit> _password_field;
};

} // namespace sy::ui
