/*
 * Holds the smithy's price lists, lays out the item detail popup and carries out purchases.
 * smithy_offers turns the constant tables into offers for a slot type and profession; a chosen
 * offer goes to _on_buy_item, which checks ownership, takes the silver and lets _add_equipment
 * write the player data. The popup path is separate: smithy_detail_lines reads one equipment
 * record and changes nothing. The price charged is the offer's, while durability comes from the
 * equipment record when it has one.
 */
#include "game/gear/smithy_shop.h"

#include <algorithm>

#include "game/core/currency.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/gear/gear_records.h"
#include "platform/log.h"

namespace sy {

namespace {

struct FixedOffer {
    const char* name;
    std::int64_t price;
    std::int64_t durability;
    const char* desc;
};

constexpr FixedOffer SUB_WEAPON_OFFERS[] = {
    {"柳叶飞刀袋", 20, 0, "飞刀收纳袋"}, {"铁蒺藜", 25, 0, "撒地伤敌"}, {"袖箭", 30, 0, "暗藏袖中"},
    {"飞蝗石", 40, 0, "飞石伤敌"},       {"追魂钉", 35, 0, "追魂夺命"}, {"连环扣", 45, 0, "连环机关"},
    {"三魂粉", 60, 0, "迷魂毒粉"},       {"透骨钉", 60, 0, "透骨伤髓"},
};
constexpr FixedOffer SHIELD_OFFERS[] = {
    {"木盾", 100, 50, "基础木盾"},
    {"铁盾", 400, 100, "坚固铁盾"},
    {"钢盾", 800, 300, "精钢盾牌"},
    {"玄铁盾", 1600, 600, "玄铁重盾"},
};

// The position in weapons is also the index into WEAPON_PRICES and WEAPON_GRADES, so the three
// arrays must keep the same order. For 武士 the third weapon, 村正, costs 8000 and is described as
// 武士进阶武器.
struct ProfessionGear {
    const char* profession;
    const char* clothing;
    const char* weapons[4];
};
constexpr ProfessionGear PROFESSION_GEAR[] = {
    {"锦衣卫", "飞鱼锦绣袍", {"绣春刀", "青鸾刀", "飞鱼刃", "断月·云裳"}},
    {"武士", "剑豪阵羽织", {"打刀", "野太刀", "村正", "血樱·落花"}},
    {"特辖军", "铁血禁卫铠", {"黑铁战斧", "惩戒之斧", "沙皇鞭刃", "裁决·轻语"}},
    {"符咒术士", "阴阳星宿袍", {"桃木剑", "八卦铜钱剑", "招魂幡", "万象·归墟"}},
};
constexpr std::int64_t CLOTHING_PRICE = 1500;
constexpr std::int64_t CLOTHING_DURABILITY = 500;
constexpr std::int64_t WEAPON_PRICES[4] = {500, 4000, 8000, 70000};
constexpr const char* WEAPON_GRADES[4] = {"初始武器", "成长武器", "进阶武器", "终极武器"};
constexpr std::int64_t WEAPON_DURABILITY = 650;

template <std::size_t N> std::vector<SmithyOffer> listed(const FixedOffer (&rows)[N]) {
    std::vector<SmithyOffer> out;
    for (const FixedOffer& r : rows)
        out.push_back({r.name, r.price, r.durability, r.desc});
    return out;
}

// A record field as the popup prints it with %d: a real is cut toward zero.
long long whole(const json& rec, const char* key) { return ll(get_int(rec, key)); }

} // namespace

// Sub weapons and shields are answered before the profession is looked at, so these two are sold
// to any hero. A type outside the four handled here ends with an empty list even when the
// profession matches.
std::vector<SmithyOffer> smithy_offers(std::string_view type, std::string_view profession) {
    if (type == SUB_WEAPON) return listed(SUB_WEAPON_OFFERS);
    if (type == SHIELD) return listed(SHIELD_OFFERS);
    for (const ProfessionGear& g : PROFESSION_GEAR) {
        if (profession != g.profession) continue;
        if (type == CLOTHING)
            return {{g.clothing, CLOTHING_PRICE, CLOTHING_DURABILITY, std::string(g.profession) + "专属"}};
        if (type == MAIN_WEAPON) {
            std::vector<SmithyOffer> out;
            for (int i = 0; i < 4; ++i)
                out.push_back({g.weapons[i], WEAPON_PRICES[i], WEAPON_DURABILITY,
                               std::string(g.profession) + WEAPON_GRADES[i]});
            return out;
        }
    }
    return {};
}

std::vector<DetailLine> smithy_detail_lines(const json& rec, std::string_view type) {
    using K = DetailLine::Kind;
    std::vector<DetailLine> out;
    auto line = [&](K kind, std::string text) { out.push_back({kind, std::move(text), 0}); };
    auto gap = [&](int px) { out.push_back({K::Gap, "", px}); };
    // The object test comes first so that a record of another kind reads as having no fields, and
    // the at() calls guarded by this are not reached.
    auto has = [&](const char* key) { return rec.is_object() && rec.contains(key); };
    // Stricter than has: null, an empty string and an empty list or object count as absent, which
    // avoids a heading with nothing under it. A number counts as filled, even 0.
    auto filled = [&](const char* key) {
        if (!has(key)) return false;
        const json& v = rec.at(key);
        if (v.is_string()) return !v.get_ref<const std::string&>().empty();
        return !v.is_null() && !((v.is_object() || v.is_array()) && v.empty());
    };

    line(K::Title, get_text(rec, "name"));
    gap(10);
    line(K::Centred, strf("类型：%s", std::string(type).c_str()));
    if (has("owner")) line(K::Centred, strf("专属：%s", get_text(rec, "owner").c_str()));
    if (has("level")) {
        const json& level = rec.at("level");
        // Text is taken as it is, since dumping it as JSON would print the quotation marks; other
        // kinds, such as a number, are dumped.
        line(K::Centred, "等级：" + (level.is_string() ? level.get<std::string>() : dump_json(level)));
    }
    // Durability and sturdiness are hidden at 0 or below, whereas the combat values that follow
    // show whenever their key exists, so an attack of 0 is printed.
    if (get_int(rec, "durability") > 0) line(K::Centred, strf("耐久：%lld", whole(rec, "durability")));
    if ((type == MAIN_WEAPON || type == SHIELD || type == CLOTHING) && get_int(rec, "sturdy_value") > 0)
        line(K::Centred, strf("坚固：%lld", whole(rec, "sturdy_value")));
    if (has("atk")) line(K::Centred, strf("攻击力：%lld", whole(rec, "atk")));
    if (has("attack")) line(K::Centred, strf("攻击力：%lld", whole(rec, "attack")));
    if (has("def")) line(K::Centred, strf("防御力：%lld", whole(rec, "def")));
    if (has("shield_value")) line(K::Centred, strf("护盾值：%lld", whole(rec, "shield_value")));
    if (filled("attrs")) {
        const json& attrs = get_object(rec, "attrs");
        gap(10);
        line(K::Left, "属性加成：");
        struct AttrLine {
            const char* key;
            const char* format;
        };
        constexpr AttrLine ATTR_LINES[] = {
            {"life", "生命值+%lld"},
            {"attack", "攻击力+%lld"},
            {"defense", "防御力+%lld"},
            {"damage_reduce", "伤害减免+%lld%%"},
            {"crit_damage", "暴击伤害+%lld%%"},
            {"damage_add", "伤害加成+%lld%%"},
        };
        // Lines follow the table's order, not the record's, and an attribute the table lacks is
        // not shown. A new attribute needs a row here, with %% in its format if it is a
        // percentage.
        for (const AttrLine& a : ATTR_LINES) {
            if (attrs.contains(a.key)) line(K::Left, strf(a.format, whole(attrs, a.key)));
        }
    }
    for (const auto& [key, head] : {std::pair{"effect", "效果："}, std::pair{"special", "专属效果："}}) {
        if (!filled(key)) continue;
        gap(10);
        line(K::Left, head);
        line(K::Wrapped, get_text(rec, key));
    }
    if (has("price")) {
        gap(10);
        line(K::Centred, strf("价格：%lld 银两", whole(rec, "price")));
    }
    if (filled("desc")) {
        gap(10);
        line(K::Left, "描述：");
        line(K::Wrapped, get_text(rec, "desc"));
    }
    gap(20);
    return out;
}

bool SmithyShop::_check_item_owned(std::string_view type, std::string_view name) const {
    const GearRecords gear(_gm.get_player_data());
    if (gear.is_worn(type, name)) return true;
    // Being worn and being in the owned list are separate questions, so an item found by neither
    // is the only kind that can be bought.
    const auto owned = gear.owned(type);
    return std::find(owned.begin(), owned.end(), name) != owned.end();
}

bool SmithyShop::_on_buy_item(std::string_view type, const SmithyOffer& offer) {
    // Checked before paying, so a repeated purchase costs nothing. The caller gets the same false
    // as for a shortfall.
    if (_check_item_owned(type, offer.name)) return false;
    if (!spend_from_balance(_gm.get_player_data(), currency::SILVER, offer.price)) return false;
    _add_equipment(type, offer);
    return true;
}

void SmithyShop::_add_equipment(std::string_view type, const SmithyOffer& offer) {
    GearRecords gear(_gm.get_player_data());
    gear.add_owned(type, offer.name);
    const json& rec = find_equipment_record(_data.equipment_data, type, offer.name, MatchBy::Name);
    std::int64_t durability = offer.durability > 0 ? offer.durability : DEFAULT_DURABILITY;
    // The record overrides the figure chosen above, which stays as the fallback handed to get_int.
    // 铁蒺藜 is offered with 0, so without a durability in its record it starts at
    // DEFAULT_DURABILITY, while 铁盾 would start at 100.
    if (rec.contains("durability")) durability = get_int(rec, "durability", durability);
    gear.set_durability(offer.name, durability);
    // Sturdiness is written only when the record defines it; there is no default as there is for
    // durability.
    if (rec.contains("sturdy_value")) gear.set_sturdiness(offer.name, get_int(rec, "sturdy_value"));
    _gm.set_encyclopedia_got(codex_category(type), offer.name);
}

} // namespace sy
