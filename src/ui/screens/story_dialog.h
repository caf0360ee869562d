#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/json.h"
#include "platform/signal.h"
#include "ui/kit/one_shot_timers.h"
#include "ui/kit/tweens.h"

class QLabel;
class QVBoxLayout;

namespace sy {
class Game;
class StoryManager;
} // namespace sy

namespace sy::ui {

class Button;
class DragScrollArea;
class Panel;
class PopupLayer;
class ScreenHost;

// "StoryDialog": the full-screen overlay that plays one chapter of StoryManager over the
// control that holds it. It never becomes the shown screen. Character creation puts one
// on its own screen; the journey panel puts one directly on the host's canvas, beside the
// shown screen, and keeps it for the rest of the run. It steps on the host's frames.
//
// chapter_completed may be the last thing a tap or button does, so a listener that
// discards the overlay does it with deleteLater().
class StoryDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr double TYPING_SPEED = 0.05; // seconds per character
    static constexpr const char* OBJECT_NAME = "StoryDialog";
    static constexpr const char* EXPLORATION_NODE = "Exploration";
    static constexpr double SAVE_HINT_SECONDS = 1.5;
    static constexpr double SAVE_HINT_FADE = 0.5;

    StoryDialog(QWidget* parent, Game& game, ScreenHost& host);
    ~StoryDialog() override;

    // Entry points; each returns at once, the chapter itself begins after the chapter card.
    void start_chapter(const std::string& chapter_id, bool can_skip = false);
    void start_from_act(const std::string& chapter_id, const std::string& act_id, bool is_recall = false);
    void start_from_saved(const std::string& chapter_id);

    // The service announced the end of the chapter (natural end or 跳过), or the chapter
    // could not start; the overlay is hidden by then. Not after 退出.
    Signal<const std::string&> chapter_completed;
    // Declared for listeners of the overlay; nothing sends it.
    Signal<> dialog_finished;

    // One frame: the typewriter, the cards, the effects and the hints.
    void tick(double dt);

    // The chapter card's lines for a chapter: {number, name}.
    static std::pair<QString, QString> chapter_card_lines(const std::string& chapter_id,
                                                          const std::string& title);
    // A line that is only a date such as 1571.9.17 is typed large.
    static bool is_date_line(const QString& text);

    // State, for the holder and for tests.
    bool showing_title() const { return showing_title_; }
    bool typing() const { return typing_; }
    bool waiting_for_tap() const { return waiting_for_tap_; }
    bool history_open() const { return history_open_; }
    bool chapter_begun() const { return begun_; }
    const QString& current_text() const { return current_text_; }
    const QString& shown_text() const { return shown_text_; }
    QString speaker_name() const;
    QString card_number() const;
    QString card_name() const;
    double backdrop_alpha() const { return backdrop_alpha_; }
    double white_alpha() const { return white_alpha_; }
    const json& current_choices() const { return current_choices_; }
    const json& dialog_history() const { return history_; }
    const std::string& last_act() const { return last_act_; }
    bool text_is_large() const { return text_large_; }
    bool speaker_visible() const;
    // Choice buttons now shown, in order.
    std::vector<Button*> choice_buttons() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    enum class Entry { Chapter, Act, Saved };
    struct Card {
        std::array<double, 6>
            steps{}; // fade in number, pause, fade in name, pause, fade out number, fade out name
        double total() const;
    };
    static const Card CHAPTER_CARD;
    static const Card ACT_CARD;

    void build();
    void begin(Entry entry, const std::string& chapter_id, const std::string& act_id, bool recall,
               bool can_skip);
    void call_service();
    void fail_start(const std::string& chapter_id);
    void connect_service();
    void disconnect_service();
    void reset_play_state();
    void layout_left_buttons();
    QWidget* exploration_node() const;

    void play_card(const QString& number, const QString& name, const Card& card, std::function<void()> done);
    void step_card(double dt);
    void end_card();

    void on_scene_changed(const json& scene);
    void on_choice_presented(const json& choices);
    void on_story_ended(const std::string& chapter_id);
    void display_scene(const json& scene);
    void start_effects(const json& scene);
    void cancel_effects();
    void step_typewriter(double dt);
    void complete_text();
    void show_choices();
    void clear_choice_buttons();
    void tap();

    void on_history_pressed();
    void open_history();
    void close_history();
    void on_skip_pressed();
    void on_save_pressed();
    void show_save_hint(bool ok);
    void on_exit_pressed();
    void on_exit_confirmed();
    void close_exit_confirm();

    void set_backdrop_alpha(double a);
    void set_white_alpha(double a);

    Game& game_;
    ScreenHost& host_;
    StoryManager& story_;
    Tweens tweens_;
    OneShotTimers timers_;
    Connection frame_conn_;
    Connection frame_source_;
    std::vector<Connection> service_conns_;

    // layers, back to front
    Panel* backdrop_ = nullptr;
    QLabel* speaker_ = nullptr;
    QLabel* line_ = nullptr;
    QLabel* continue_hint_ = nullptr;
    QWidget* choice_list_ = nullptr;
    QVBoxLayout* choice_layout_ = nullptr;
    Button* history_btn_ = nullptr;
    Button* skip_btn_ = nullptr;
    Button* save_btn_ = nullptr;
    Button* exit_btn_ = nullptr;
    QWidget* title_card_ = nullptr;
    QLabel* card_number_ = nullptr;
    QLabel* card_name_ = nullptr;
    Panel* history_panel_ = nullptr;
    QPointer<DragScrollArea> history_list_;
    QPointer<PopupLayer> exit_confirm_;
    QWidget* hint_layer_ = nullptr;
    Panel* white_ = nullptr;

    // play state
    Entry entry_ = Entry::Chapter;
    std::string chapter_id_;
    std::string act_id_;
    bool recall_ = false;
    bool can_skip_ = false;
    bool begun_ = false; // the service has been called for this start
    bool showing_title_ = false;
    Card card_;
    double card_time_ = 0.0;
    std::function<void()> card_done_;
    int start_serial_ = 0;

    QString current_text_;
    QString shown_text_;
    std::u32string text_chars_;
    std::size_t char_pos_ = 0;
    double time_acc_ = 0.0;
    bool typing_ = false;
    bool waiting_for_tap_ = false;
    bool text_large_ = false;
    json current_choices_ = json::array();
    json history_ = json::array();
    std::string last_act_;
    bool history_open_ = false;

    double backdrop_alpha_ = 1.0;
    double white_alpha_ = 0.0;
    std::vector<Tweens::Id> effect_tweens_;
    std::vector<OneShotTimers::Id> effect_timers_;
};

} // namespace sy::ui
