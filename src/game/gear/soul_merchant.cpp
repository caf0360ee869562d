/*
 * Trades in soul copper, which is earned by handing in items and spent on soul powder, and writes
 * the detail text of a medicine. Both trades work on the player record, and each settles whether
 * the item side can go through before the balance moves. The detail text comes from the stored
 * medicine file, with the built-in rows as a fallback.
 */
#include "game/gear/soul_merchant.h"

#include "game/core/currency.h"
#include "game/gear/inventory.h"
#include "game/gear/item_tables.h"
#include "platform/log.h"
#include "platform/storage.h"

namespace sy {

const std::vector<SoulMerchant::SubmitItem>& SoulMerchant::_submit_items() {
    static const std::vector<SubmitItem> items = {
        {"canhun", "残魂", 10}, {"jinghun", "精魂", 30}, {"niaozui_mianju", "鸟嘴面具", 100}};
    return items;
}

// The rows use the same keys as the entries of the medicine file, so item_detail_lines can print
// either with the same code.
const json& SoulMerchant::_medicine_items() {
    static const json rows = json::array({
        {{"id", "soul_powder"},
         {"name", "聚魂散"},
         {"description", "一种神奇的粉末状物体，可使人魂魄增强"},
         {"price", 500},
         {"currency", "魂铜"},
         {"effect", "增加一次实战演练里的可收益的游玩次数"},
         {"use_limit", 2},
         {"limit_duration", 24}},
        {{"id", "spirit_elixir"},
         {"name", "灵气丹"},
         {"description", "恢复斗气"},
         {"price", 300},
         {"effect", "qi_restore"},
         {"value", 50}},
        {{"id", "ghost_ward"},
         {"name", "驱鬼符"},
         {"description", "驱散负面状态"},
         {"price", 200},
         {"effect", "dispel"},
         {"value", 1}},
    });
    return rows;
}

std::int64_t SoulMerchant::soul_copper() const { return currency_balance(_player, currency::SOUL_COPPER); }

SoulMerchant::Purchase SoulMerchant::_on_confirm_buy() {
    if (soul_copper() < SOUL_POWDER_PRICE) return Purchase::ShortOfCopper;
    // Tested before paying, so a full stack costs no copper.
    if (InventoryView(_player).first_quantity(SOUL_POWDER) >= Inventory::MAX_STACK)
        return Purchase::StackFull;
    // The result is not examined because the balance was compared with this same price above.
    spend_from_balance(_player, currency::SOUL_COPPER, SOUL_POWDER_PRICE);
    Inventory(_player).add(SOUL_POWDER, 1);
    return Purchase::Bought;
}

std::int64_t SoulMerchant::held(const std::string& name) const {
    return InventoryView(_player).first_quantity(name);
}

bool SoulMerchant::_on_submit_item_from_popup(const SubmitItem& item) {
    // The item leaves the bag first and the reward follows only if one was really taken. Each call
    // hands in one unit: a 精魂 brings 30.
    if (!Inventory(_player).take_one(item.name)) return false;
    add_to_balance(_player, currency::SOUL_COPPER, item.soul_copper_reward);
    return true;
}

std::vector<std::string> SoulMerchant::item_detail_lines(const Storage& storage, const std::string& name) {
    json row;
    if (auto text = storage.read_content("data/items/medicine.json")) {
        if (auto parsed = parse_json(*text)) {
            for (const json& r : get_list(*parsed, "medicines"))
                if (get_text(r, "name") == name) {
                    // Copied, because the parsed document is gone once this block ends.
                    row = r;
                    break;
                }
        }
    }
    // The row is still null when the file is missing, does not parse or lacks the name, and all
    // three cases fall back to the built-in rows.
    if (!row.is_object()) {
        for (const json& r : _medicine_items())
            if (get_text(r, "name") == name) row = r;
    }
    if (!row.is_object()) return {"物品不存在"};
    // The built-in rows carry no type, so they show as 药物.
    std::vector<std::string> lines = {get_text(row, "name"),
                                      strf("物品类型：%s", get_text(row, "type", "药物").c_str())};
    // The price's currency is named as the bag names it, so a stored id never shows raw.
    if (has_key(row, "price"))
        lines.push_back(
            strf("价格：%lld %s", static_cast<long long>(get_int(row, "price")), item_currency_name(row)));
    // 聚魂散 shows 2次/24小时; a row with a limit but no duration is also shown per 24 hours.
    if (has_key(row, "use_limit"))
        lines.push_back(strf("使用限制：%lld次/%lld小时",
                             static_cast<long long>(get_int(row, "use_limit", 1)),
                             static_cast<long long>(get_int(row, "limit_duration", 24))));
    if (has_key(row, "effect")) lines.push_back("物品效果：" + get_text(row, "effect"));
    if (has_key(row, "description")) lines.push_back("物品描述：" + get_text(row, "description"));
    return lines;
}

} // namespace sy
