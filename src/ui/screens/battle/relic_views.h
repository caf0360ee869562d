#pragma once
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

#include "game/battle/battle_engine.h"

class QWidget;

namespace sy::ui {

class Button;
class ParticleLayer;
class RelicPaintLayer;

// The equipped relic's part of the battle screen: its buttons, washes, glows, status lines,
// square bursts and the pulsing borders that stand in for glow shaders, all drawn from the
// engine's view model of the effect (BattleSnapshot::relic_view) and the VisualEvents it
// emits. Nothing of the rules lives here: a press on a relic button goes to
// BattleEngine::relic_button; the screen forwards pointer events to BattleEngine::pointer
// and plays the relics' particle bursts (the events with an "amount") itself.
//
// The view's widgets are children of the canvas held by guarded pointers: a rebuild that
// deletes the canvas's children takes them along, and the next sync builds them again.
class RelicView {
public:
    // The view of the fight's relic effect on canvas, its square bursts on the screen's
    // particle layer; none when the fight has no relic effect.
    static std::unique_ptr<RelicView> create(QWidget* canvas, BattleEngine& engine, ParticleLayer* particles);
    ~RelicView();
    RelicView(const RelicView&) = delete;
    RelicView& operator=(const RelicView&) = delete;

    // Draws the effect as the snapshot shows it: after every refresh of the screen.
    void sync(const BattleSnapshot& snap);
    // Every display frame: the glows pulse and a running hold throws its squares.
    void step(double dt);
    // A one-shot visual of the effect (its square bursts); other kinds are ignored.
    void play(const VisualEvent& event);

    const std::string& relic_id() const { return _relic_id; }
    // The relic's buttons now built, for tests and the screen's own lookups.
    std::vector<Button*> buttons() const;

    // What one effect draws; relic_views.cpp holds one per relic.
    class Effect;

private:
    RelicView(QWidget* canvas, BattleEngine& engine, ParticleLayer* particles, std::string relic_id,
              std::unique_ptr<Effect> effect);
    void ensure_widgets();
    void repaint_layers();

    QPointer<QWidget> _canvas;
    BattleEngine& _engine;
    std::string _relic_id;
    std::unique_ptr<Effect> _effect;
    QPointer<ParticleLayer> _particles;
    // Behind the battle's controls, above them, and above everything (flashes, particles).
    QPointer<RelicPaintLayer> _back, _middle, _front;
    struct Slot;
    std::vector<std::unique_ptr<Slot>> _slots;
    json _view = json::object();
    double _time = 0.0;
    double _hold_spawn_timer = 0.0;
};

} // namespace sy::ui
