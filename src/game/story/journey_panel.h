#pragma once
#include <string>
#include <vector>

#include "platform/json.h"

namespace sy {

class StoryManager;

// What the exploration screen's journey panel shows and decides: each chapter's state, the
// act rows of an unfolded chapter and what an act press leads to. The panel writes nothing.

enum class JourneyChapterState { UnderWay, Completed, Startable, Locked };
enum class JourneyActKind { Current, Done, Open, Locked };

struct JourneyAct {
    std::string act;
    std::string title;
    JourneyActKind kind = JourneyActKind::Locked;
    std::string text; // the row as drawn
    bool pressable() const { return kind == JourneyActKind::Current || kind == JourneyActKind::Open; }
};

struct JourneyChapter {
    std::string id;
    std::string title; // the id when the chapter has none
    JourneyChapterState state = JourneyChapterState::Locked;
    bool unlocked() const { return state != JourneyChapterState::Locked; }
    const char* state_line() const;
};

inline constexpr const char* JOURNEY_CLOSING_TEXT = "第三章：未完待续！";

// Every loaded chapter in load order, against one reading of the progress.
std::vector<JourneyChapter> journey_chapters(StoryManager& story, const json& progress);
// The act rows of a chapter (call only for an unlocked one).
std::vector<JourneyAct> journey_acts(StoryManager& story, const JourneyChapter& chapter,
                                     const json& progress);

// The reason a locked chapter's header shows.
std::string journey_locked_reason(StoryManager& story, const std::string& chapter_id);

enum class JourneyPress { UnlockHint, CompletedHint, ActLockedHint, Start };
struct JourneyPressResult {
    JourneyPress outcome = JourneyPress::Start;
    std::string message; // for UnlockHint
};
// The checks of an act press, in their order.
JourneyPressResult journey_act_press(StoryManager& story, const std::string& chapter_id,
                                     const std::string& act_id);
// Whether a chosen chapter resumes at its saved position instead of at the act.
bool journey_resumes_saved(const json& progress, const std::string& chapter_id);

} // namespace sy
