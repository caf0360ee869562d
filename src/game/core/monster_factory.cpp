/*
 * Turns the monster file's records into a list and two lookup indexes, then builds monsters from
 * them, optionally scaled to a level. Loading fills the three tables together, and the lookups
 * read whatever the last successful load left there. A creation request finds one record by id or
 * name, passes it through the tier calculation when a level is asked for and the record carries
 * scaling data, and constructs the monster from the resulting record.
 */
#include "game/core/monster_factory.h"

#include <algorithm>
#include <vector>

#include "game/core/data_manager.h"
#include "platform/log.h"
#include "platform/storage.h"

namespace sy {

namespace {

struct Tier {
    bool has_range = false;
    std::int64_t low = 0;
    std::int64_t high = 0;
    double factor = 0.01;
    double cap = 1.0;

    // A tier without a usable range sorts as 0 but covers the levels 1 to 100.
    std::int64_t sort_low() const { return has_range ? low : 0; }
    std::int64_t band_low() const { return has_range ? low : 1; }
    std::int64_t band_high() const { return has_range ? high : 100; }
};

// The sort matters to apply_level_scaling: it takes the first band that holds the level, and reads
// the front tier as the lowest one.
std::vector<Tier> read_tiers(const json& scaling) {
    std::vector<Tier> tiers;
    for (const auto& t : get_list(scaling, "tiers")) {
        if (!t.is_object()) continue;
        Tier tier;
        const json& range = get_list(t, "level_range");
        // A range that is not exactly two numbers leaves has_range false, so the tier still
        // counts, with the default band.
        if (range.size() == 2 && range[0].is_number() && range[1].is_number()) {
            tier.has_range = true;
            tier.low = to_int(range[0]);
            tier.high = to_int(range[1]);
        }
        tier.factor = get_real(t, "scaling_factor", 0.01);
        tier.cap = get_real(t, "max_multiplier", 1.0);
        tiers.push_back(tier);
    }
    // Tiers with the same low bound keep their file order.
    std::stable_sort(tiers.begin(), tiers.end(),
                     [](const Tier& a, const Tier& b) { return a.sort_low() < b.sort_low(); });
    return tiers;
}

// The product is formed in floating point and converted once, so a base of 15 at multiplier 1.1 is
// 16.5 before saturate_to_int makes it an integer.
std::int64_t scaled(const json& data, const char* key, double def, double multiplier) {
    return saturate_to_int(get_real(data, key, def) * multiplier);
}

} // namespace

void MonsterFactory::load_monsters() { load_monsters(read_content_file(_storage, MONSTERS_FILE)); }

MonsterTables build_monster_tables(const json& file_object) {
    MonsterTables t;
    for (const auto& entry : get_list(file_object, "monsters")) {
        // Only records can be monsters; anything else in the list is dropped.
        if (!entry.is_object()) continue;
        t.list.push_back(entry);
        const std::string id = get_text(entry, "id");
        const std::string name = get_text(entry, "name");
        // Two records sharing an id both stay in the list, while the index keeps the later one. A
        // record without an id or name is still listed but cannot be found by that key.
        if (!id.empty()) t.by_id[id] = entry;
        if (!name.empty()) t.by_name[name] = entry;
    }
    return t;
}

void MonsterFactory::load_monsters(const ContentFile& file) { load_monsters(file, nullptr); }

void MonsterFactory::load_monsters(const ContentFile& file, MonsterTables* built) {
    switch (file.status) {
    case ContentFile::Status::Ok:
        break;
    case ContentFile::Status::Missing:
    case ContentFile::Status::Unreadable:
        // Returning before the tables are assigned keeps the monsters of an earlier load in place
        // when the file cannot be read or parsed.
        _log.warning(strf("警告：无法打开怪物数据文件 %s", _storage.content_path(MONSTERS_FILE).c_str()));
        return;
    case ContentFile::Status::Malformed:
        _log.error(strf("错误：解析怪物数据文件失败 - %s", file.error.message.c_str()));
        return;
    }
    // Tables handed in through built are moved out, so the caller must not rely on their contents
    // afterwards.
    MonsterTables t = built ? std::move(*built) : build_monster_tables(file.object);
    monsters_data = std::move(t.list);
    monsters_by_id = std::move(t.by_id);
    monsters_by_name = std::move(t.by_name);
    _log.info(strf("成功加载 %d 个怪物", static_cast<int>(monsters_data.size())));
}

std::optional<Monster> MonsterFactory::create_monster(const std::string& monster_id,
                                                      const std::string& monster_name,
                                                      std::int64_t target_level) {
    const json* entry = nullptr;
    // An unknown id ends in the warning below even when a valid name was given too; there is no
    // second try by name.
    if (!monster_id.empty()) {
        if (auto it = monsters_by_id.find(monster_id); it != monsters_by_id.end()) entry = &*it;
    } else if (!monster_name.empty()) {
        if (auto it = monsters_by_name.find(monster_name); it != monsters_by_name.end()) entry = &*it;
    }
    if (!entry) {
        _log.warning(strf("警告：找不到怪物数据 (id=%s, name=%s)", monster_id.c_str(), monster_name.c_str()));
        return std::nullopt;
    }
    if (target_level > 0 && entry->contains("level_scaling"))
        return Monster(apply_level_scaling(*entry, target_level));
    return Monster(*entry);
}

// Scaling that is disabled, or of a type other than "tiered" (a missing type reads as "linear"),
// returns the record untouched, so the target level is ignored as well.
json MonsterFactory::apply_level_scaling(const json& monster_data, std::int64_t target_level) const {
    const json& scaling = get_object(monster_data, "level_scaling");
    if (scaling.empty() || !get_bool(scaling, "enabled", false)) return monster_data;
    if (get_text(scaling, "type", "linear") != "tiered") return monster_data;

    const std::int64_t base_level = get_int(scaling, "base_level", 1);
    const double start = get_real(scaling, "start_multiplier", 1.0);
    const std::vector<Tier> tiers = read_tiers(scaling);

    std::int64_t level = target_level;
    double multiplier = start;
    bool found = false;
    for (const Tier& tier : tiers) {
        if (tier.band_low() <= target_level && target_level <= tier.band_high()) {
            // With base level 1, start 1.0, factor 0.01 and cap 1.5, level 11 gives 1.0 + 10 *
            // 0.01 = 1.1, while level 101 would reach 2.0 and is held at 1.5. A level under the
            // base level gives less than the start multiplier when the factor is positive.
            multiplier =
                std::min(start + static_cast<double>(target_level - base_level) * tier.factor, tier.cap);
            found = true;
            break;
        }
    }
    if (!found && !tiers.empty()) {
        // Below the lowest band the level itself is raised: if the first tier starts at 10, a
        // request for 4 yields a level 10 monster at the start multiplier.
        if (target_level < tiers.front().band_low()) {
            level = tiers.front().band_low();
            multiplier = start;
        } else {
            // Otherwise the level lies above the bands or in a gap between them. It is kept as
            // asked, with the largest of the start multiplier and the tier caps.
            multiplier = start;
            for (const Tier& tier : tiers)
                multiplier = std::max(multiplier, tier.cap);
        }
    }
    // Enabled scaling without any tier: the start multiplier at the level asked for.

    json out = Monster(monster_data).to_dict();
    // These writes come after to_dict so that they replace the unscaled values. The stats are
    // computed from the source record, not from out.
    out["level"] = level;
    out["hp"] = scaled(monster_data, "hp", 100.0, multiplier);
    out["attack"] = scaled(monster_data, "attack", 10.0, multiplier);
    out["defense"] = scaled(monster_data, "defense", 5.0, multiplier);
    out["shield"] = scaled(monster_data, "shield", 0.0, multiplier);
    return out;
}

json MonsterFactory::get_monster_ids() const {
    json out = json::array();
    for (auto it = monsters_by_id.begin(); it != monsters_by_id.end(); ++it)
        out.push_back(it.key());
    return out;
}

json MonsterFactory::get_monster_names() const {
    json out = json::array();
    for (auto it = monsters_by_name.begin(); it != monsters_by_name.end(); ++it)
        out.push_back(it.key());
    return out;
}

json MonsterFactory::get_monsters_by_type(const std::string& m_type) const {
    json out = json::array();
    for (const auto& entry : monsters_data) {
        // The contains test must come first, because indexing a const json object with a missing
        // key is undefined.
        if (entry.contains("type") && get_text(entry, "type") == m_type && entry["type"].is_string()) {
            out.push_back(entry);
        }
    }
    return out;
}

} // namespace sy
