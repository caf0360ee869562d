/*
 * Settles finished mini-games on the player record along two paths. A practice win only raises
 * combat_pending_rewards, and claim_practice_rewards later moves that amount into the balance. A
 * stroll win is paid at once through the game manager; the list in stroll_pending_rewards merely
 * tells what was paid, so taking it adds nothing to a balance.
 */
#include "game/training/mini_game_rewards.h"

#include <cmath>

#include "game/core/currency.h"
#include "game/core/game_manager.h"
#include "game/training/mini_games.h"
#include "platform/log.h"

namespace sy {

namespace {

// Fractions are cut towards zero, so a configured 7.9 counts as 7; a missing key gives def without
// the detour through a double.
std::int64_t config_int(const json& config, std::string_view key, std::int64_t def) {
    if (!has_key(config, key)) return def;
    return saturate_to_int(std::trunc(get_real(config, key, static_cast<double>(def))));
}

// Keeps balance and list in step: each amount handed to add_currency also gets an entry, under the
// display name and not the currency key.
void pay(GameManager& gm, json& list, const char* currency, const char* name, std::int64_t amount) {
    gm.add_currency(currency, amount);
    list.push_back({{"name", name}, {"amount", amount}});
}

} // namespace

bool stroll_game_pending(const json& player) {
    const json& s = get_object(player, "stroll_mini_game");
    return !s.empty();
}

PracticeSettlement settle_practice_game(GameManager& gm, bool won, std::int64_t limit_at_opening) {
    PlayerRecord& p = gm.get_player_data();
    std::int64_t count = get_int(p, "mini_games_played_today");
    const std::int64_t limit = gm.get_max_mini_games_per_day();
    PracticeSettlement out;
    // With 4 of 5 games played, a win is the fifth game and still pays; at 5 of 5 it neither
    // counts nor pays.
    if (count < limit) {
        p.set("mini_games_played_today", ++count);
        if (won) {
            out.reward_amount = PRACTICE_WIN_FIGHT_QI;
            p.set("combat_pending_rewards",
                  saturating_add(get_int(p, "combat_pending_rewards"), PRACTICE_WIN_FIGHT_QI));
        }
    }
    p.set("current_mini_game", "");
    if (out.reward_amount > 0) {
        out.title = "游戏通关！";
        out.line = strf("获得: %lld 斗气（待领取）", static_cast<long long>(out.reward_amount));
    } else {
        out.title = "游戏结束";
        // count already includes this game, so losing the fifth game of five shows the limit text.
        out.line = count >= limit_at_opening ? "今日游玩次数已达上限，无收益" : "未达到通关要求，无收益";
    }
    return out;
}

json settle_stroll_game(GameManager& gm, const StrollGameResult& result) {
    PlayerRecord& p = gm.get_player_data();
    // A copy, because config refers into it and must stay valid while the payments change the
    // player record.
    const json stroll = get_object(p, "stroll_mini_game");
    const std::string id = mini_game_short_id(get_text(stroll, "game_id"));
    const json& config = get_object(stroll, "rewards_config");
    json list = json::array();
    if (result.won) {
        if (id == "guess_number") {
            // The hit itself is among the guesses used, so a win on the last allowed guess pays
            // base_silver alone.
            const std::int64_t amount = config_int(config, "base_silver", 20) +
                                        config_int(config, "bonus_per_guess_remaining", 5) *
                                            (GuessNumberGame::MAX_GUESSES - result.guesses_used);
            pay(gm, list, currency::SILVER, "银两", amount);
        } else if (id == "box_pushing") {
            pay(gm, list, currency::SILVER, "银两", config_int(config, "silver", 40));
        } else if (id == "memory_card") {
            pay(gm, list, currency::FIGHT_QI, "斗气",
                config_int(config, "fight_qi_per_correct", 2) * result.right_answers);
        } else if (id == "rhythm") {
            // With the default of 80 and 20 actions, 16 right give 1600 against 1600 and earn the
            // high reward; 15 give 1500 and earn low_score_silver.
            const std::int64_t threshold = config_int(config, "threshold_percent", 80);
            // score / total * 100 >= threshold, kept in whole numbers
            if (static_cast<std::int64_t>(result.score) * 100 >= threshold * result.rhythm_total) {
                pay(gm, list, currency::SILVER, "银两", config_int(config, "high_score_silver", 30));
                pay(gm, list, currency::FAME, "名望", config_int(config, "high_score_fame", 1));
            } else {
                pay(gm, list, currency::SILVER, "银两", config_int(config, "low_score_silver", 15));
            }
        }
    }
    // A won game whose id is not recognised arrives here with an empty list, like a loss, and is
    // cleared in the same way.
    p.set("stroll_pending_rewards", list);
    p.set("stroll_mini_game", json::object());
    return list;
}

void quit_stroll_game(PlayerRecord& player) {
    player.set("stroll_pending_rewards", json::array());
    player.set("stroll_mini_game", json::object());
}

std::int64_t claim_practice_rewards(PlayerRecord& player) {
    const std::int64_t pending = get_int(player, "combat_pending_rewards");
    // A negative amount stops here too, so a claim cannot lower the balance.
    if (pending <= 0) return 0;
    add_to_balance(player, currency::FIGHT_QI, pending);
    player.set("combat_pending_rewards", 0);
    return pending;
}

void leave_practice_games(PlayerRecord& player) { player.set("current_mini_game", ""); }

void hand_over_stroll_game(PlayerRecord& player, const std::string& game_id, const json& rewards_config) {
    player.set("stroll_mini_game", {{"game_id", game_id}, {"rewards_config", rewards_config}});
}

json take_stroll_pending_rewards(PlayerRecord& player) {
    json pending = get_list(player, "stroll_pending_rewards");
    // pending is already a copy, so emptying the stored list does not affect what is returned; an
    // empty list causes no write.
    if (!pending.empty()) player.set("stroll_pending_rewards", json::array());
    return pending;
}

} // namespace sy
