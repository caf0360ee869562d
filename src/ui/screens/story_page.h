#pragma once
#include <QColor>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <string>

#include "platform/json.h"
#include "ui/kit/button.h"
#include "ui/kit/screen.h"
#include "ui/kit/style_box.h"

class QVBoxLayout;

namespace sy::ui {

class PopupLayer;

// "story_page": the hub's 剧情 entry. 回想 lists the chapters with their acts and rereads
// the lines of an act of a finished chapter; 继续 only points to 烟花村, where chapters
// are played. It changes no story state.
class StoryPageScreen final : public Screen {
    Q_OBJECT
public:
    explicit StoryPageScreen(const ScreenContext& ctx);
    void on_back_request() override;

    // Page and popup flags, in the order the dispatcher tests them.
    bool _show_unlock_hint = false;
    bool _show_recall_reader = false;
    bool _show_recall_panel = false;
    bool _show_continue_hint = false;
    QString _unlock_hint_message;

    void _setup_ui() { rebuild(); }
    bool _is_chapter_in_progress(const std::string& chapter_id);

    // Box styles.
    static StyleBox _create_act_button_style();
    static StyleBox _create_act_button_hover_style();
    static StyleBox _create_current_act_style();
    static StyleBox _create_current_act_hover_style();
    static StyleBox _create_locked_act_style();
    static StyleBox _create_popup_style();
    static StyleBox _create_transparent_style();
    static ButtonStyle _create_button_style(const QColor& fill, const QColor& hover);

    // The recall-locked hint drawn over the list, while it is up.
    bool recall_locked_hint_shown() const { return !_recall_locked_hint.isNull(); }

protected:
    void build() override;

private:
    // The chapter and act being reread, and the chapters opened in the list.
    std::string _selected_chapter;
    std::string _selected_act;
    std::map<std::string, bool> _expanded_chapters;

    void _show_main_page();
    void _show_back_button();
    void _on_recall_pressed();
    void _on_continue_pressed();
    void _on_back_pressed();
    void _show_continue_hint_ui();
    void _on_hint_confirmed();
    void _show_recall_panel_ui();
    void _on_chapter_header_pressed(const std::string& chapter_id, bool is_unlocked);
    void _show_unlock_hint_ui();
    void _on_unlock_hint_confirmed();
    void _on_act_selected(const std::string& chapter_id, const std::string& act_id);
    void _show_recall_locked_hint_ui();
    void _close_recall_locked_hint();
    void _show_recall_reader_ui();
    void _on_recall_reader_back();

    PopupLayer* make_popup(const QString& text, const StyleBox& box, std::function<void()> on_ok);
    void add_title(const QString& text, const QColor& color);

    QPointer<PopupLayer> _recall_locked_hint;
};

} // namespace sy::ui
