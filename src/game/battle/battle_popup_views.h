#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.h"

namespace sy {

class BattleEngine;

// What the popups drawn over the running fight show: the two attribute popups
// (attribute_popups.cpp) and the equipment and relic details (detail_popups.cpp). Each is
// read once when the popup opens; an open popup is not refreshed.

struct AttributeRowView {
    std::string text;    // "攻击力：120"
    bool marked = false; // changed by the running fight (drawn red)
};

// Twelve rows, filled row by row into two columns.
std::vector<AttributeRowView> player_attribute_rows(const BattleEngine& engine);

struct MonsterAttributeView {
    std::vector<std::string> rows;        // nine "%s：%s" rows, two columns
    bool has_monster = false;             // the skill and mechanism blocks follow
    std::vector<std::string> skill_lines; // already broken at 28 characters
    std::vector<std::string> mechanism_lines;
};
MonsterAttributeView monster_attribute_view(const BattleEngine& engine);

// Breaks a text into lines of max_chars characters (code points); "" gives no line.
std::vector<std::string> _manual_line_break(std::string_view text, std::size_t max_chars);

enum class DetailRowKind { Name, Plain, Good, Bad, Heading, Text };
struct DetailRowView {
    DetailRowKind kind = DetailRowKind::Plain;
    std::string text;
};

// The record of an item of a slot type ("主武器", "副武器", "护盾", "服饰"), or {}.
json _get_equipment_data_by_name(const json& equipment_data, const std::string& slot_type,
                                 const std::string& item_name);
// The rows of the equipment detail popup, top to bottom.
std::vector<DetailRowView> equipment_detail_rows(const BattleEngine& engine, const std::string& slot_type,
                                                 const std::string& item_name);

struct RelicDetailView {
    bool found = false;
    bool five_star = false;
    std::string name;
    std::string rarity_text;     // "【五星】" / "【四星】"
    std::string profession_line; // "专属职业: 通用"
    std::string level_line;      // "等级: 2"
    std::string description;     // broken every 22 characters
    bool has_mechanic = false;
    std::string mechanic_text; // up to four lines, each ended by a line break
};
RelicDetailView relic_detail_view(const BattleEngine& engine, const std::string& relic_id);

} // namespace sy
