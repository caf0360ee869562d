/*
 * Declares a screen that shows one page at a time, named by the string in _current_page, plus a
 * flag and two fields for the item whose detail is open. The inline page handlers all go through
 * _go_to, so a page change has one route. The public getters only read this state.
 */
#pragma once
#include <QPointer>

#include <string>

#include "game/gear/smithy_rules.h"
#include "game/gear/smithy_shop.h"
#include "ui/kit/screen.h"

namespace sy::ui {

// Named here only through pointers, so the full headers stay out of every file that includes this
// one.
class DragScrollArea;
class ScreenDragScroll;

// "blacksmith" (铁匠铺): gear bought for silver, worn gear repaired and the worn clothing
// raised, with a detail popup for every offer.
class BlacksmithScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* NAME = "blacksmith";
    static constexpr double DRAG_FACTOR = 1.5;

    explicit BlacksmithScreen(const ScreenContext& ctx);

    void on_back_request() override;

    const std::string& current_page() const { return _current_page; }
    bool detail_shown() const { return _show_item_detail; }
    int scroll_position() const { return _scroll_position; }
    // The buy page's list on screen, if any.
    DragScrollArea* list() const { return _scroll_container_ref; }

protected:
    void build() override;
    // Every page draws only the record (the offers and costs are fixed tables).
    std::string shown_state() const override { return record_state(); }
    void frame_step(double dt) override;

private:
    SmithyRules rules() const;
    SmithyShop shop() const;

    void _show_main_page();
    void _show_buy_page();
    void _show_repair_page();
    void _show_upgrade_page();
    void _show_offer_page(const char* type);
    void _show_item_detail_popup();
    void put_title(const QString& title, int y);
    void put_silver_line();
    // The handler must be a member that takes nothing and returns nothing, such as
    // _on_back_to_main or _on_back_to_buy.
    void put_back_button(const char* text, bool centred, void (BlacksmithScreen::*handler)());
    void _restore_scroll_position();

    void _go_to(const char* page);
    void _on_buy_pressed() { _go_to("buy"); }
    void _on_repair_pressed() { _go_to("repair"); }
    void _on_upgrade_pressed() { _go_to("upgrade"); }
    void _on_back_to_main() { _go_to("main"); }
    void _on_back_to_buy() { _go_to("buy"); }
    void _on_back_pressed();
    void _on_buy_item(const std::string& type, const SmithyOffer& offer);
    void _on_item_name_clicked(const std::string& type, const std::string& name);
    void _on_close_item_detail();
    void _on_repair_item(const RepairEntry& entry);
    void _on_upgrade_clothing(const std::string& name, std::int64_t cost);

    // A page key: "main" at the start, then "buy", "repair" or "upgrade" as the handlers above
    // pass them.
    std::string _current_page = "main";
    bool _show_item_detail = false;
    json _detail_item = json::object();
    std::string _detail_equip_type;
    int _scroll_position = 0;
    // QPointer turns null by itself when the widget is deleted, so list() then returns null, not a
    // stale pointer.
    QPointer<DragScrollArea> _scroll_container_ref;
    ScreenDragScroll* _drag = nullptr;
};

} // namespace sy::ui
