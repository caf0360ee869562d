#pragma once
#include "game/relics/effects/relic_effect_base.h"
#include "game/relics/effects/relic_flash.h"

namespace sy {

// 落樱: every third skill adds a 樱花 stack (5 at level 1); a blow of at least the hero's
// HP spends one and does nothing, and a 武士 heals a share of the maximum HP with it.
// The stacks show as the 樱花 entry of the hero's buff list.
class CherryBlossomEffect final : public RelicEffectBase {
public:
    static constexpr const char* ID = "cherry_blossom";
    static constexpr const char* BUFF_NAME = "樱花";
    explicit CherryBlossomEffect(const RelicLookup& relics);

    bool is_profession_match(const BattleEngine& battle) const;
    SkillUseResult on_skill_use(BattleEngine& battle, const std::string& skill_id,
                                double multiplier) override;
    std::int64_t on_player_damage(BattleEngine& battle, std::int64_t damage) override;
    void process(BattleEngine& battle, double delta) override;
    void create_ui(BattleEngine& battle) override;
    void cleanup_ui(BattleEngine& battle) override;
    void reset_state() override;
    // {"flash": {visible, alpha, color}, "stacks", "max_stacks"}; the petal burst comes as
    // a "sakura_petals" event.
    json get_ui_elements() const override;

    std::int64_t get_sakura_stacks() const { return _sakura_stacks; }
    std::int64_t get_max_stacks() const { return _max_stacks; }
    bool has_active_buff() const { return _sakura_stacks > 0; }

private:
    void _update_buff_display(BattleEngine& battle) const;
    void _trigger_sakura_save(BattleEngine& battle);

    std::int64_t _sakura_stacks = 0;
    std::int64_t _max_stacks;
    RelicFlash _flash{0.5, 0.4, {1.0, 0.75, 0.8}};
};

} // namespace sy
