#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sy {

// What a labelled hub button does.
struct HubRoute {
    enum class Kind {
        OpenScreen,      // a plain change_scene to `screen`
        ShowUnavailable, // "网络": the unavailable popup
        LogOnly,         // "我的符咒": only its log line
        None,            // a label the hub does not have
    };
    Kind kind = Kind::None;
    std::string screen;
};

inline constexpr const char* HUB_TALISMAN_PROFESSION = "符咒术士";
inline constexpr const char* HUB_TALISMAN_LABEL = "我的符咒";
inline constexpr const char* HUB_TALISMAN_LOG = "打开我的符纸页面";
inline constexpr const char* HUB_RELIC_LABEL = "遗刻残响";
inline constexpr const char* HUB_IDLE_LABEL = "离线奖励";
inline constexpr const char* HUB_MAIL_LABEL = "邮箱";
inline constexpr const char* HUB_SETTINGS_LABEL = "设置";
inline constexpr const char* HUB_NOTICE_LABEL = "公告";
inline constexpr const char* HUB_NETWORK_LABEL = "网络";

// The menu's rows of labels, top to bottom; a sixth row for 符咒术士.
std::vector<std::vector<std::string>> hub_menu_rows(std::string_view profession);

HubRoute hub_route(std::string_view label);

} // namespace sy
