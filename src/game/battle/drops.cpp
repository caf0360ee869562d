/*
 * Turns a beaten monster's drop text into rewards and keeps the list that the popups show.
 * _process_drop_rewards empties that list, rolls the currencies in table order and then the items;
 * the helpers credit the player and append what was really gained to the same list in s_.outcome.
 * Rolls share one random source, so changing the order of the steps changes the results for a
 * given seed. Confirming the popup moves the screen on to the victory popup.
 */
#include <cmath>

#include "game/battle/battle_engine.h"
#include "game/battle/drop_string.h"
#include "game/core/currency.h"
#include "game/gear/inventory.h"
#include "platform/log.h"

// Drop strings and the rewards of a win; the drop list and "nothing dropped" popups.
namespace sy {

namespace {

std::string drop_list_text(const json& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? ", " : "") + to_text(items[i]);
    return out + "]";
}
} // namespace

void BattleEngine::_process_drop_rewards() {
    json& dropped = s_.outcome._drop_reward_items;
    // Cleared before the early returns, so a fight without a monster or without drops does not
    // show the rewards of an earlier one.
    dropped = json::array();
    if (!s_._monster) return;
    const std::string text = get_text(s_._monster_data, "drop");
    _svc.log.info(strf("处理掉落奖励 - 怪物: %s, 掉落信息: %s", s_._monster->name.c_str(), text.c_str()));
    if (is_no_drop_text(text)) return;

    for (const DropCurrency& c : DROP_CURRENCIES)
        _process_currency_drop(text, c.name, c.key);
    _process_item_drops(text);
    _svc.log.info(strf("掉落奖励处理完成 - 掉落物品: %s", drop_list_text(dropped).c_str()));
}

void BattleEngine::_process_currency_drop(const std::string& drop_info, const std::string& currency_name,
                                          const std::string& data_key) {
    const auto terms = find_currency_drop(drop_info, currency_name);
    if (!terms) return;
    // A range costs two draws: the first picks the chance, say 15 out of 10 to 20, and the second
    // is tested against 0.15. A single chance needs only the second.
    const double chance =
        (terms->ranged ? rng().randf_range(terms->chance_lo, terms->chance_hi) : terms->chance_lo) / 100.0;
    if (!(rng().randf() < chance)) return;
    // A bonus below 0 from a bad encounter record takes nothing away.
    const double bonus = std::max(0.0, get_real(s_._battle_monster, "exp_bonus", 1.0));
    // The bonus scales every currency, not just experience, and fractions are cut: 25 at a bonus
    // of 1.5 gives 37. The product can exceed the integer range because the amount may already be
    // the largest integer, hence the saturation.
    const std::int64_t amount = saturate_to_int(std::trunc(static_cast<double>(terms->amount) * bonus));
    if (data_key.empty())
        _svc.hero.add_experience(amount);
    else
        add_to_balance(player(), data_key, amount);
    s_.outcome._drop_reward_items.push_back(currency_name + std::to_string(amount));
    _svc.log.info(strf("掉落%s%lld", currency_name.c_str(), ll(amount)));
}

void BattleEngine::_process_item_drops(const std::string& drop_info) {
    for (const ItemDropTerms& item : find_item_drops(drop_info)) {
        _svc.log.info(strf("处理物品掉落 - 名称: '%s', 数量: %lld, 概率: %.0f%%", item.name.c_str(),
                           ll(item.count), item.percent));
        // The roll comes before the count check, so an item with count 0 still uses up a draw.
        if (!(rng().randf() < item.percent / 100.0)) continue;
        // A count of 0 makes no stack and so is no drop.
        if (item.count <= 0) continue;
        _add_item_to_inventory(item.name, item.count);
        s_.outcome._drop_reward_items.push_back(item.name + std::to_string(item.count));
        _svc.log.info(strf("掉落%s%lld", item.name.c_str(), ll(item.count)));
    }
}

void BattleEngine::_add_item_to_inventory(const std::string& item_name, std::int64_t quantity) {
    Inventory(player()).add(item_name, quantity);
    _svc.log.info(strf("添加物品到背包 - %s x%lld", item_name.c_str(), ll(quantity)));
}

void BattleEngine::_on_drop_reward_confirm() {
    // Both drop popups are closed, whichever was open, and the flags are set before _setup_ui
    // runs.
    s_.popups._show_drop_reward_popup = false;
    s_.popups._show_no_drop_popup = false;
    s_.popups._show_victory_popup = true;
    _setup_ui();
}

} // namespace sy
