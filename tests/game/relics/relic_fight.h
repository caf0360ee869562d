#pragma once
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/battle_fixture.h"

namespace sy::test {

// A fight with one relic equipped at a level, the monster in reach and held from acting.
struct RelicFight : BattleFixture {
    RelicFight(const char* relic, std::int64_t level = 1, const char* profession = "锦衣卫") {
        relics.equipped = relic;
        relics.level = level;
        record.set("profession", profession);
        in_reach();
    }
    BattleEngine& begin() {
        start();
        s()._monster_no_attack = true;
        s()._monster_stunned_until = 1e9;
        return *engine;
    }
    // The equipped relic's effect as its own class (the test fails when it is another).
    template <class Effect> Effect& effect() {
        auto* e = dynamic_cast<Effect*>(engine->relic_effect());
        if (!e) throw std::runtime_error("the fight has another relic effect");
        return *e;
    }
    // A popup that tears the view down and is closed again: the effect builds anew.
    void rebuild() {
        s().popups._show_escape_popup = true;
        engine->_setup_ui();
        s().popups._show_escape_popup = false;
        engine->_setup_ui();
    }
    void hit(std::int64_t damage) { engine->_apply_damage_to_player(damage); }
    // The visual events since the last call.
    std::vector<VisualEvent> visuals() {
        drain();
        return std::exchange(_visuals, {});
    }
    // Log lines holding text, over the whole fight: rebuilds drop the shown log, not these.
    int logged(const std::string& text) {
        drain();
        int n = 0;
        for (const std::string& l : _logged)
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }

private:
    void drain() {
        for (BattleEvent& e : engine->drain_events()) {
            if (auto* v = std::get_if<VisualEvent>(&e)) _visuals.push_back(std::move(*v));
            if (auto* l = std::get_if<LogLineEvent>(&e)) _logged.push_back(std::move(l->text));
        }
    }
    std::vector<VisualEvent> _visuals;
    std::vector<std::string> _logged;
};

} // namespace sy::test
