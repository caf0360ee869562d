/*
 * Works out and pays the one-time level rewards, and cleans, checks and charges for a new
 * nickname. Claims and display states both go through is_level_reward_claimed, so the
 * claimed_level_rewards list in the player record alone decides what counts as taken. A claim
 * moves from checks to the list, then the currencies, then a save; a rename moves from clipping
 * and trimming through the word checks to the payment, and makes no save call itself.
 */
#include "game/training/safe_house.h"

#include "game/core/currency.h"
#include "game/core/game_manager.h"
#include "game/core/save_manager.h"
#include "game/core/sensitive_word_manager.h"
#include "platform/log.h"
#include "platform/text.h"

namespace sy {

namespace {

bool is_blank_or_control(char32_t c) {
    // The ranges take in the ASCII controls and space, DEL to the no-break space, the ideographic
    // space, the line and paragraph separators, the fixed-width spaces up to the zero-width space,
    // and the byte order mark.
    return c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0x3000 || c == 0x2028 || c == 0x2029 ||
           (c >= 0x2000 && c <= 0x200B) || c == 0xFEFF;
}

} // namespace

LevelReward level_reward(std::int64_t level) { return {level * 100, level * 5, level * 5}; }

std::vector<std::int64_t> rewards_page_levels(int page) {
    std::vector<std::int64_t> levels;
    if (page < 1 || page > TOTAL_REWARDS_PAGES) return levels;
    // Page 2 starts at (2 - 1) * 5 + 2 = 7 and lists 7 to 11; the loop's second test cuts the last
    // page short at the level cap.
    const std::int64_t first = static_cast<std::int64_t>(page - 1) * REWARDS_PER_PAGE + FIRST_REWARD_LEVEL;
    for (std::int64_t l = first; l < first + REWARDS_PER_PAGE && l <= GameManager::MAX_LEVEL; ++l)
        levels.push_back(l);
    return levels;
}

bool is_level_reward_claimed(const json& player, std::int64_t level) {
    for (const json& v : get_list(player, "claimed_level_rewards")) {
        // Entries that are not numbers are passed over, so a stray value in the list neither
        // matches nor stops the search.
        if (v.is_number() && to_int(v) == level) return true;
    }
    return false;
}

LevelRewardState level_reward_state(const json& player, std::int64_t level) {
    // Claimed is tested before the level, so a reward already taken stays Claimed even if the
    // record's level is below it.
    if (is_level_reward_claimed(player, level)) return LevelRewardState::Claimed;
    if (get_int(player, "level", 1) < level) return LevelRewardState::Locked;
    return LevelRewardState::Claimable;
}

LevelRewardClaim claim_level_reward(GameManager& gm, SaveManager& saves, Log& log, std::int64_t level) {
    LevelRewardClaim out;
    PlayerRecord& rec = gm.get_player_data();
    if (!rec.is_object() || level < FIRST_REWARD_LEVEL || level > GameManager::MAX_LEVEL) return out;
    if (is_level_reward_claimed(rec, level)) {
        log.info(strf("等级 %lld 已领取过", ll(level)));
        return out;
    }
    if (get_int(rec, "level", 1) < level) return out;

    // Recorded before it is paid, as every one-time reward is.
    if (!rec.contains("claimed_level_rewards") || !rec["claimed_level_rewards"].is_array())
        rec.set("claimed_level_rewards", json::array());
    // From here on a second call for this level stops at the claimed check, so it cannot pay
    // twice.
    rec.edit("claimed_level_rewards", [level](json& claimed) { claimed.push_back(level); });
    out.reward = level_reward(level);
    gm.add_currency(currency::SILVER, out.reward.silver);
    gm.add_currency(currency::FIGHT_QI, out.reward.fight_qi);
    gm.add_currency(currency::FAME, out.reward.fame);
    out.claimed = true;

    const std::int64_t slot = gm.current_slot();
    // A failed save does not undo the claim: the result then has claimed true and saved false, and
    // the payment stays in the record in memory.
    out.saved = saves.save_game(slot, gm.get_player_data());
    log.info(strf("保存结果: %s, 存档槽位: %lld", out.saved ? "成功" : "失败", ll(slot)));
    log.info(strf("获得奖励: %lld银两、%lld斗气、%lld名望", ll(out.reward.silver), ll(out.reward.fight_qi),
                  ll(out.reward.fame)));
    return out;
}

std::string clip_nickname(std::string_view typed) { return utf8_left(typed, RENAME_MAX_LENGTH); }

std::string trim_nickname(std::string_view typed) {
    // Works on code points, so a blank of several UTF-8 bytes is compared whole and never cut in
    // half. A name of blanks alone ends with b == e and gives "".
    const std::u32string s = to_u32(typed);
    std::size_t b = 0, e = s.size();
    while (b < e && is_blank_or_control(s[b]))
        ++b;
    while (e > b && is_blank_or_control(s[e - 1]))
        --e;
    return to_utf8(std::u32string_view(s).substr(b, e - b));
}

bool can_afford_rename(const json& player) {
    return currency_balance(player, currency::SILVER) >= RENAME_COST;
}

RenameResult rename_hero(GameManager& gm, const SensitiveWordManager& words, Log& log,
                         std::string_view typed) {
    // Clipping comes first, so leading blanks use up the 8 code points: two spaces and seven
    // letters leave six letters.
    const std::string name = trim_nickname(clip_nickname(typed));
    if (name.empty()) return RenameResult::Empty;
    // The rule creation applies, so a rename never gives a nickname creation would refuse.
    if (!is_fit_for_a_name(name)) return RenameResult::Refused;
    if (words.contains_sensitive_word(name)) return RenameResult::Refused;
    // The payment is the last check, so a refused name costs nothing.
    if (!gm.spend_currency(currency::SILVER, RENAME_COST)) return RenameResult::TooPoor;
    gm.get_player_data().set("nickname", name);
    log.info(strf("改名成功: %s，花费100银两", name.c_str()));
    return RenameResult::Renamed;
}

void ensure_claimed_level_rewards(PlayerRecord& player) {
    if (player.is_object() &&
        (!player.contains("claimed_level_rewards") || !player["claimed_level_rewards"].is_array()))
        player.set("claimed_level_rewards", json::array());
}

} // namespace sy
