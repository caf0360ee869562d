#pragma once
#include <string>

#include "ui/screens/sub_page.h"

class QScrollArea;

namespace sy::ui {

// "announcement": the list of notices, and one notice's text; opened from the hub's "公告".
// "返回" on a notice goes back to the list, on the list back to the hub.
class AnnouncementScreen final : public SubPage {
    Q_OBJECT
public:
    explicit AnnouncementScreen(const ScreenContext& ctx);

    const std::string& current_view() const { return _current_view; }
    const std::string& selected_announcement() const { return _selected_announcement; }
    QScrollArea* text_area() const { return _area; }

    // Shows a notice by its id; an id without a notice shows the list.
    void _open_announcement(const std::string& id);

protected:
    void build() override;
    void leave() override;

private:
    void build_list();
    void build_detail();
    void _show_list();

    std::string _current_view = "list";
    std::string _selected_announcement;
    QScrollArea* _area = nullptr;
};

} // namespace sy::ui
