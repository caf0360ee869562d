#pragma once
#include <string>

#include "ui/kit/screen.h"

class QAbstractButton;

namespace sy::ui {

// "body_technique": fifteen techniques in five rows of three, raised with fight qi one
// level at a time or all at once; a tap on a card opens its detail popup.
class BodyTechniqueScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* NAME = "body_technique";

    explicit BodyTechniqueScreen(const ScreenContext& ctx);
    void on_back_request() override;

    // What tests look at: the card and the button beneath it ("card:NAME", "upgrade:NAME").
    QAbstractButton* card(const std::string& tech_name) const;
    QAbstractButton* upgrade_button(const std::string& tech_name) const;
    bool detail_popup_shown() const { return _show_detail_popup; }
    const std::string& detail_tech_name() const { return _detail_tech_name; }

protected:
    void build() override;
    std::string shown_state() const override;
    void frame_step(double dt) override;

private:
    // Taps.
    void _on_show_detail(const std::string& tech_name);
    void _on_upgrade_technique(const std::string& tech_name);
    void _on_upgrade_from_popup();
    void _on_close_detail();
    void _on_one_click_upgrade();
    void _on_back_pressed();
    void build_main_page();
    void _show_tech_detail_popup();

    bool _show_detail_popup = false;
    std::string _detail_tech_name;
};

} // namespace sy::ui
