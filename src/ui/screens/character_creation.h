#pragma once
#include <QPointer>
#include <QRect>

#include <string>
#include <utility>
#include <vector>

#include "game/progression/character_creation_rules.h"
#include "platform/signal.h"
#include "ui/kit/screen.h"

class QLabel;
class QLineEdit;

namespace sy::ui {

class Button;
class DragScrollArea;
class Panel;
class PopupLayer;
class ProfessionBackdrop;
class ProfessionPicture;
class StoryDialog;

// "character_creation": turns the empty slot named by save_slot into a hero. A nickname,
// the opening chapter in a story dialog of its own, the profession grid with its zoom and
// detail page, the camp, and then the new hero is built, saved and taken to the hub.
class CharacterCreationScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* NAME = "character_creation";
    static constexpr const char* OPENING_CHAPTER = "chapter_01";
    static constexpr const char* FADE_TO_STORY = "FadeToStory";
    static constexpr const char* FADE_TO_PROFESSION = "FadeToProfession";
    static constexpr double FADE_TO_STORY_SECONDS = 1.5;
    static constexpr double FADE_TO_STORY_HOLD = 0.8;
    static constexpr double FADE_TO_PROFESSION_SECONDS = 1.0;
    static constexpr double ZOOM_SECONDS = 0.5;
    static constexpr double DETAIL_FADE_SECONDS = 1.0;

    explicit CharacterCreationScreen(const ScreenContext& ctx);
    ~CharacterCreationScreen() override;
    void on_back_request() override;

    // What tests look at.
    CreationStage stage() const { return _stage; }
    const std::string& nickname() const { return _nickname; }
    const std::string& chosen_profession() const { return _profession; }
    const std::string& chosen_camp() const { return _camp; }
    bool story_hint_shown() const { return _story_hint; }
    bool developing_popup_shown() const { return _developing_popup; }
    bool detail_shown() const { return _detail_shown; }
    bool detail_background_visible() const;
    bool zooming() const;
    // The zoom picture's rectangle now (empty when there is none).
    QRect zoom_rect() const;
    StoryDialog* story_dialog() const;
    QLineEdit* nickname_field() const;
    QString message() const;
    // The cell rectangles of the grid, in table order.
    const std::vector<std::pair<std::string, QRect>>& cells() const { return _cells; }

protected:
    void build() override;
    void frame_step(double dt) override;
    FrameDemand frame_step_demand() const override {
        return _start_story_pending ? FrameDemand::every_frame() : FrameDemand::idle();
    }

private:
    // Taps.
    void _on_nickname_confirmed();
    void _on_story_hint_confirmed();
    void _on_profession_clicked(const std::string& profession);
    void _on_reselect();
    void _on_toggle_background();
    void _on_choose_profession();
    void _on_camp_clicked(const std::string& camp);
    void _on_confirm_camp();

    // Stages and their pieces.
    void _clear_children_except_bg();
    void _show_story_hint_dialog();
    void _trigger_story_chapter_01();
    void _open_story_dialog();
    void _on_story_completed(const std::string& chapter_id);
    void _show_profession_select();
    void _show_developing_popup();
    void _close_developing_popup();
    void _start_zoom_animation(const QRect& from);
    void _on_zoom_finished();
    void _show_profession_bg();
    void _show_detail_text();
    void _show_faction_stage();
    void _on_creation_completed();

    void build_nickname_page();
    void build_profession_grid();
    void build_zoom_picture();
    void build_detail_page();
    void build_faction_page();
    void refresh_camp_buttons();
    // Fade covers, the hint, the popup and the story dialog stay above the stage.
    void restack();
    Panel* make_cover(const char* name, double alpha);
    void stop_zoom();

    CreationStage _stage = CreationStage::NICKNAME;
    std::string _nickname;
    std::string _profession;
    std::string _profession_id;
    std::string _camp;
    bool _can_skip_story = true;

    // Flags the stage is drawn from.
    bool _nickname_done = false;
    bool _story_hint = false;
    bool _developing_popup = false;
    bool _detail_shown = false;
    bool _background_visible = true;
    bool _start_story_pending = false;

    // Controls of the stage now drawn.
    QPointer<QLineEdit> _field;
    QPointer<QLabel> _message;
    QPointer<PopupLayer> _hint;
    QPointer<PopupLayer> _popup;
    std::vector<std::pair<std::string, QRect>> _cells;
    QRect _zoom_from;
    QPointer<ProfessionPicture> _zoom_picture;
    int _zoom_tween = 0;
    QPointer<ProfessionBackdrop> _detail_bg;
    QPointer<DragScrollArea> _detail_list;
    QPointer<Button> _bg_toggle;
    std::vector<std::pair<QPointer<Button>, std::string>> _camp_buttons;

    // Across stages.
    QPointer<Panel> _fade_to_story;
    QPointer<Panel> _fade_to_profession;
    QPointer<StoryDialog> _story;
    Connection _story_conn;
};

} // namespace sy::ui
