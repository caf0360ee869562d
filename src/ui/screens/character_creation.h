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
    CreationStage stage() const { return stage_; }
    const std::string& nickname() const { return nickname_; }
    const std::string& chosen_profession() const { return profession_; }
    const std::string& chosen_camp() const { return camp_; }
    bool story_hint_shown() const { return story_hint_; }
    bool developing_popup_shown() const { return developing_popup_; }
    bool detail_shown() const { return detail_shown_; }
    bool detail_background_visible() const;
    bool zooming() const;
    // The zoom picture's rectangle now (empty when there is none).
    QRect zoom_rect() const;
    StoryDialog* story_dialog() const;
    QLineEdit* nickname_field() const;
    QString message() const;
    // The cell rectangles of the grid, in table order.
    const std::vector<std::pair<std::string, QRect>>& cells() const { return cells_; }

protected:
    void build() override;
    void frame_step(double dt) override;
    FrameDemand frame_step_demand() const override {
        return start_story_pending_ ? FrameDemand::every_frame() : FrameDemand::idle();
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

    CreationStage stage_ = CreationStage::NICKNAME;
    std::string nickname_;
    std::string profession_;
    std::string profession_id_;
    std::string camp_;
    bool can_skip_story_ = true;

    // Flags the stage is drawn from.
    bool nickname_done_ = false;
    bool story_hint_ = false;
    bool developing_popup_ = false;
    bool detail_shown_ = false;
    bool background_visible_ = true;
    bool start_story_pending_ = false;

    // Controls of the stage now drawn.
    QPointer<QLineEdit> field_;
    QPointer<QLabel> message_;
    QPointer<PopupLayer> hint_;
    QPointer<PopupLayer> popup_;
    std::vector<std::pair<std::string, QRect>> cells_;
    QRect zoom_from_;
    QPointer<ProfessionPicture> zoom_picture_;
    int zoom_tween_ = 0;
    QPointer<ProfessionBackdrop> detail_bg_;
    QPointer<DragScrollArea> detail_list_;
    QPointer<Button> bg_toggle_;
    std::vector<std::pair<QPointer<Button>, std::string>> camp_buttons_;

    // Across stages.
    QPointer<Panel> fade_to_story_;
    QPointer<Panel> fade_to_profession_;
    QPointer<StoryDialog> story_;
    Connection story_conn_;
};

} // namespace sy::ui
