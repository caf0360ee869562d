/*
 * Checks how the bag takes in, gives out and shows its stacks, how item records are found in the
 * data tables, and how names and popup text are broken into lines. Inventory edits the list inside
 * a PlayerRecord, while InventoryView reads plain JSON. Both have to cope with elements that are
 * not proper stack records. The table tests write shipped and per-user files into a test game, and
 * the text tests call plain functions.
 */
#include <gtest/gtest.h>

#include "game/gear/inventory.h"
#include "game/gear/item_tables.h"
#include "game/gear/item_text.h"
#include "platform/text.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

json bag(json items) { return {{"inventory", std::move(items)}}; }
json stack(const char* name, std::int64_t quantity) { return {{"name", name}, {"quantity", quantity}}; }

TEST(Inventory, AddingFillsTheFirstStackUpToTheCap) {
    // kept is the number that really went in, and what passes the cap of 9999 is dropped. 9998 + 5
    // stops at 9999 and reports 1, and 12000 into an empty bag makes one stack of 9999, not two.
    // With two stacks of the same name the first grows from 2 to 6 and the later 7 stays. A record
    // without a quantity counts as 1, so adding 1 gives 2.
    struct Case {
        json before;
        std::int64_t n;
        json after;
        std::int64_t kept;
    } cases[] = {
        {json::array(), 3, json::array({stack("生肉", 3)}), 3},
        {json::array({stack("生肉", 9998)}), 5, json::array({stack("生肉", 9999)}), 1},
        {json::array(), 12000, json::array({stack("生肉", 9999)}), 9999},
        {{stack("生肉", 2), stack("蛇皮", 1), stack("生肉", 7)},
         4,
         {stack("生肉", 6), stack("蛇皮", 1), stack("生肉", 7)},
         4},
        {json::array({stack("蛇皮", 1)}), 2, {stack("蛇皮", 1), stack("生肉", 2)}, 2},
        {json::array({json{{"name", "生肉"}}}), 1, json::array({stack("生肉", 2)}), 1},
        {json::array({stack("生肉", 9999)}), 0, json::array({stack("生肉", 9999)}), 0},
        // A bag of the wrong type reads as empty (the load keeps its file as a damaged copy):
        // what is added starts a bag of its own instead of being lost.
        {json{{"生肉", 2}}, 3, json::array({stack("生肉", 3)}), 3},
        {"生肉", 1, json::array({stack("生肉", 1)}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.dump() + " + " + std::to_string(c.n));
        PlayerRecord p(bag(c.before));
        EXPECT_EQ(Inventory(p).add("生肉", c.n), c.kept);
        EXPECT_EQ(p["inventory"], c.after);
    }
    // A player without an inventory key gets the list on the first add.
    PlayerRecord none;
    Inventory(none).add("生肉", 1);
    EXPECT_EQ(none["inventory"], json::array({stack("生肉", 1)}));
}

TEST(Inventory, TakingOneEmptiesTheFirstStackThatHoldsAny) {
    // The bag mixes a bare text, an empty stack and two filled ones, so each take has something to
    // step over or use up.
    PlayerRecord p(bag({"聚魂散", stack("聚魂散", 0), stack("聚魂散", 2), stack("聚魂散", 1)}));
    Inventory inv(p);
    EXPECT_EQ(inv.first_quantity("聚魂散"), 1) << "a bare text counts one";
    EXPECT_TRUE(inv.take_one("聚魂散"));
    // The bare text was worth one and is removed whole.
    EXPECT_EQ(p["inventory"], json({stack("聚魂散", 0), stack("聚魂散", 2), stack("聚魂散", 1)}));
    EXPECT_TRUE(inv.take_one("聚魂散"));
    // The stack of 0 is passed over and stays in the bag, while the next one drops from 2 to 1.
    EXPECT_EQ(p["inventory"], json({stack("聚魂散", 0), stack("聚魂散", 1), stack("聚魂散", 1)}));
    EXPECT_FALSE(inv.take_one("生肉"));

    PlayerRecord no_bag;
    EXPECT_FALSE(Inventory(no_bag).take_one("聚魂散"));
    EXPECT_FALSE(no_bag.contains("inventory")) << "a failed take writes nothing";
}

TEST(Inventory, TakingManyStartsFromTheLastStack) {
    PlayerRecord p(bag({stack("熊爪", 5), stack("蛇皮", 9), stack("熊爪", 3), "熊爪"}));
    Inventory inv(p);
    // 5 + 3 = 8. The bare text at the end is not counted here, and take leaves it in place too,
    // unlike take_one.
    EXPECT_EQ(inv.count("熊爪"), 8) << "stack records only";
    EXPECT_EQ(inv.take("熊爪", 4), 4);
    // The last stack gives its 3 and is removed, then the first gives the remaining 1 and falls
    // from 5 to 4.
    EXPECT_EQ(p["inventory"], json({stack("熊爪", 4), stack("蛇皮", 9), "熊爪"}));
    // Asking for more than the bag holds takes what there is. The return value tells the caller
    // that 4 came out, not 10.
    EXPECT_EQ(inv.take("熊爪", 10), 4);
    EXPECT_EQ(p["inventory"], json({stack("蛇皮", 9), "熊爪"}));
    EXPECT_EQ(inv.take("蛇皮", 0), 0);
}

TEST(Inventory, StacksAsTheBagShowsThem) {
    // Two of the five elements cannot be shown: the number 42 and the record without a name. The
    // last one has a name but no quantity and reads as 1.
    const json p = bag({"聚魂散", stack("生肉", 4), 42, json{{"quantity", 3}}, json{{"name", "蛇皮"}}});
    const InventoryView view(p);
    ASSERT_EQ(view.stacks().size(), 3u);
    EXPECT_EQ(view.stacks()[0].name, "聚魂散");
    EXPECT_EQ(view.stacks()[0].quantity, 1);
    EXPECT_EQ(view.stacks()[2].quantity, 1);
    EXPECT_EQ(view.size(), 5u) << "the capacity line counts every element";
}

// The grid's first stacks: unreadable elements are passed over, not counted against the limit.
TEST(Inventory, TheFirstStacksSkipWhatTheBagCannotShow) {
    const json p = bag({42, stack("生肉", 4), json{{"quantity", 3}}, "聚魂散", stack("蛇皮", 2)});
    const InventoryView view(p);
    // 0 has to give an empty list and not mean "no limit". 9 is more than the three readable
    // stacks and gives those three.
    for (const std::size_t n : {0u, 1u, 2u, 3u, 9u}) {
        const auto first = view.stacks(n);
        ASSERT_EQ(first.size(), std::min<std::size_t>(n, 3)) << n;
        const auto all = view.stacks();
        for (std::size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(first[i].name, all[i].name);
            EXPECT_EQ(first[i].quantity, all[i].quantity);
        }
    }
    // The second readable stack is the fourth element of the bag. Counting raw elements against
    // the limit would have stopped at 生肉.
    EXPECT_EQ(view.stacks(2).back().name, "聚魂散");
}

// The per-user copies are read first; a copy that is not a readable table is passed over.
TEST(ItemTables, UserCopiesComeFirstAndBrokenOnesAreSkipped) {
    // Started without shipped content, so the two tables written next are the ones the lookups
    // find.
    TestGame g(test::Content::Empty);
    g.write_content("data/items/medicine.json",
                    R"({"medicines": [{"name": "聚魂散", "type": "药物", "price": 500}]})");
    g.write_content("data/items/items.json", R"({"items": [{"name": "生肉", "type": "材料"}]})");
    Storage& storage = g.storage();
    EXPECT_EQ(get_int(load_item_data_from_files(storage, "聚魂散"), "price"), 500);

    // In turn: JSON cut off in the middle, a list at the top level, an object where the list of
    // medicines belongs, and an empty file. For each the lookup falls back to the shipped price of
    // 500.
    for (const char* broken : {"{\"medicines\": [", "[1, 2]", R"({"medicines": {"name": "聚魂散"}})", ""}) {
        SCOPED_TRACE(broken);
        g.write_user("data/items/medicine.json", broken);
        EXPECT_EQ(get_int(load_item_data_from_files(storage, "聚魂散"), "price"), 500);
    }
    // One bad element does not spoil a table. The 7 is skipped and the record after it is found,
    // so the user's price of 1 wins over 500.
    g.write_user("data/items/medicine.json", R"({"medicines": [7, {"name": "聚魂散", "price": 1}]})");
    EXPECT_EQ(get_int(load_item_data_from_files(storage, "聚魂散"), "price"), 1);
    g.write_user("data/items/items.json", R"({"items": [{"name": "生肉", "type": "私藏"}]})");
    EXPECT_EQ(get_text(load_item_data_from_files(storage, "生肉"), "type"), "私藏");
    // An empty record means that no table has the name. A name shaped like a path gets the same
    // answer.
    EXPECT_TRUE(load_item_data_from_files(storage, "不存在的东西").empty());
    EXPECT_TRUE(load_item_data_from_files(storage, "../../etc/passwd").empty());
}

TEST(ItemText, NamesSplitByCharacters) {
    // At this width seven characters go on a line, so eight split into 7 and 1, and fifteen into
    // 7, 7 and 1. The first name has just six and would fit, yet it breaks after the third: it is
    // an exception to the count.
    struct Case {
        const char* text;
        const char* wrapped;
    } cases[] = {
        {"鸠鸠的背带裤", "鸠鸠的\n背带裤"},
        {"一二三四五六七八", "一二三四五六七\n八"},
        {"一二三四五六七", "一二三四五六七"},
        {"蛇毒腺", "蛇毒腺"},
        {"一二三四五六七八九十一二三四五", "一二三四五六七\n八九十一二三四\n五"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrap_item_name(c.text, 66, 12), c.wrapped) << c.text;
    EXPECT_EQ(wrap_item_name("一二三四五", 10, 12), "一二三四\n五") << "at least four a line";
}

// Popup lines break by measured width: a wide (CJK) character counts 16, anything else 8.
TEST(ItemText, PopupLinesBreakByTheWidthOfEachCharacter) {
    // Stands in for measuring a font, so the expected breaks can be worked out by hand.
    const auto width_of = [](char32_t c) { return c < 0x80 ? 8.0 : 16.0; };
    using Lines = std::vector<std::string>;
    // A character moves to the next line when it would push the sum past the width, so a sum equal
    // to the width still fits. Empty text gives no lines at all, not one empty line. In the last
    // case the line break counts 8, for 16 + 8 + 16 = 40, and stays inside its line.
    struct Case {
        const char* text;
        double width;
        Lines lines;
    } cases[] = {
        {"", 64, {}},
        {"一二三四", 64, {"一二三四"}},         // exactly full
        {"一二三四五", 64, {"一二三四", "五"}}, // one over
        {"ab一二三", 64, {"ab一二三"}},         // 8 + 8 + 48
        {"abc一二三", 64, {"abc一二", "三"}},   // the narrow ones leave room
        {"一二三四五六七八九", 48, {"一二三", "四五六", "七八九"}},
        {"一二", 10, {"一", "二"}},                         // too wide alone: a line each
        {"攻击+5，持续10秒", 64, {"攻击+5，", "持续10秒"}}, // 16+16+8+8+16, then 16+16+8+8+16
        {"一\n二", 64, {"一\n二"}},                         // a line break is a character
    };
    for (const Case& c : cases)
        EXPECT_EQ(auto_line_break(c.text, c.width, width_of), c.lines) << c.text << " in " << c.width;

    // Seventy Chinese characters in a 418-wide popup at 16 px: 26 a line, not the 43 of a
    // uniform 0.6-size guess that would run far past the popup's edge.
    std::string long_text;
    for (int i = 0; i < 70; ++i)
        long_text += "江";
    const Lines lines = auto_line_break(long_text, 418, width_of);
    // 26 characters take 26 * 16 = 416 of the 418, and a 27th would need 432. Seventy therefore
    // split into 26, 26 and 18.
    ASSERT_EQ(lines.size(), 3u);
    // Counts characters and not bytes: 江 takes three bytes in UTF-8, so size() would give 78 here.
    EXPECT_EQ(code_point_count(lines[0]), 26u);
    EXPECT_EQ(code_point_count(lines[2]), 18u);
}

} // namespace
} // namespace sy
