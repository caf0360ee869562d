#pragma once
#include <QPointer>
#include <QString>

#include "ui/kit/screen.h"

namespace sy::ui {

class DragScrollArea;
class PopupLayer;

// "settings": the thirteen entries of the settings menu in a list dragged by the finger,
// and "返回主界面". Its last entry, "退出游戏", saves the slot and ends the game. Entries
// whose screen is not in the game show the unavailable popup.
class SettingsScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* BACKGROUND = "assets/images/bg.png";
    static constexpr const char* UNAVAILABLE_POPUP_NAME = "UnavailablePopup";
    static constexpr int ENTRY_HEIGHT = 56;
    static constexpr int ENTRY_GAP = 12;
    static constexpr double DRAG_FACTOR = 1.5;

    explicit SettingsScreen(const ScreenContext& ctx);

    void on_back_request() override;

    void _show_unavailable_popup();
    void _save_and_quit();

    bool unavailable_popup_shown() const { return !_unavailable_popup.isNull(); }
    DragScrollArea* list() const { return _list; }

protected:
    void build() override;

private:
    void _on_option_pressed(const QString& label);
    void _on_unavailable_popup_close();
    void _on_back_pressed();

    QPointer<DragScrollArea> _list;
    QPointer<PopupLayer> _unavailable_popup;
};

} // namespace sy::ui
