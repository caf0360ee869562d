#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/json.h"
#include "ui/kit/screen.h"

class QLabel;

namespace sy::ui {

// "hero_archive": the hero's profile. A main page and four sub-pages (titles, the
// attribute overview with its bonus details, gear and relic, the camp with joining and
// leaving, partners), rebuilt once a second from the record.
class HeroArchiveScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* NAME = "hero_archive";
    static constexpr const char* MAIN_PAGE = "main";
    static constexpr std::size_t MAX_TITLES_SHOWN = 4;

    // The sub-pages, in button order.
    static const std::array<const char*, 4> ARCHIVE_OPTIONS;

    explicit HeroArchiveScreen(const ScreenContext& ctx);
    void on_back_request() override;

    // What tests look at.
    const std::string& current_page() const { return _current_page; }
    bool body_toggle() const { return _body_toggle; }
    bool potential_toggle() const { return _potential_toggle; }
    bool camp_selection_shown() const { return _camp_selection_shown; }
    const std::string& chosen_camp() const { return _chosen_camp; }
    int builds() const { return _builds; }

protected:
    void build() override;
    std::string shown_state() const override;
    void frame_step(double dt) override;

private:
    // Taps.
    void _on_option_pressed(const std::string& page);
    void _on_back_to_main();
    void _on_back_to_archive();
    void _on_wear_title(const std::string& title);
    void _on_toggle_body();
    void _on_toggle_potential();
    void _on_join_camp();
    void _on_leave_camp();
    void _on_choose_camp(const std::string& camp);
    void _on_reset_camp();
    void _on_confirm_camp();

    // Pages.
    void build_page_backdrop();
    void build_main_page();
    void build_title_page();
    void build_attribute_page();
    void build_camp_page();
    void build_camp_selection();
    void build_partner_page();
    int build_heading(const QString& text, int y);
    void build_back_to_archive();
    int build_bonus_list(const json& bonuses, int x, int y, bool right_aligned);

    std::string _current_page = MAIN_PAGE;
    bool _body_toggle = false;
    bool _potential_toggle = false;
    bool _camp_selection_shown = false;
    std::string _chosen_camp;
    int _builds = 0;
};

} // namespace sy::ui
