/*
 * Declares a screen whose whole view state sits in private fields: the chosen tab, whether the
 * detail popup or its text is open, the entry being looked at, the test level and the scroll
 * place. Click handlers take the tapped tab, entry or group by name, and a separate drawing method
 * stands for each kind of detail. The public accessors only read this state.
 */
#pragma once
#include <QPointer>

#include <map>
#include <string>

#include "ui/kit/screen.h"

class QVBoxLayout;

namespace sy::ui {

class DragScrollArea;

// "illustrated_guide" (江湖图鉴): eleven tabs of everything the game holds, with the save's
// marks, and a detail popup for each kind of entry. It writes nothing but the clearing of
// the one-shot codex_tab request.
class IllustratedGuideScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* NAME = "illustrated_guide";

    explicit IllustratedGuideScreen(const ScreenContext& ctx);

    void on_back_request() override;

    // The reference points into the screen itself, so copy the string if it must outlive the
    // screen or a change of tab.
    const std::string& current_tab() const { return _current_tab; }
    bool detail_shown() const { return _show_detail_popup; }
    std::int64_t test_level() const { return _test_monster_level; }
    DragScrollArea* list() const { return _list; }

protected:
    void build() override;
    void frame_step(double dt) override;

private:
    void _on_tab_clicked(const std::string& tab);
    void _on_item_clicked(const std::string& name);
    void _on_monster_item_clicked(const std::string& name);
    void _on_monster_category_clicked(const std::string& group);
    void _on_close_detail();
    void _on_show_detail_text();
    void _on_close_detail_text();
    void _on_back_pressed();

    void _show_main_page();
    void _draw_tabs();
    void _draw_content_in_scroll(QVBoxLayout* column);
    void _draw_relic_content(QVBoxLayout* column);
    void _draw_monster_content(QVBoxLayout* column);
    void _show_detail_popup_page();
    void fall_back_to_list();
    void _show_monster_detail();
    void _show_profession_detail();
    void _show_equipment_detail();
    void _show_buff_detail();
    void _show_title_detail();
    void _show_relic_detail();
    void _show_generic_detail();
    QVBoxLayout* popup_scroll(const QRect& panel, const QColor& border);

    std::string _current_tab = "职业";
    bool _show_detail_popup = false;
    std::string _detail_item_name;
    bool _show_detail_text = false;
    std::int64_t _test_monster_level = 1;
    std::string _current_detail_monster_name;
    // Each monster group starts folded. Looking up an unlisted name with operator[] would add it
    // as false rather than fail.
    std::map<std::string, bool> _monster_categories_expanded = {
        {"人类", false}, {"野兽", false}, {"灵异", false}, {"boss", false}, {"其他", false}};
    double _saved_scroll_position = 0.0;
    bool _restore_pending = false;
    // A QPointer turns null when its widget is destroyed, so list() can return null and callers
    // must check it.
    QPointer<DragScrollArea> _list;
};

} // namespace sy::ui
