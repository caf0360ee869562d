#pragma once
#include <QPointer>

#include <cstdint>

#include "ui/kit/screen.h"

namespace sy::ui {

class PopupLayer;

// "delete_save": removes any save slot but the one in play, behind a confirm popup.
// Opened from the settings menu; "返回设置" leads back to it.
class DeleteSaveScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr int BASE_WIDTH = 540;
    static constexpr int BASE_HEIGHT = 960;
    static constexpr int SLOT_COUNT = 5;
    static constexpr const char* BACKGROUND = "assets/images/bg.png";

    explicit DeleteSaveScreen(const ScreenContext& ctx);

    void on_back_request() override;

    // "存档 %d" and its state: " (当前)", " (已有存档)" or " (空)".
    QString slot_text(int slot) const;

    std::int64_t current_slot() const { return _current_slot; }
    int pending_delete_slot() const { return _pending_delete_slot; }
    bool confirm_popup_shown() const { return _is_showing_confirm_popup; }
    bool current_slot_popup_shown() const { return _is_showing_current_slot_popup; }

protected:
    void build() override;

private:
    // Taps.
    void _on_slot_pressed(int slot);
    void show_current_slot_popup();
    void show_confirm_popup();
    void _on_current_slot_popup_ok();
    void _on_cancel_delete();
    void _on_back_pressed();
    void close_popup(QPointer<PopupLayer>& popup);

    std::int64_t _current_slot = 1;
    int _pending_delete_slot = 0;
    bool _is_showing_confirm_popup = false;
    bool _is_showing_current_slot_popup = false;
    QPointer<PopupLayer> _confirm_popup;
    QPointer<PopupLayer> _current_slot_popup;
};

} // namespace sy::ui
