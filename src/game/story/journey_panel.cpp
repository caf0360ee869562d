/*
 * Derives chapter states, act rows and press outcomes from the story manager together with a
 * progress record of a chapter id and a scene index. The caller reads that record once and passes
 * it in, so the rows of one drawing agree with each other. Both list functions try their states in
 * a fixed order and the first match wins, with the position being played ahead of any completion.
 * A press is judged anew from the manager instead of from the rows already drawn.
 */
#include "game/story/journey_panel.h"

#include "game/story/story_manager.h"

namespace sy {

namespace {

// An absent scene index reads as -1, so a record that names the chapter but holds no position does
// not count as under way.
bool under_way(const json& progress, const std::string& chapter_id) {
    return get_text(progress, "chapter") == chapter_id && get_int(progress, "scene_index", -1) >= 0;
}

// An answer without the key counts as startable.
bool can_start(StoryManager& story, const std::string& chapter_id) {
    return get_bool(story.can_start_chapter(chapter_id), "can_start", true);
}

// The act of the scene at the progress index, "" when it has none.
std::string current_act(StoryManager& story, const std::string& chapter_id, const json& progress) {
    if (!under_way(progress, chapter_id)) return "";
    const json& scenes = get_list(story.get_chapter_info(chapter_id), "scenes");
    const std::int64_t i = get_int(progress, "scene_index", -1);
    // The saved index may lie past the end of the chapter's scenes, so it is checked before it is
    // used as a subscript.
    if (i < 0 || i >= static_cast<std::int64_t>(scenes.size())) return "";
    return get_text(scenes[static_cast<std::size_t>(i)], "act");
}

} // namespace

const char* JourneyChapter::state_line() const {
    switch (state) {
    case JourneyChapterState::UnderWay:
        return "[进行中]";
    case JourneyChapterState::Completed:
        return "[已通关]";
    case JourneyChapterState::Startable:
        return "[未开始]";
    case JourneyChapterState::Locked:
        return "[未解锁]";
    }
    return "";
}

std::vector<JourneyChapter> journey_chapters(StoryManager& story, const json& progress) {
    std::vector<JourneyChapter> out;
    for (const StoryChapterEntry& entry : story.get_all_chapters()) {
        JourneyChapter c;
        c.id = entry.id;
        c.title = get_text(entry.chapter, "title", entry.id);
        // The default above covers a missing title; this covers a title that is present but empty.
        if (c.title.empty()) c.title = entry.id;
        // The order decides overlaps: a chapter that is both completed and under way shows as
        // under way, and can_start is asked only when neither holds.
        if (under_way(progress, entry.id))
            c.state = JourneyChapterState::UnderWay;
        else if (story.has_completed_chapter(entry.id))
            c.state = JourneyChapterState::Completed;
        else if (can_start(story, entry.id))
            c.state = JourneyChapterState::Startable;
        else
            c.state = JourneyChapterState::Locked;
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<JourneyAct> journey_acts(StoryManager& story, const JourneyChapter& chapter,
                                     const json& progress) {
    std::vector<JourneyAct> out;
    const std::string current = current_act(story, chapter.id, progress);
    const bool chapter_done = story.has_completed_chapter(chapter.id);
    for (const json& entry : story.get_chapter_acts(chapter.id)) {
        JourneyAct a;
        a.act = get_text(entry, "act");
        a.title = get_text(entry, "act_title");
        std::string suffix;
        // The empty test keeps a row from matching when no act is current. The current act wins
        // even if it was completed before, which keeps it pressable.
        if (!current.empty() && a.act == current) {
            a.kind = JourneyActKind::Current;
            suffix = " [进行中]";
        } else if (chapter_done || story.is_act_completed(chapter.id, a.act)) {
            a.kind = JourneyActKind::Done;
            suffix = " [已通关]";
        } else if (story.is_act_unlocked(chapter.id, a.act)) {
            // An open act gets no suffix, so its row reads like "    第2幕 title".
            a.kind = JourneyActKind::Open;
        } else {
            a.kind = JourneyActKind::Locked;
            suffix = " [未解锁]";
        }
        a.text = "    " + a.act + " " + a.title + suffix;
        out.push_back(std::move(a));
    }
    return out;
}

std::string journey_locked_reason(StoryManager& story, const std::string& chapter_id) {
    const std::string reason = get_text(story.can_start_chapter(chapter_id), "reason");
    return reason.empty() ? "该章节未解锁" : reason;
}

JourneyPressResult journey_act_press(StoryManager& story, const std::string& chapter_id,
                                     const std::string& act_id) {
    const json check = story.can_start_chapter(chapter_id);
    // The level condition comes first because its hint carries a reason text; the later hints
    // leave the message empty.
    if (!get_bool(check, "can_start", true)) return {JourneyPress::UnlockHint, get_text(check, "reason")};
    if (story.has_completed_chapter(chapter_id)) return {JourneyPress::CompletedHint, ""};
    if (!story.is_act_unlocked(chapter_id, act_id)) return {JourneyPress::ActLockedHint, ""};
    return {JourneyPress::Start, ""};
}

bool journey_resumes_saved(const json& progress, const std::string& chapter_id) {
    return under_way(progress, chapter_id);
}

} // namespace sy
