/*
 * Builds a screen's path from its name and cuts a path back to the bare name.
 */
#include "game/core/scene_paths.h"

namespace sy {

std::string scene_path_for(std::string_view scene_name) { return "scenes/" + std::string(scene_name); }

std::string scene_name_of(std::string_view scene_path) {
    std::string_view s = scene_path;
    if (const auto slash = s.find_last_of('/'); slash != std::string_view::npos) s = s.substr(slash + 1);
    // Only the last ending goes, "a.b.c" to "a.b"; a leading dot starts none.
    if (const auto dot = s.find_last_of('.'); dot != std::string_view::npos && dot > 0) s = s.substr(0, dot);
    return std::string(s);
}

} // namespace sy
