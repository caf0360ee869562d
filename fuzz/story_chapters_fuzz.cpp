// Any text as a story chapter: the file rule of content loaders, and the chapter plays
// from its start through its scenes and choices.
#include "fuzz_support.h"
#include "game/story/story_manager.h"

using namespace sy;
using namespace sy::fuzz;

namespace {
// It has to lie under the story/main/ prefix cleared below, so that put_content adds the only
// chapter there.
constexpr const char* CHAPTER_FILE = "story/main/chapter_01.json";

// The story folder holds only the chapter under test.
void keep_only_this_chapter(MemoryStorage& storage) {
    // erase gives the next entry, so the iterator moves on by itself only when nothing was
    // removed.
    for (auto it = storage.content.begin(); it != storage.content.end();) {
        if (it->first.starts_with("story/main/"))
            it = storage.content.erase(it);
        else
            ++it;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = world();
    GameManager& gm = w.game->game_manager();
    // Clearing the folder once is enough, since the storage lasts for the whole run and later
    // inputs replace just CHAPTER_FILE.
    static const json baseline = [&] {
        keep_only_this_chapter(w.storage);
        gm.new_game();
        return json(gm.get_player_data().view());
    }();
    const std::string text = as_text(data, size);
    auto put = [&](const std::string* file) { w.put_content(CHAPTER_FILE, file); };
    check_content_rule(text, [&](const std::string* file, CaptureLog& log) {
        put(file);
        StoryManager story(gm, w.game->save_manager(), w.storage, log);
        story.init_systems();
        const auto& chapters = story.get_all_chapters();
        // A file that gives no chapter is written as {}, since front() on an empty list is
        // undefined.
        return dump_json(chapters.empty() ? json::object() : chapters.front().chapter);
    });

    put(&text);
    CaptureLog log;
    gm.get_player_data() = baseline;
    StoryManager story(gm, w.game->save_manager(), w.storage, log);
    story.init_systems();
    for (const StoryChapterEntry& chapter : story.get_all_chapters()) {
        (void)story.get_chapter_acts(chapter.id);
        if (!story.start_chapter(chapter.id)) continue;
        // Choices may lead back to an earlier scene, so the step limit ends a chapter that would
        // run in circles.
        for (int step = 0; step < 200 && story.is_story_playing(); ++step) {
            const json scene = story.get_current_scene();
            // Even steps take choice 0 and odd steps choice 1. With a single choice, step 3 passes
            // index 1, one past the end, so select_choice is also tried with an index the scene
            // does not have.
            if (!get_list(scene, "choices").empty())
                story.select_choice(step % 2);
            else
                story.advance_scene();
        }
    }
    return 0;
}
