/*
 * Checks what the smithy sells, what a purchase writes and how an item's details are laid out.
 * smithy_offers() gives the wares for a gear type and profession, and SmithyShop takes one of
 * these offers, charges its price and adds the piece to the owned list together with its
 * durability, sturdiness and codex entry. The offer brings its own price and durability, while a
 * record in the equipment table can override the durability and supplies the sturdiness.
 * smithy_detail_lines() stands apart from buying: it turns a data record and a type into lines of
 * text and gaps.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/gear/gear_records.h"
#include "game/gear/smithy_shop.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

// Keeps the order of the offers, so comparing the result checks their order as well as their
// names.
std::vector<std::string> names(const std::vector<SmithyOffer>& offers) {
    std::vector<std::string> out;
    for (const SmithyOffer& o : offers)
        out.push_back(o.name);
    return out;
}

TEST(SmithyOffers, ClothingAndWeaponsFollowTheProfession) {
    struct Case {
        const char* profession;
        std::vector<std::string> weapons;
        const char* clothing;
    } cases[] = {
        {"锦衣卫", {"绣春刀", "青鸾刀", "飞鱼刃", "断月·云裳"}, "飞鱼锦绣袍"},
        {"武士", {"打刀", "野太刀", "村正", "血樱·落花"}, "剑豪阵羽织"},
        {"特辖军", {"黑铁战斧", "惩戒之斧", "沙皇鞭刃", "裁决·轻语"}, "铁血禁卫铠"},
        {"符咒术士", {"桃木剑", "八卦铜钱剑", "招魂幡", "万象·归墟"}, "阴阳星宿袍"},
    };
    for (const Case& c : cases) {
        const auto weapons = smithy_offers(MAIN_WEAPON, c.profession);
        EXPECT_EQ(names(weapons), c.weapons) << c.profession;
        // The same four steps apply to each profession, so the position of an offer gives both its
        // price and its grade. Index 1 for 锦衣卫 is 青鸾刀, at 4000 with the text 锦衣卫成长武器.
        const std::int64_t prices[] = {500, 4000, 8000, 70000};
        const char* grades[] = {"初始武器", "成长武器", "进阶武器", "终极武器"};
        for (std::size_t i = 0; i < weapons.size(); ++i) {
            EXPECT_EQ(weapons[i].price, prices[i]);
            EXPECT_EQ(weapons[i].durability, 650);
            EXPECT_EQ(weapons[i].desc, std::string(c.profession) + grades[i]);
        }
        const auto clothing = smithy_offers(CLOTHING, c.profession);
        // ASSERT and not EXPECT, because the lines after it read element 0.
        ASSERT_EQ(clothing.size(), 1u);
        EXPECT_EQ(clothing[0].name, c.clothing);
        EXPECT_EQ(clothing[0].price, 1500);
        EXPECT_EQ(clothing[0].desc, std::string(c.profession) + "专属");
    }
    // An empty or unknown profession gets no weapons or clothing and no default set.
    for (const char* other : {"", "书生"}) {
        EXPECT_TRUE(smithy_offers(MAIN_WEAPON, other).empty());
        EXPECT_TRUE(smithy_offers(CLOTHING, other).empty());
    }
    // Sub-weapons and shields do not depend on the profession, so even an empty one gets the full
    // list.
    EXPECT_EQ(smithy_offers(SUB_WEAPON, "").size(), 8u);
    EXPECT_EQ(smithy_offers(SUB_WEAPON, "")[4].name, "追魂钉");
    EXPECT_EQ(smithy_offers(SHIELD, "").back().price, 1600);
}

struct ShopRig {
    // 铁盾 has both figures and 袖箭 only its sturdiness; the other wares have no record. That gives a
    // purchase three different sources to draw on.
    ShopRig() {
        g.gm().new_game();
        g.game().data_manager().equipment_data = {
            {"hudun", {{"shields", {{{"name", "铁盾"}, {"durability", 120}, {"sturdy_value", 300}}}}}},
            {"fuwuqi", {{"sub_weapons", {{{"name", "袖箭"}, {"sturdy_value", 40}}}}}},
        };
    }
    SmithyShop shop() { return SmithyShop(g.gm(), g.game().data_manager()); }
    // Looks only among the wares of 锦衣卫, so a main weapon or clothing of another profession is not
    // found.
    SmithyOffer offer(const char* type, const char* name) {
        for (const SmithyOffer& o : smithy_offers(type, "锦衣卫"))
            if (o.name == name) return o;
        // A wrong name marks the test as failed but does not stop it; the caller goes on with an
        // empty offer.
        ADD_FAILURE() << name;
        return {};
    }
    // The codex groups names under the same type strings that the gear lists use, so a gear type
    // can be passed as the category.
    bool codex_has(const char* category, const char* name) {
        const json& list = get_list(get_object(g.player(), "encyclopedia_got"), category);
        return std::find(list.begin(), list.end(), json(name)) != list.end();
    }
    TestGame g;
};

TEST(SmithyShop, PurchaseSetsDurabilitySturdinessAndTheCodex) {
    // 铁盾 takes 120 and 300 from its record. 玄铁盾 and 青鸾刀 have none, so the offer's 600 and 650
    // count and no sturdiness is stored. 袖箭 has a record without durability and gets 100.
    struct Case {
        const char* type;
        const char* name;
        std::int64_t durability;
        std::int64_t sturdy; // -1: no entry
    } cases[] = {
        {SHIELD, "铁盾", 120, 300},    // the data record's own figures
        {SHIELD, "玄铁盾", 600, -1},   // no record: the offer's durability
        {SUB_WEAPON, "袖箭", 100, 40}, // a sub-weapon without durability gets 100
        {MAIN_WEAPON, "青鸾刀", 650, -1},
    };
    // One rig serves all rows, so earlier purchases stay owned and must not get in the way of the
    // next item.
    ShopRig r;
    for (const Case& c : cases) {
        // Filled up again for each row, so the price check below always starts from 70000.
        r.g.player().set("silver", 70000);
        const SmithyOffer o = r.offer(c.type, c.name);
        EXPECT_FALSE(r.shop()._check_item_owned(c.type, c.name));
        ASSERT_TRUE(r.shop()._on_buy_item(c.type, o)) << c.name;
        EXPECT_EQ(get_int(r.g.player(), "silver"), 70000 - o.price);
        GearRecords gear(r.g.player());
        // A bought piece goes to the end of the owned list and is not put on.
        EXPECT_EQ(gear.owned(c.type).back(), c.name);
        EXPECT_FALSE(gear.is_worn(c.type, c.name));
        EXPECT_EQ(gear.durability(c.name), c.durability) << c.name;
        EXPECT_EQ(gear.sturdiness(c.name), c.sturdy) << c.name;
        EXPECT_TRUE(r.codex_has(c.type, c.name));
        EXPECT_TRUE(r.shop()._check_item_owned(c.type, c.name));
        EXPECT_FALSE(r.shop()._on_buy_item(c.type, o)); // never twice while owned
    }
}

TEST(SmithyShop, ExactSilverBuysOneShortChangesNothing) {
    ShopRig r;
    const SmithyOffer o = r.offer(SHIELD, "玄铁盾");
    r.g.player().set("silver", 1599);
    // A copy of the whole record, taken after the silver is set. Comparing against it catches a
    // stray write anywhere, such as an early durability or codex entry.
    const json before = r.g.player();
    EXPECT_FALSE(r.shop()._on_buy_item(SHIELD, o));
    EXPECT_EQ(r.g.player(), before);
    // Silver equal to the price is enough and leaves 0.
    r.g.player().set("silver", 1600);
    EXPECT_TRUE(r.shop()._on_buy_item(SHIELD, o));
    EXPECT_EQ(get_int(r.g.player(), "silver"), 0);
}

TEST(SmithyShop, AShieldLostInBattleSellsAgainWithFreshFigures) {
    ShopRig r;
    r.g.player().set("silver", 1000);
    // The shield is worn and not in the owned list, with both figures used up to 0.
    r.g.player().edit("equipment", [&](json& member) { member["equipped"]["护盾"] = {"铁盾"}; });
    r.g.player().set("equipment_durability", {{"铁盾", 0}});
    r.g.player().set("equipment_sturdy", {{"铁盾", 0}});
    // Worn pieces count as owned, and so do broken ones, so the shield cannot be bought a second
    // time yet.
    EXPECT_TRUE(r.shop()._check_item_owned(SHIELD, "铁盾"));
    GearRecords(r.g.player()).remove_lost(SHIELD, "铁盾");
    EXPECT_FALSE(r.shop()._check_item_owned(SHIELD, "铁盾"));
    ASSERT_TRUE(r.shop()._on_buy_item(SHIELD, r.offer(SHIELD, "铁盾")));
    // The old 0 is still stored under the same name, and buying must overwrite it. Equipping
    // behaves differently and keeps an existing 0.
    EXPECT_EQ(r.g.player()["equipment_durability"]["铁盾"], 120);
    EXPECT_EQ(r.g.player()["equipment_sturdy"]["铁盾"], 300);
    // A record without any loadout gets one.
    r.g.player().erase("equipment");
    r.g.player().set("silver", 100);
    EXPECT_TRUE(r.shop()._on_buy_item(SHIELD, r.offer(SHIELD, "木盾")));
    EXPECT_EQ(GearRecords(r.g.player()).owned(SHIELD), std::vector<std::string>{"木盾"});
}

// Writes a gap as its size in angle brackets, such as "<10>", so that text, gaps and their order
// can be compared as one list of strings.
std::vector<std::string> texts(const std::vector<DetailLine>& lines) {
    std::vector<std::string> out;
    for (const DetailLine& l : lines)
        out.push_back(l.kind == DetailLine::Kind::Gap ? "<" + std::to_string(l.gap) + ">" : l.text);
    return out;
}

// Each result opens with the name, a gap of 10 and the type, and closes with a gap of 20, even
// when the record is empty.
TEST(SmithyDetail, LinesFollowTheRecordInTheirFixedOrder) {
    // Only some zeros are shown: a price of 0 gets its line, a durability of 0 does not.
    // Attributes appear as life, critical damage, then damage bonus, which is neither the order
    // written in the record nor the alphabetical order of the JSON keys.
    struct Case {
        const char* what;
        // The type line is made from this argument and not from the record, so it is there even
        // for an item without data.
        const char* type;
        // Fractions are cut when shown, so 80.7 reads 80 and 12.9 reads 12. A level may be a
        // number or a text, and a text is shown as it stands.
        json record;
        std::vector<std::string> lines;
    } cases[] = {
        {"a sub-weapon shows no sturdiness; atk before attack",
         SUB_WEAPON,
         {{"name", "袖箭"},
          {"durability", 80.7},
          {"sturdy_value", 40},
          {"atk", 12.9},
          {"attack", 7},
          {"price", 0}},
         {"袖箭", "<10>", "类型：副武器", "耐久：80", "攻击力：12", "攻击力：7", "<10>", "价格：0 银两",
          "<20>"}},
        {"attrs with no known key keep their header",
         CLOTHING,
         {{"name", "飞鱼锦绣袍"},
          {"owner", "锦衣卫"},
          {"level", 1},
          {"sturdy_value", 250},
          {"attrs", {{"crit_rate", 3}}}},
         {"飞鱼锦绣袍", "<10>", "类型：服饰", "专属：锦衣卫", "等级：1", "坚固：250", "<10>", "属性加成：",
          "<20>"}},
        {"empty texts and attrs leave out their header and gap",
         MAIN_WEAPON,
         {{"name", "绣春刀"},
          {"level", "初始"},
          {"durability", 0},
          {"attrs", json::object()},
          {"effect", ""},
          {"special", ""},
          {"desc", ""}},
         {"绣春刀", "<10>", "类型：主武器", "等级：初始", "<20>"}},
        {"every section in order",
         SHIELD,
         {{"name", "钢盾"},
          {"def", 20},
          {"shield_value", 300},
          {"attrs", {{"damage_add", 2}, {"life", 100}, {"crit_damage", 5}}},
          {"effect", "格挡"},
          {"special", "反震"},
          {"desc", "精钢打造"}},
         {"钢盾",       "<10>",        "类型：护盾",  "防御力：20", "护盾值：300", "<10>", "属性加成：",
          "生命值+100", "暴击伤害+5%", "伤害加成+2%", "<10>",       "效果：",      "格挡", "<10>",
          "专属效果：", "反震",        "<10>",        "描述：",     "精钢打造",    "<20>"}},
        {"an item the file lacks", SHIELD, json::object(), {"", "<10>", "类型：护盾", "<20>"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts(smithy_detail_lines(c.record, c.type)), c.lines) << c.what;
}

} // namespace
} // namespace sy
