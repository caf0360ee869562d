#pragma once
#include "game/core/save_section.h"

namespace sy {

class AbyssSystem;
class PlayerRecord;

// The abyss in a slot file ("abyss_data"): the service's refresh time and the progress in
// play, which is the record's own "abyss_progress".
class AbyssSaveSection final : public SaveSection {
public:
    AbyssSaveSection(AbyssSystem& abyss, PlayerRecord& player) : _abyss(abyss), _player(player) {}
    std::string_view key() const override { return "abyss_data"; }
    std::string_view label() const override { return "深渊进度"; }
    std::span<const SectionMember> members() const override;
    json save() const override;
    SavedPartPtr save_part(const SavingRecord& saving) const override;
    // The section wins over the record's keys; without one, a record lacking its progress
    // gets the default one.
    void load(const json* section) override;

private:
    AbyssSystem& _abyss;
    PlayerRecord& _player;
};

} // namespace sy
