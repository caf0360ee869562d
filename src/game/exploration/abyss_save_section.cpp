#include "game/exploration/abyss_save_section.h"

#include "game/core/player_record.h"
#include "game/exploration/abyss_system.h"

namespace sy {

namespace {

constexpr SectionMember ABYSS_MEMBERS[] = {
    {"last_refresh_time", SavedKind::Number},
    {"player_progress", SavedKind::Object},
};

// The refresh time the section carries: the service's once it is bound to the record (it
// mirrors nothing before), else the record's own; none when the record lacks it, so the
// next load builds it the way it would for the record.
std::optional<std::int64_t> refresh_time(const AbyssSystem& abyss, const json& rec) {
    if (abyss.is_bound()) return abyss.last_refresh_time();
    const json& sys = get_object(rec, "abyss_system");
    if (has_key(sys, "last_refresh_time") && sys["last_refresh_time"].is_number())
        return get_int(sys, "last_refresh_time");
    return std::nullopt;
}

} // namespace

std::span<const SectionMember> AbyssSaveSection::members() const { return ABYSS_MEMBERS; }

json AbyssSaveSection::save() const {
    // The plain form; a save builds save_part, which shares the record's copy.
    const json& rec = _player.view();
    json section = json::object();
    if (const auto time = refresh_time(_abyss, rec)) section["last_refresh_time"] = *time;
    if (const json& progress = get_object(rec, "abyss_progress"); !progress.empty())
        section["player_progress"] = progress;
    return section;
}

SavedPartPtr AbyssSaveSection::save_part(const SavingRecord& saving) const {
    // The progress in play is the record's own, so the section shares the copy the
    // record's member already has.
    const json& rec = saving.player_data;
    SavedPart section{"abyss_data", json(), true, false, {}};
    if (const auto time = refresh_time(_abyss, rec))
        section.children.push_back(SaveSnapshot::fresh("last_refresh_time", *time));
    if (!get_object(rec, "abyss_progress").empty()) {
        for (const SavedPartPtr& m : saving.members) {
            if (m->key != "abyss_progress") continue;
            section.children.push_back(std::make_shared<SavedPart>(
                SavedPart{"player_progress", m->value, m->split, m->is_array, m->children}));
            break;
        }
    }
    if (section.children.empty()) return SaveSnapshot::fresh("abyss_data", json::object());
    return std::make_shared<SavedPart>(std::move(section));
}

void AbyssSaveSection::load(const json* section) {
    PlayerRecord& rec = _player;
    if (section) {
        if (section->contains("last_refresh_time"))
            rec.set("abyss_system", {{"last_refresh_time", (*section)["last_refresh_time"]}});
        if (section->contains("player_progress")) rec.set("abyss_progress", (*section)["player_progress"]);
        _abyss.reload_from_save();
    } else if (!rec.contains("abyss_progress")) {
        rec.set("abyss_progress", default_abyss_progress());
        _abyss.reload_from_save();
    }
}

} // namespace sy
