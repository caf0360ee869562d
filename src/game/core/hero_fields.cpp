#include "game/core/hero_fields.h"

#include <algorithm>
#include <array>

#include "game/core/game_manager.h"
#include "platform/log.h"

namespace sy {

namespace {

enum class Kind { Text, Number, List, Object };

struct Field {
    const char* key;
    Kind kind;
};

// The hero's own fields that screens and rules read on every visit.
constexpr std::array<Field, 24> HERO_FIELDS{{
    {"nickname", Kind::Text},
    {"profession", Kind::Text},
    {"profession_id", Kind::Text},
    {"camp", Kind::Text},
    {"current_title", Kind::Text},
    {"uid", Kind::Text},
    {"level", Kind::Number},
    {"experience", Kind::Number},
    {"stored_experience", Kind::Number},
    {"silver", Kind::Number},
    {"fame", Kind::Number},
    {"fight_qi", Kind::Number},
    {"soul_copper", Kind::Number},
    {"rift_particles", Kind::Number},
    {"hp", Kind::Number},
    {"max_hp", Kind::Number},
    {"last_exit_time", Kind::Number},
    {"titles", Kind::List},
    {"unlocked_titles", Kind::List},
    {"inventory", Kind::List},
    {"mailbox", Kind::List},
    {"equipment", Kind::Object},
    {"settings_data", Kind::Object},
    {"pending_idle_rewards", Kind::Object},
}};

bool has_kind(const json& v, Kind kind) {
    switch (kind) {
    case Kind::Text:
        return v.is_string();
    case Kind::Number:
        return v.is_number();
    case Kind::List:
        return v.is_array();
    case Kind::Object:
        return v.is_object();
    }
    return false;
}

const char* kind_name(Kind kind) {
    switch (kind) {
    case Kind::Text:
        return "文本";
    case Kind::Number:
        return "数字";
    case Kind::List:
        return "列表";
    case Kind::Object:
        return "对象";
    }
    return "";
}

} // namespace

void check_loaded_hero_fields(PlayerRecord& player_data, Log& log) {
    if (!player_data.is_object()) return;
    for (const Field& f : HERO_FIELDS) {
        const auto it = player_data.view().find(f.key);
        if (it == player_data.view().end() || has_kind(*it, f.kind)) continue;
        log.warning(strf("存档字段类型错误，按默认值读取: player_data.%s 应为%s，实为 %s", f.key,
                         kind_name(f.kind), it->type_name()));
    }
    const auto level = player_data.view().find("level");
    if (level != player_data.view().end() && level->is_number()) {
        const std::int64_t was = to_int(*level);
        const std::int64_t now = std::clamp<std::int64_t>(was, 1, GameManager::MAX_LEVEL);
        if (was != now || !level->is_number_integer()) {
            if (was != now)
                log.warning(strf("存档字段超出范围，已修正: player_data.level %lld → %lld",
                                 static_cast<long long>(was), static_cast<long long>(now)));
            player_data.set("level", now);
        }
    }
}

} // namespace sy
