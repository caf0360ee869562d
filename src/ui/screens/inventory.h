#pragma once

#include <QColor>

#include <string>
#include <vector>

#include "ui/kit/screen.h"
#include "ui/kit/scroll_memory.h"

class QLabel;

namespace sy::ui {

class LineColumn;

// "inventory": the hub's 背包. The four balances, the bag as a 6 × 6 grid of stacks and a
// popup for a tapped item, with the use of 聚魂散. Stack rules live in game/gear/inventory.h,
// the item lookup in game/gear/item_tables.h. Every opening starts on the grid.
class InventoryScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* NAME = "inventory";
    static constexpr int ROWS = 6;
    static constexpr int COLS = 6;
    static constexpr int CELL_SIZE = 70;
    static constexpr int CELL_GAP = 8;

    explicit InventoryScreen(const ScreenContext& ctx);

    bool _show_item_detail = false;
    std::string _detail_item_name;

    // Escape: the popup closes, else back to the hub.
    void on_back_request() override;

protected:
    void build() override;
    // What the grid or the popup draws, read only as far as it shows (a long bag costs the
    // refresh no more); the countdown to midnight is not part of it.
    std::string shown_state() const override;
    // Refreshes once a second, popup included, so the balances follow; the countdown's
    // line alone follows the clock.
    void frame_step(double dt) override;

private:
    void _setup_ui() { rebuild(); }
    void _on_item_clicked(const std::string& name);
    void _on_close_detail();
    void _on_use_soul_powder();
    void _show_main_page();
    void _show_item_popup();
    void _on_back_to_main();
    // An effect or description in lines that fit width at size px, each character measured
    // in the popup's font.
    std::vector<std::string> _auto_line_break(const std::string& text, int width, int size) const;
    // Those lines down the column, size + 6 pixels apart.
    void _create_wrapped_labels(LineColumn& col, const std::string& text, int size, const QColor& colour);

    // The popup redraws when the record changes; its text keeps its place.
    ScrollMemory _popup_scroll;
};

} // namespace sy::ui
