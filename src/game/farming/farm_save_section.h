#pragma once
#include "game/core/save_section.h"

namespace sy {

class FarmingSystem;
class Log;
class PlayerRecord;

// The farm in a slot file ("farming_data"). On loading it wins over the record's own key,
// and a file without it gives a fresh farm.
class FarmSaveSection final : public SaveSection {
public:
    FarmSaveSection(FarmingSystem& farm, PlayerRecord& player, Log& log)
        : _farm(farm), _player(player), _log(log) {}
    std::string_view key() const override { return "farming_data"; }
    std::string_view label() const override { return "农场"; }
    std::optional<std::uint64_t> revision() const override;
    json save() const override;
    json fresh_save() const override;
    void load(const json* section) override;

private:
    FarmingSystem& _farm;
    PlayerRecord& _player;
    Log& _log;
};

} // namespace sy
