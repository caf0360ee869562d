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
    bool showing_title() const { return _showing_title; }
    bool typing() const { return _typing; }
    bool waiting_for_tap() const { return _waiting_for_tap; }
    bool history_open() const { return _history_open; }
    bool chapter_begun() const { return _begun; }
    const QString& current_text() const { return _current_text; }
    const QString& shown_text() const { return _shown_text; }
    QString speaker_name() const;
    QString card_number() const;
    QString card_name() const;
    double backdrop_alpha() const { return _backdrop_alpha; }
    double white_alpha() const { return _white_alpha; }
    const json& current_choices() const { return _current_choices; }
    const json& dialog_history() const { return _history; }
    const std::string& last_act() const { return _last_act; }
    bool text_is_large() const { return _text_large; }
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

    Game& _game;
    ScreenHost& _host;
    StoryManager& _story;
    Tweens _tweens;
    OneShotTimers _timers;
    Connection _frame_conn;
    Connection _frame_source;
    std::vector<Connection> _service_conns;

    // layers, back to front
    Panel* _backdrop = nullptr;
    QLabel* _speaker = nullptr;
    QLabel* _line = nullptr;
    QLabel* _continue_hint = nullptr;
    QWidget* _choice_list = nullptr;
    QVBoxLayout* _choice_layout = nullptr;
    Button* _history_btn = nullptr;
    Button* _skip_btn = nullptr;
    Button* _save_btn = nullptr;
    Button* _exit_btn = nullptr;
    QWidget* _title_card = nullptr;
    QLabel* _card_number = nullptr;
    QLabel* _card_name = nullptr;
    Panel* _history_panel = nullptr;
    QPointer<DragScrollArea> _history_list;
    QPointer<PopupLayer> _exit_confirm;
    QWidget* _hint_layer = nullptr;
    Panel* _white = nullptr;

    // play state
    Entry _entry = Entry::Chapter;
    std::string _chapter_id;
    std::string _act_id;
    bool _recall = false;
    bool _can_skip = false;
    bool _begun = false; // the service has been called for this start
    bool _showing_title = false;
    Card _card;
    double _card_time = 0.0;
    std::function<void()> _card_done;
    int _start_serial = 0;

    QString _current_text;
    QString _shown_text;
    std::u32string _text_chars;
    std::size_t _char_pos = 0;
    double _time_acc = 0.0;
    bool _typing = false;
    bool _waiting_for_tap = false;
    bool _text_large = false;
    json _current_choices = json::array();
    json _history = json::array();
    std::string _last_act;
    bool _history_open = false;

    double _backdrop_alpha = 1.0;
    double _white_alpha = 0.0;
    std::vector<Tweens::Id> _effect_tweens;
    std::vector<OneShotTimers::Id> _effect_timers;
};

} // namespace sy::ui
