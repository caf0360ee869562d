#pragma once
#include "game/core/save_section.h"

namespace sy {

class BountySystem;

// The bounty state in a slot file ("bounty_data"), copied whole both ways.
class BountySaveSection final : public SaveSection {
public:
    explicit BountySaveSection(BountySystem& bounty) : _bounty(bounty) {}
    std::string_view key() const override { return "bounty_data"; }
    std::string_view label() const override { return "悬赏"; }
    json save() const override;
    void load(const json* section) override;

private:
    BountySystem& _bounty;
};

} // namespace sy
