#pragma once
#include <QPointer>

#include <map>
#include <string>

#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/screen.h"

class QAbstractButton;

namespace sy {
struct PotentialGroup;
}

namespace sy::ui {

// "profession_potential": the five potentials of the hero's profession, raised with fame.
// Categories fold and unfold in a list scrolled by drag; the list keeps its place across
// rebuilds and the detail popup.
class ProfessionPotentialScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* NAME = "profession_potential";
    static constexpr double DRAG_FACTOR = 1.5;

    explicit ProfessionPotentialScreen(const ScreenContext& ctx);
    void on_back_request() override;

    // What tests look at ("toggle:NAME", "card:NAME", "upgrade:NAME").
    QAbstractButton* category_toggle(const std::string& category_name) const;
    QAbstractButton* card(const std::string& potential_name) const;
    QAbstractButton* upgrade_button(const std::string& potential_name) const;
    DragScrollArea* list() const { return _list; }
    int scroll_offset() const { return _scroll_offset; }
    bool is_expanded(const std::string& category_name) const;
    bool detail_popup_shown() const { return _show_detail_popup; }
    const std::string& detail_potential_name() const { return _detail_potential_name; }

protected:
    void build() override;
    std::string shown_state() const override;
    void frame_step(double dt) override;

private:
    // Taps.
    void _on_toggle_category(const std::string& category_name);
    void _on_show_detail(const std::string& potential_name);
    void _on_upgrade_potential(const std::string& potential_name);
    void _on_upgrade_from_popup();
    void _on_close_detail();
    void _on_one_click_upgrade();
    void _on_back_pressed();
    void build_main_page();
    void build_list(const PotentialGroup& group, int group_index);
    void _show_potential_detail_popup();
    void apply_scroll_offset();

    std::map<std::string, bool> _expanded_categories;
    bool _show_detail_popup = false;
    std::string _detail_potential_name;
    int _scroll_offset = 0;
    bool _restoring_scroll = false;
    QPointer<DragScrollArea> _list;
};

} // namespace sy::ui
