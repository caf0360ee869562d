#pragma once
#include <string>
#include <string_view>

namespace sy {

// A screen named N lives at "scenes/N"; the mini-games screen alone sits at the content root.
inline constexpr const char* MINI_GAMES_SCENE_PATH = "mini_games";

std::string scene_path_for(std::string_view scene_name);
// The page name of a path: its file name without folder and ending.
std::string scene_name_of(std::string_view scene_path);

} // namespace sy
