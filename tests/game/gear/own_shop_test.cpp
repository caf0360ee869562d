/*
 * Exercises the player's own shop, where listed items sell after a wait and are then paid out in
 * silver, and the merchant who trades in soul copper. The shop and merchant objects work on a
 * PlayerRecord that the test fills by hand, so results are read straight from that record. The
 * shop takes the time and the random source as arguments; a fixed NOW and scripted draws let a
 * test step past a sale without waiting.
 */
#include <gtest/gtest.h>

#include "game/gear/own_shop.h"
#include "game/gear/soul_merchant.h"
#include "platform/random.h"
#include "support/test_game.h"

namespace sy {
namespace {

// Answers the next whole numbers it is given, then the middle of the range.
class FixedRandom final : public Random {
public:
    explicit FixedRandom(std::vector<std::int64_t> ints) : _ints(std::move(ints)) {}
    double randf() override { return 0.5; }
    std::int64_t randi_range(std::int64_t lo, std::int64_t hi) override {
        // Queued numbers are returned without a check against lo and hi, so a test must queue
        // values that fit the range asked for.
        if (_next < _ints.size()) return _ints[_next++];
        // Whole-number division, so a range of 0 to 9 gives 4.
        return (lo + hi) / 2;
    }
    void seed(std::uint64_t) override {}

private:
    std::vector<std::int64_t> _ints;
    std::size_t _next = 0;
};

// A time in seconds. Adding 601 to it passes the end of a ten-minute sale.
constexpr double NOW = 1767196800.5;

TEST(OwnShop, FreshListingSellsWholeAfterItsDrawnMinutesAndPaysOnce) {
    PlayerRecord player(json{{"silver", 10}, {"inventory", {{{"name", "生肉"}, {"quantity", 150}}}}});
    // The single draw is the sale time in minutes: 10 gives the 600 seconds expected below.
    FixedRandom rng({10});
    OwnShop shop(player);
    EXPECT_FALSE(player.contains("shop_slots"));
    EXPECT_EQ(shop._get_shop_slot_views(NOW)[0].state, OwnShop::SlotState::Empty);
    EXPECT_FALSE(player.contains("shop_slots")); // drawing an empty shop stores nothing

    // A fresh listing takes the whole stack of 150; the limit of 99 applies to top-ups. At 5
    // silver each the total is 750.
    EXPECT_EQ(shop._list_item(0, "生肉", 150, NOW, rng), 150);
    EXPECT_TRUE(get_list(player, "inventory").empty());
    // The first listing stores the full row of eight slots, not just the one used.
    EXPECT_EQ(player["shop_slots"].size(), 8u);
    auto v = shop._get_shop_slot_views(NOW)[0];
    EXPECT_EQ(v.state, OwnShop::SlotState::CountingDown);
    EXPECT_EQ(v.seconds_left, 600);
    EXPECT_EQ(v.total, 750);

    // A top-up past 99 adds nothing to a slot already over it.
    player.set("inventory", {{{"name", "生肉"}, {"quantity", 5}}});
    EXPECT_EQ(shop._list_item(0, "生肉", 5, NOW, rng), 0);
    EXPECT_EQ(player["shop_slots"][0]["quantity"], 150);
    EXPECT_EQ(player["inventory"][0]["quantity"], 5);

    // Seen sold (while the game was closed, say): the payout is fixed then, and paid once.
    v = shop._get_shop_slot_views(NOW + 601)[0];
    EXPECT_EQ(v.state, OwnShop::SlotState::Sold);
    EXPECT_EQ(player["shop_slots"][0]["pending_reward"], 750);
    EXPECT_EQ(shop._on_claim_shop_reward(0), 750);
    EXPECT_EQ(player["silver"], 760);
    // Claiming empties the slot to null, which is why the second claim below finds nothing and
    // pays 0. The silver went from 10 to 760 once.
    EXPECT_TRUE(player["shop_slots"][0].is_null());
    EXPECT_EQ(shop._on_claim_shop_reward(0), 0);
}

TEST(OwnShop, TopUpsCapAtNinetyNineAndOtherItemsListNothing) {
    PlayerRecord player(
        json{{"inventory",
              {{{"name", "熊皮"}, {"quantity", 3}},
               {{"name", "蛇皮"}, {"quantity", 2}},
               {{"name", "熊皮"}, {"quantity", 7}}}},
             {"shop_slots", {{{"item_name", "熊皮"}, {"quantity", 95}, {"sell_time", 1767197000}}}}});
    FixedRandom rng({});
    OwnShop shop(player);
    // Counts across separate stacks of the same name: 3 + 7.
    EXPECT_EQ(shop._get_max_quantity("熊皮"), 10);
    // Ten are asked for, but 95 are listed already, so 99 - 95 = 4 go in and the return value
    // tells how many were taken.
    EXPECT_EQ(shop._list_item(0, "熊皮", 10, NOW, rng), 4);
    EXPECT_EQ(player["shop_slots"][0]["quantity"], 99);
    EXPECT_EQ(player["shop_slots"][0]["sell_time"], 1767197000); // sells with the first listing
    // The four came from the last stack first.
    EXPECT_EQ(player["inventory"][0]["quantity"], 3);
    // The stack of 7 gave all four and the stack of 3 in front was left alone.
    EXPECT_EQ(player["inventory"][2]["quantity"], 3);
    EXPECT_EQ(shop._list_item(0, "蛇皮", 1, NOW, rng), 0);
    // A listing never takes more than the bag holds.
    EXPECT_EQ(shop._list_item(1, "蛇皮", 50, NOW, rng), 2);
    // The queue is empty, so the draw is the middle of its range. The checks ask only for whole
    // minutes between 10 and 30.
    const auto left = shop._get_shop_slot_views(NOW)[1].seconds_left;
    EXPECT_GE(left, 600);
    EXPECT_LE(left, 1800);
    EXPECT_EQ(left % 60, 0);
}

TEST(OwnShop, NamingAsksUntilNamedAndRefusesBannedWords) {
    PlayerRecord player;
    OwnShop shop(player);
    EXPECT_TRUE(shop.needs_naming());
    EXPECT_EQ(shop.title_name(), "我的商铺");
    // The word check is handed in by the caller, so the test needs no real word list.
    auto banned = [](const std::string& t) { return t.find("坏词") != std::string::npos; };
    EXPECT_EQ(shop._on_confirm_name("", banned), OwnShop::Naming::Ignored);
    EXPECT_EQ(shop._on_confirm_name("有坏词的店", banned), OwnShop::Naming::Banned);
    // Neither the empty nor the banned name was stored, so the shop still asks.
    EXPECT_TRUE(shop.needs_naming());
    EXPECT_EQ(shop._on_confirm_name(" 霜雨城里最好的一家杂货铺子 ", banned), OwnShop::Naming::Named);
    // The leading space counts as one of the ten and is kept. The cut goes by characters and not
    // bytes: nine Chinese characters and a space take 28 bytes in UTF-8.
    EXPECT_EQ(player["shop_name"], " 霜雨城里最好的一家"); // ten characters, as typed
    EXPECT_FALSE(shop.needs_naming());
}

TEST(SoulMerchant, SoulPowderPriceAndTheFullStack) {
    // One powder costs 500, so 499 buys nothing and 1000 leaves 500. With 9999 in the bag the
    // purchase is refused although 800 would pay for it, and no copper is taken.
    struct Case {
        std::int64_t copper;
        json bag;
        SoulMerchant::Purchase result;
        std::int64_t copper_after, powder_after;
    } cases[] = {
        {500, json::array(), SoulMerchant::Purchase::Bought, 0, 1},
        {499, json::array(), SoulMerchant::Purchase::ShortOfCopper, 499, 0},
        {800, {{{"name", "聚魂散"}, {"quantity", 9999}}}, SoulMerchant::Purchase::StackFull, 800, 9999},
        {1000, {{{"name", "聚魂散"}, {"quantity", 4}}}, SoulMerchant::Purchase::Bought, 500, 5},
    };
    for (const auto& c : cases) {
        PlayerRecord player(json{{"soul_copper", c.copper}, {"inventory", c.bag}});
        SoulMerchant m(player);
        EXPECT_EQ(m._on_confirm_buy(), c.result) << c.copper;
        EXPECT_EQ(get_int(player, "soul_copper"), c.copper_after) << c.copper;
        EXPECT_EQ(m.held("聚魂散"), c.powder_after) << c.copper;
    }
}

TEST(SoulMerchant, EachHandInTakesOneUnitForItsRate) {
    PlayerRecord player(
        json{{"inventory", {{{"name", "鸟嘴面具"}, {"quantity", 12}}, {{"name", "精魂"}, {"quantity", 1}}}}});
    SoulMerchant m(player);
    // Rows are picked by position below, so a new order in this list changes which item each call
    // hands in.
    const auto& rows = SoulMerchant::_submit_items();
    EXPECT_TRUE(m._on_submit_item_from_popup(rows[2]));
    EXPECT_EQ(m.held("鸟嘴面具"), 11);
    EXPECT_TRUE(m._on_submit_item_from_popup(rows[1]));
    // Handing in the last unit has to leave a count of 0.
    EXPECT_EQ(m.held("精魂"), 0);
    EXPECT_FALSE(m._on_submit_item_from_popup(rows[0]));
    // The two accepted items bring 130 together; the refused one adds nothing.
    EXPECT_EQ(m.soul_copper(), 130);
}

TEST(SoulMerchant, DetailLinesFromTheTableOrTheBuiltInRow) {
    // Starts without content files, so the first lines must come from the built-in row.
    test::TestGame g(test::Content::Empty);
    const std::vector<std::string> built_in = {"聚魂散",
                                               "物品类型：药物",
                                               "价格：500 魂铜",
                                               "使用限制：2次/24小时",
                                               "物品效果：增加一次实战演练里的可收益的游玩次数",
                                               "物品描述：一种神奇的粉末状物体，可使人魂魄增强"};
    EXPECT_EQ(SoulMerchant::item_detail_lines(g.storage(), "聚魂散"), built_in);
    EXPECT_EQ(SoulMerchant::item_detail_lines(g.storage(), "石头"), std::vector<std::string>{"物品不存在"});
    // Written after the first lookup, so the next call has to read the file afresh. The price of
    // 650 shows that the table wins over the built-in 500.
    g.write_content("data/items/medicine.json",
                    R"({"medicines": [{"name": "聚魂散", "price": 650, "currency": "soul_copper"}]})");
    const auto lines = SoulMerchant::item_detail_lines(g.storage(), "聚魂散");
    // The table's row replaces the built-in one as a whole: the limit, effect and description it
    // lacks are left out and not filled in.
    EXPECT_EQ(lines, (std::vector<std::string>{"聚魂散", "物品类型：药物", "价格：650 魂铜"}));
}

} // namespace
} // namespace sy
