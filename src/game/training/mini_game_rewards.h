#pragma once
#include <cstdint>
#include <string>

#include "game/core/player_record.h"
#include "platform/json.h"

namespace sy {

class GameManager;

// Settling a finished mini-game. A game is a stroll game while stroll_mini_game is
// non-empty, else a practice game counted against the day's limit.

inline constexpr std::int64_t PRACTICE_WIN_FIGHT_QI = 10;

bool stroll_game_pending(const json& player);

struct PracticeSettlement {
    std::int64_t reward_amount = 0; // 斗气 added to combat_pending_rewards
    std::string title;              // "游戏通关！" or "游戏结束"
    std::string line;
};
// Counts the game while the count is below the day's limit (won or lost), adds the win's
// 斗气 to combat_pending_rewards and clears current_mini_game. limit_at_opening is the
// limit the screen showed, which picks the popup's line for a game without reward.
PracticeSettlement settle_practice_game(GameManager& gm, bool won, std::int64_t limit_at_opening);

// What a stroll settlement reads of the finished game.
struct StrollGameResult {
    bool won = false;
    int guesses_used = 0;  // guess the number, the hit included
    int right_answers = 0; // memory
    int score = 0;         // rhythm
    int rhythm_total = 20;
};
// Pays a won game through add_currency by the event's rewards_config (defaults for missing
// keys), writes the payments to stroll_pending_rewards ([] for a loss) and clears
// stroll_mini_game. Returns the list written.
json settle_stroll_game(GameManager& gm, const StrollGameResult& result);
// Leaving the mini-games screen without a game: no practice game is handed over any more.
void leave_practice_games(PlayerRecord& player);
// Hands a stroll's mini-game to the mini-games screen in stroll_mini_game.
void hand_over_stroll_game(PlayerRecord& player, const std::string& game_id, const json& rewards_config);
// The payments of a stroll game that wait for the stroll screen (stroll_pending_rewards),
// taken: the list is left empty when it held any.
json take_stroll_pending_rewards(PlayerRecord& player);
// A stroll game quit before its end: settled as lost.
void quit_stroll_game(PlayerRecord& player);

// "领取收益": adds combat_pending_rewards to fight_qi directly; the amount claimed, 0 when
// nothing was pending (then nothing changes).
std::int64_t claim_practice_rewards(PlayerRecord& player);

} // namespace sy
