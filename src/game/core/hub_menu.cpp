/*
 * Lays out the hub menu and turns a pressed button's label into its action. The label text is the
 * only link between the two functions, so a label changed in the rows must change in the routes
 * too.
 */
#include "game/core/hub_menu.h"

namespace sy {

namespace {

struct RouteRow {
    const char* label;
    const char* screen;
};

// Also holds labels that hub_menu_rows does not list, such as HUB_MAIL_LABEL and
// HUB_SETTINGS_LABEL.
constexpr RouteRow SCREEN_ROUTES[] = {
    {"侠客档案", "hero_archive"},
    {"装备", "equipment"},
    {"安全屋", "safe_house"},
    {"背包", "inventory"},
    {"职业潜能", "profession_potential"},
    {"体术", "body_technique"},
    {"止水心境", "still_water_mind"},
    {"图鉴", "illustrated_guide"},
    {"剧情", "story_page"},
    {"地图", "map"},
    {"兑换码", "redeem_code"},
    {HUB_IDLE_LABEL, "idle_rewards"},
    {HUB_RELIC_LABEL, "gacha_shop"},
    {HUB_MAIL_LABEL, "mailbox"},
    {HUB_SETTINGS_LABEL, "settings"},
    {HUB_NOTICE_LABEL, "announcement"},
};

} // namespace

std::vector<std::vector<std::string>> hub_menu_rows(std::string_view profession) {
    std::vector<std::vector<std::string>> rows = {
        {"侠客档案"},
        {"装备", "安全屋", "背包"},
        {"职业潜能", "体术", "止水心境"},
        {"图鉴", "剧情", "地图"},
        {"兑换码", HUB_IDLE_LABEL},
    };
    if (profession == HUB_TALISMAN_PROFESSION) rows.push_back({HUB_TALISMAN_LABEL});
    return rows;
}

HubRoute hub_route(std::string_view label) {
    for (const auto& r : SCREEN_ROUTES) {
        if (label == r.label) return {HubRoute::Kind::OpenScreen, r.screen};
    }
    // These two labels have no screen, so the screen name stays empty.
    if (label == HUB_NETWORK_LABEL) return {HubRoute::Kind::ShowUnavailable, ""};
    if (label == HUB_TALISMAN_LABEL) return {HubRoute::Kind::LogOnly, ""};
    // The default HubRoute has Kind::None, the answer for an unknown label.
    return {};
}

} // namespace sy
