/*
 * Lets story tests write their own chapters into an empty game and read back, as plain strings,
 * what the story manager announces. The order is fixed: write the files, call load(), then drive
 * the story and compare the probe's events.
 */
#pragma once
#include <string>
#include <vector>

#include "game/story/story_manager.h"
#include "support/test_game.h"

namespace sy::test {

// Records what the story service announces, in order: "started:ch", "effect:type",
// "scene:id", "choices:n", "ended:ch".
struct StoryProbe {
    // The handlers capture this, so a probe must stay at one address while connected; the fixture
    // holds it by pointer.
    explicit StoryProbe(StoryManager& sm) {
        conns.push_back(connect_scoped(sm.story_started,
                                       [this](const std::string& id) { events.push_back("started:" + id); }));
        conns.push_back(connect_scoped(sm.effect_triggered, [this](const json& e) {
            events.push_back("effect:" + get_text(e, "type"));
        }));
        conns.push_back(connect_scoped(sm.scene_changed, [this](const json& s) {
            events.push_back("scene:" + get_text(s, "id"));
            scenes.push_back(get_text(s, "id"));
        }));
        conns.push_back(connect_scoped(sm.choice_presented, [this](const json& c) {
            events.push_back("choices:" + std::to_string(c.size()));
        }));
        conns.push_back(connect_scoped(sm.story_ended,
                                       [this](const std::string& id) { events.push_back("ended:" + id); }));
    }
    std::string last_scene() const { return scenes.empty() ? "" : scenes.back(); }
    void clear() {
        events.clear();
        scenes.clear();
    }
    std::vector<std::string> events;
    std::vector<std::string> scenes;
    // Declared last and so destroyed first, before the vectors the handlers write to.
    std::vector<Connection> conns;
};

// A game on an empty content folder with fixture chapters; call load() after the files.
class StoryFixture {
public:
    StoryFixture() : g(Content::Empty) {}
    void chapter(const std::string& file, const std::string& text) {
        g.write_content("story/main/" + file, text);
    }
    void characters(const std::string& text) { g.write_content("story/common/characters.json", text); }
    StoryManager& sm() { return g.game().story_manager(); }
    // The probe connects after init_systems(), so nothing announced during loading is recorded. A
    // second call replaces the probe and leaves earlier references dangling.
    StoryProbe& load() {
        sm().init_systems();
        probe = std::make_unique<StoryProbe>(sm());
        return *probe;
    }

    TestGame g;
    // Declared after the game, so it is destroyed before the story manager it listens to.
    std::unique_ptr<StoryProbe> probe;
};

} // namespace sy::test
