#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/core/player_record.h"

namespace sy {

class AbyssRebind;
class GameManager;
class Log;
class SaveManager;
class SensitiveWordManager;

// The rules behind the character-creation screen: the profession table with its detail
// page, the camps each profession may serve, the nickname check, the picture zoom and the
// steps that turn the chosen values into a saved hero.

enum class CreationStage { NICKNAME, PROFESSION_SELECT, PROFESSION_DETAIL, FACTION };

struct ProfessionEntry {
    const char* name;                // display name, the key of the table
    const char* id;                  // stored as profession_id
    const char* select_img;          // grid picture, in the content folder
    const char* bg_img;              // detail background, in the content folder
    std::vector<std::string> detail; // the detail page, top to bottom; "" is a gap
};

// The four professions in grid order (top left, top right, bottom left, bottom right).
extern const std::array<ProfessionEntry, 4> PROFESSION_DATA;
// The entry of a display name, or null.
const ProfessionEntry* profession_entry(const std::string& name);
// The one profession that is shown but cannot be chosen yet.
inline constexpr const char* DEVELOPING_PROFESSION = "符咒术士";

struct CampRow {
    const char* profession;
    std::vector<const char*> camps;
};
// The camps open to each profession, in table order; "只求自由" stands last in each.
extern const std::array<CampRow, 4> PROFESSION_CAMP_CONFIG;
inline constexpr const char* FREE_CAMP = "只求自由";
// The camps of a profession; one missing from the table gets only "只求自由".
std::vector<std::string> camps_of(const std::string& profession);

// The nickname field on "确认".
inline constexpr std::size_t MAX_NICKNAME_LENGTH = 10;
inline constexpr const char* NICKNAME_EMPTY = "昵称不能为空";
inline constexpr const char* NICKNAME_TOO_LONG = "昵称最多10个字符";
inline constexpr const char* NICKNAME_BANNED = "当前内容不可输入！";
struct NicknameCheck {
    bool ok = false;
    std::string nickname; // trimmed, when ok
    std::string message;  // the refusal, when not ok
};
// Trims, then tests emptiness, the length in characters and the word filter, in that order.
NicknameCheck check_nickname(SensitiveWordManager& words, const std::string& typed);

// Where a grid cell lies on the 540 x 960 canvas (index in PROFESSION_DATA order).
struct CanvasRect {
    double x = 0, y = 0, w = 0, h = 0;
};
inline constexpr double GRID_CELL_W = 200, GRID_CELL_H = 250, GRID_GAP_X = 90, GRID_GAP_Y = 50;
CanvasRect grid_cell_rect(std::size_t index);
// The zoomed picture: within 500 x 700, centred, never above its natural size; a missing
// picture (size 0) counts as 540 x 675.
CanvasRect zoom_target(double natural_w, double natural_h);

// What completion writes.
struct CreationChoice {
    std::string nickname;
    std::string profession;
    std::string profession_id;
    std::string camp;
};
// The creation writes the hero's keys as each stage ends, in the record that holds only
// save_slot until completion: the nickname, then the profession with its id, then the camp.
void record_creation_nickname(PlayerRecord& player, const std::string& nickname);
void record_creation_profession(PlayerRecord& player, const std::string& profession, const std::string& id);
void record_creation_camp(PlayerRecord& player, const std::string& camp);

// new_game, the four hero keys, the abyss rebind, the save into the record's slot, the
// state "playing" and the plain change to the hub. The abyss is bound before the save,
// so the first save already carries the new hero's abyss section. True when the save
// was written (the hub opens either way).
bool complete_creation(GameManager& gm, AbyssRebind& abyss, SaveManager& saves, Log& log,
                       const CreationChoice& choice);

} // namespace sy
