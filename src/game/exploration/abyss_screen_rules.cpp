/*
 * Computes what the floor screen shows and stores what the player does there, with no state
 * besides the record passed in. The buttons, reward rows and current floor are rebuilt from the
 * lists in "abyss_progress" on each call, so an edit shows the next time they are asked for.
 * abyss_page_floors picks the floors for both list builders, and the amounts come from
 * AbyssSystem::get_floor_reward, so text and payment agree. Winning a floor is not recorded here:
 * claim_floor_reward depends on the completed_floors that AbyssSystem::complete_floor fills.
 */
#include "game/exploration/abyss_screen_rules.h"

#include <algorithm>

#include "game/ambience/audio_manager.h"
#include "game/ambience/settings_record.h"
#include "game/battle/battle_handoff.h"
#include "game/collection/reward_bundle.h"
#include "game/core/currency.h"
#include "game/exploration/abyss_system.h"
#include "platform/log.h"

namespace sy {

namespace {

constexpr const char* PROGRESS = "abyss_progress";
constexpr const char* PAGE_MODE = "abyss_page_mode";
constexpr const char* LEVEL_PAGE = "abyss_level_page";
constexpr const char* REWARDS_PAGE = "abyss_rewards_page";

const json& progress_of(const json& player) { return get_object(player, PROGRESS); }

bool list_has(const json& list, std::int64_t n) {
    return std::any_of(list.begin(), list.end(),
                       [n](const json& v) { return v.is_number() && to_int(v) == n; });
}

bool floor_in(const json& player, const char* list, std::int64_t n) {
    return list_has(get_list(progress_of(player), list), n);
}

} // namespace

AbyssVisit open_abyss_visit(PlayerRecord& player) {
    AbyssVisit v;
    if (!player.is_object()) return v;
    if (!player.contains(PROGRESS)) player.set(PROGRESS, default_abyss_progress());
    if (player.contains(PAGE_MODE)) {
        // The request is erased whatever it says, so it acts on one opening only; a value other
        // than "rewards" leaves the selection page.
        if (get_text(player, PAGE_MODE) == "rewards") v.mode = AbyssPageMode::Rewards;
        player.erase(PAGE_MODE);
    }
    // The stored numbers are taken as they are. One outside 1..20 lists no floors until
    // step_abyss_page brings it back into range.
    v.level_page = get_int(player, LEVEL_PAGE, 1);
    v.rewards_page = get_int(player, REWARDS_PAGE, 1);
    return v;
}

void request_abyss_rewards_page(PlayerRecord& player) {
    if (player.is_object()) player.set(PAGE_MODE, "rewards");
}

void start_floor_music(PlayerRecord& player, AudioManager& audio, Log& log) {
    const FloorBattleMusic music = load_floor_battle_music(player);
    if (!music.enabled) return;
    audio.play_bgm(FLOOR_BATTLE_TRACK.file, music.volume);
    log.info(strf("层级页面播放BGM: %s, 音量: %.0f%%", FLOOR_BATTLE_TRACK.name, music.volume * 100.0));
}

void stop_floor_music(AudioManager& audio, Log& log) {
    audio.stop_bgm();
    log.info("层级页面停止BGM");
}

std::int64_t step_abyss_page(PlayerRecord& player, AbyssPageMode mode, std::int64_t page,
                             std::int64_t delta) {
    // The sum saturates before it is clamped, so a huge remembered page cannot overflow: 20 + 1 is
    // held at 20, and 500 - 1 also lands on 20.
    const std::int64_t moved = std::clamp(saturating_add(page, delta), std::int64_t{1}, ABYSS_PAGE_COUNT);
    if (player.is_object()) player.set(mode == AbyssPageMode::Rewards ? REWARDS_PAGE : LEVEL_PAGE, moved);
    return moved;
}

std::int64_t current_abyss_floor(const json& player) {
    // Counts the entries without looking at their numbers: three wins give floor 4. With all 200
    // floors won it gives 201, which no page lists, so no button is marked current.
    return static_cast<std::int64_t>(get_list(progress_of(player), "completed_floors").size()) + 1;
}

std::vector<std::int64_t> abyss_page_floors(std::int64_t page) {
    std::vector<std::int64_t> floors;
    // A remembered page far outside 1..20 shows no rows (and cannot overflow the sum).
    if (page < 1 || page > ABYSS_PAGE_COUNT) return floors;
    // Page 3 starts at (3 - 1) * 10 + 1 = 21 and runs to 30.
    const std::int64_t first = (page - 1) * ABYSS_FLOORS_PER_PAGE + 1;
    for (std::int64_t n = first; n < first + ABYSS_FLOORS_PER_PAGE && n <= ABYSS_MAX_FLOOR; ++n)
        floors.push_back(n);
    return floors;
}

std::vector<FloorButton> level_page_buttons(const json& player, std::int64_t page) {
    const std::int64_t current = current_abyss_floor(player);
    std::vector<FloorButton> out;
    for (std::int64_t n : abyss_page_floors(page)) {
        FloorButton b{n, strf("第%lld层", ll(n)), FloorButtonState::Locked};
        // Completed is tested first because the current floor is only a count: with floors 1 and 3
        // won it is 3, and that button must still read as completed.
        if (floor_in(player, "completed_floors", n)) {
            b.state = FloorButtonState::Completed;
            b.label += " [已通关]";
        } else if (n == current) {
            b.state = FloorButtonState::Current;
        } else {
            b.label += " [未解锁]";
        }
        out.push_back(std::move(b));
    }
    return out;
}

std::vector<FloorRewardRow> rewards_page_rows(const json& player, std::int64_t page) {
    std::vector<FloorRewardRow> out;
    for (std::int64_t n : abyss_page_floors(page)) {
        const json r = AbyssSystem::get_floor_reward(n);
        FloorRewardRow row;
        row.floor = n;
        row.title = strf("第%lld层奖励", ll(n));
        row.reward = strf("银两:%lld", ll(get_int(r, currency::SILVER)));
        // get_floor_reward sets fame and fight_qi together, so testing one key is enough for both.
        if (r.contains(currency::FAME))
            row.reward += strf(" 名望:%lld 斗气:%lld", ll(get_int(r, currency::FAME)),
                               ll(get_int(r, currency::FIGHT_QI)));
        // A paid floor stays in completed_floors too, so the claim has to be tested first or its
        // row would offer the reward again.
        if (floor_in(player, "claimed_rewards", n)) {
            row.state = FloorRewardState::Claimed;
            row.button = "已领取";
        } else if (floor_in(player, "completed_floors", n)) {
            row.state = FloorRewardState::Claimable;
            row.button = "领取";
        } else {
            row.button = "未通关";
        }
        out.push_back(std::move(row));
    }
    return out;
}

std::string abyss_purse_line(const json& player) {
    return strf("银两: %lld  |  斗气: %lld  |  名望: %lld", ll(currency_balance(player, currency::SILVER)),
                ll(currency_balance(player, currency::FIGHT_QI)),
                ll(currency_balance(player, currency::FAME)));
}

std::string floor_challenge_reward_line(std::int64_t floor) {
    const json r = AbyssSystem::get_floor_reward(floor);
    std::string line = strf("奖励: %lld银两", ll(get_int(r, currency::SILVER)));
    if (r.contains(currency::FAME))
        line +=
            strf("、%lld名望、%lld斗气", ll(get_int(r, currency::FAME)), ll(get_int(r, currency::FIGHT_QI)));
    return line;
}

void start_floor_challenge(PlayerRecord& player, std::int64_t floor) {
    if (!player.is_object()) return;
    player.edit(PROGRESS, [floor](json& progress) {
        if (!progress.is_object()) progress = default_abyss_progress();
        if (!progress["challenged_today"].is_object()) progress["challenged_today"] = json::object();
        // AbyssSystem::can_challenge_floor looks only for the floor's key, so true marks it as
        // well as the time that complete_floor stores there.
        progress["challenged_today"][std::to_string(floor)] = true;
    });
    player.set("battle_source", "floor");
    player.set("battle_floor", floor);
    write_carry_over(player, carry_over_prefix("floor"), CarryOver{});
}

bool claim_floor_reward(PlayerRecord& player, std::int64_t floor, Log& log) {
    if (!player.is_object() || !floor_in(player, "completed_floors", floor) ||
        floor_in(player, "claimed_rewards", floor))
        return false;
    // Once the floor is in claimed_rewards a second tap is refused above, and the weekly refresh
    // no longer counts it among the rewards to mail.
    player.edit(PROGRESS, [floor](json& progress) {
        json& claimed = progress["claimed_rewards"];
        if (!claimed.is_array()) claimed = json::array();
        claimed.push_back(floor);
    });
    const json reward = AbyssSystem::get_floor_reward(floor);
    for (const char* key : {currency::SILVER, currency::FAME, currency::FIGHT_QI})
        add_to_balance(player, key, get_int(reward, key));
    log.info(strf("领取第%lld层奖励: %s", ll(floor), reward_bundle_text(reward).c_str()));
    return true;
}

} // namespace sy
