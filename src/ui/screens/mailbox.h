#pragma once
#include <QPointer>

#include <cstddef>
#include <optional>

#include "game/collection/mailbox.h"
#include "ui/kit/screen.h"

namespace sy::ui {

class DragScrollArea;

// "mailbox": the mails of the record in a dragged list, oldest first, and the popup of one
// mail with its rewards, claim, delete and cancel. Rebuilt within a second of a change to
// the mails while no popup is open, keeping the list where the player left it.
class MailboxScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* NAME = "mailbox";
    static constexpr double DRAG_FACTOR = 1.5;

    explicit MailboxScreen(const ScreenContext& ctx);
    void on_back_request() override;

    // What tests look at.
    bool detail_shown() const { return _show_mail_detail && _selected.has_value(); }
    std::optional<std::size_t> selected_mail() const { return _selected; }
    int scroll_position() const;
    DragScrollArea* list() const { return _list; }

protected:
    void build() override;
    // The list draws the record's mails alone.
    std::string shown_state() const override;
    void frame_step(double dt) override;

private:
    void _on_mail_pressed(std::size_t index);
    void _on_confirm_mail_pressed();
    void _on_delete_mail_pressed();
    void _on_cancel_pressed();
    void _on_back_pressed();
    void close_detail();
    // Remembers where the list stands, then rebuilds and puts it back there.
    void refresh();
    void remember_scroll_position();

    void build_backdrop();
    void build_list();
    void build_detail_popup();

    Mailbox _mailbox;
    std::optional<std::size_t> _selected;
    bool _show_mail_detail = false;
    int _saved_scroll_position = 0;
    QPointer<DragScrollArea> _list;
};

} // namespace sy::ui
