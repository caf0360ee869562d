/*
 * Picks a first weapon and garment by profession and writes them into the player's record.
 * check_starter_equipment is the gate: it tests the record's flag, then the completed chapters,
 * and only then calls give_starter_equipment, which gets the names from starter_equipment_for and
 * fills in gear, durability and codex marks. The flag is tested in the gate alone, so a direct
 * call of give_starter_equipment goes through whatever the flag says.
 */
#include "game/gear/starter_equipment.h"

#include "game/core/game_manager.h"
#include "game/core/save_manager.h"
#include "game/gear/gear_records.h"
#include "platform/log.h"

namespace sy {

const std::array<StarterEquipmentRow, 4> STARTER_EQUIPMENT = {{
    {"锦衣卫", "绣春刀", "飞鱼锦绣袍"},
    {"武士", "打刀", "剑豪阵羽织"},
    {"特辖军", "黑铁战斧", "铁血禁卫铠"},
    {"符咒术士", "桃木剑", "阴阳星宿袍"},
}};

namespace {

constexpr const char* WEAPON_SLOT = MAIN_WEAPON;
constexpr const char* CLOTHING_SLOT = CLOTHING;
constexpr const char* FIRST_CHAPTER = "chapter_01";

bool lists_text(const json& list, const std::string& value) {
    for (const json& v : list) {
        if (v.is_string() && v.get_ref<const std::string&>() == value) return true;
    }
    return false;
}

} // namespace

StarterKit starter_equipment_for(const json& player) {
    // Only a missing key counts as 锦衣卫; an empty or unknown profession gets 未知.
    const std::string profession = has_key(player, "profession") ? get_text(player, "profession") : "锦衣卫";
    for (const auto& row : STARTER_EQUIPMENT) {
        if (profession == row.profession) return {row.weapon, row.clothing};
    }
    return {STARTER_EQUIPMENT_UNKNOWN, STARTER_EQUIPMENT_UNKNOWN};
}

StarterKit give_starter_equipment(GameManager& gm, Log& log) {
    // A record that is not an object is replaced by an empty one; with no profession key in it,
    // the kit becomes 绣春刀 and 飞鱼锦绣袍.
    if (!gm.get_player_data().is_object()) gm.get_player_data() = json::object();
    const StarterKit kit = starter_equipment_for(gm.get_player_data());

    {
        GearRecords gear(gm.get_player_data());
        gear.ensure_worn_list(WEAPON_SLOT);
        gear.ensure_worn_list(CLOTHING_SLOT);
        // Owned, not worn: the player puts it on from the equipment screen.
        gear.add_owned(WEAPON_SLOT, kit.weapon);
        gear.add_owned(CLOTHING_SLOT, kit.clothing);
        gear.set_durability(kit.weapon, STARTER_WEAPON_DURABILITY);
        gear.set_durability(kit.clothing, STARTER_CLOTHING_DURABILITY);
    }

    gm.set_encyclopedia_got(WEAPON_SLOT, kit.weapon);
    gm.set_encyclopedia_got(CLOTHING_SLOT, kit.clothing);
    log.info(strf("初始装备已发放: 主武器=%s, 服饰=%s", kit.weapon.c_str(), kit.clothing.c_str()));
    return kit;
}

StarterCheck check_starter_equipment(GameManager& gm, const json& completed_chapters, SaveManager& saves,
                                     Log& log) {
    StarterCheck result;
    PlayerRecord& player = gm.get_player_data();
    if (get_bool(player, "starter_equipment_shown")) {
        log.info("已显示过初始装备弹窗，跳过");
        result.outcome = StarterOutcome::AlreadyGiven;
        // Here and in the unfinished-chapter case the kit stays empty and saved stays false
        // without a save being tried, so read outcome before saved.
        return result;
    }
    if (!lists_text(completed_chapters, FIRST_CHAPTER)) {
        result.outcome = StarterOutcome::FirstChapterUnfinished;
        return result;
    }
    result.kit = give_starter_equipment(gm, log);
    result.outcome = StarterOutcome::Given;
    PlayerRecord& rec = gm.get_player_data();
    // Set before save_game so that the slot is written with gear and flag together; a slot holding
    // the gear without the flag would be given the kit again after loading.
    rec.set("starter_equipment_shown", true);
    // A failed save keeps the grant and the flag in the record; the auto-save writes them.
    result.saved = saves.save_game(gm.current_slot(), rec);
    return result;
}

} // namespace sy
