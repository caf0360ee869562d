// The shipped content against every name the rules key on. Runs in CI, so content and
// rules cannot drift apart.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/gear/starter_equipment.h"
#include "platform/text.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

class ShippedContent : public ::testing::Test {
protected:
    void SetUp() override {
        // The loaders are called directly, without starting the game. What they log is what
        // LoadsWithoutErrorOrWarning reads, and the accessors below return the same objects that
        // are filled here.
        dm().load_all_data();
        mf().load_monsters();
        pf().init_systems();
    }
    DataManager& dm() { return g.game().data_manager(); }
    MonsterFactory& mf() { return g.game().monster_factory(); }
    ProfessionFactory& pf() { return g.game().profession_factory(); }

    TestGame g;
};

// Takes ASCII digits only; a full-width digit counts as part of a name.
bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Built once on the first call and shared afterwards. Experience is in the set too: like money it
// is written with an amount and needs no item record.
const std::set<std::u32string>& currency_names() {
    static const std::set<std::u32string> names = {U"银两", U"斗气", U"名望", U"魂铜", U"经验"};
    return names;
}

// "（30%概率）" or "（30%~60%概率）"; ranges only where allowed.
bool is_chance(const std::u32string& s, bool allow_range) {
    // The length is tested first, since front and substr need enough characters to work on. The
    // last three characters must be 概, 率 and the closing parenthesis.
    if (s.size() < 5 || s.front() != U'（' || s.substr(s.size() - 3) != U"概率）") return false;
    // Drops one character in front and three behind: "（30%概率）" has seven characters and leaves the
    // three of "30%".
    const std::u32string body = s.substr(1, s.size() - 4);
    // Wants a closing percent sign and, before it, only digits and dots with at least one digit:
    // "0.5%" passes, while "%" and ".%" fail.
    auto is_percent = [](const std::u32string& p) {
        if (p.size() < 2 || p.back() != U'%') return false;
        bool digit = false;
        for (std::size_t i = 0; i + 1 < p.size(); ++i) {
            if (is_digit(p[i]))
                digit = true;
            else if (p[i] != U'.')
                return false;
        }
        return digit;
    };
    // Splits at the first tilde, "30%~60%" into "30%" and "60%". A second tilde would fall into
    // the right half and fail there, as it is neither digit nor dot.
    const std::size_t tilde = body.find(U'~');
    if (tilde == std::u32string::npos) return is_percent(body);
    return allow_range && is_percent(body.substr(0, tilde)) && is_percent(body.substr(tilde + 1));
}

// The item names of a drop string written in the canonical form the battle reads:
// parts joined by "，", currencies with an amount, items with a count and a chance.
// An empty result with ok false means a part broke the form.
std::vector<std::string> drop_items(const std::string& drop, bool& ok, std::string& bad) {
    std::vector<std::string> items;
    // Set here, so a value left over from an earlier call does not matter. A part that breaks the
    // form clears ok but does not end the loop: later parts are still read, names already found
    // stay in the result, and bad holds the last part that failed.
    ok = true;
    if (drop.empty() || drop == "无") return items;
    // In UTF-32 each index is one character, so the Chinese punctuation can be compared and cut
    // like any other character; in UTF-8 it takes several bytes.
    const std::u32string text = to_u32(drop);
    std::size_t start = 0;
    std::set<std::u32string> currencies_seen;
    // The comparison includes text.size() so that a trailing "，" yields one more, empty part. That
    // part has no name and is reported instead of being passed over.
    while (start <= text.size()) {
        std::size_t end = text.find(U'，', start);
        if (end == std::u32string::npos) end = text.size();
        const std::u32string part = text.substr(start, end - start);
        start = end + 1;
        std::size_t i = 0;
        // The name ends at the first digit or opening parenthesis. "熊皮1（0.5%概率）" splits into the
        // name 熊皮, the count 1 and the rest "（0.5%概率）", so an item name must not contain a digit.
        while (i < part.size() && !is_digit(part[i]) && part[i] != U'（')
            ++i;
        const std::u32string name = part.substr(0, i);
        std::size_t j = i;
        while (j < part.size() && is_digit(part[j]))
            ++j;
        const std::u32string rest = part.substr(j);
        const bool has_count = j > i;
        // A currency needs its amount and may stand without a chance or with a range. The insert
        // into currencies_seen comes last in the condition and fails when the name was already
        // there.
        if (currency_names().count(name)) {
            // Only the first place of a currency counts, so each is named once.
            if (!has_count || (!rest.empty() && !is_chance(rest, true)) ||
                !currencies_seen.insert(name).second) {
                ok = false;
                bad = to_utf8(part);
            }
        } else if (name.empty() || !has_count || !is_chance(rest, false)) {
            // "银两 15" also ends here: with the space its name is no longer a currency, and as an
            // item it lacks a chance.
            ok = false;
            bad = to_utf8(part);
        } else {
            // Whether such an item exists is not asked here; the caller looks the name up.
            items.push_back(to_utf8(name));
        }
        if (end == text.size()) break;
    }
    return items;
}

TEST_F(ShippedContent, LoadsWithoutErrorOrWarning) {
    for (const auto& e : g.log().entries()) {
        // Info is the only level allowed, so a single warning from any of the three loaders in
        // SetUp fails the test.
        EXPECT_EQ(e.level, LogLevel::Info) << e.line;
    }
    EXPECT_TRUE(dm().is_data_loaded());
}

// Every gear row of the codex has an equipment record with the same numbers and texts,
// and every record of the smithy's files is a codex row.
TEST_F(ShippedContent, CodexGearHasMatchingEquipmentRecords) {
    // The category is the codex key, the stem is the key in equipment_data, and the array is the
    // list inside that object.
    struct Slot {
        const char* category;
        const char* stem;
        const char* array;
    };
    const Slot slots[] = {{"主武器", "zhuwuqi", "main_weapons"},
                          {"副武器", "fuwuqi", "sub_weapons"},
                          {"护盾", "hudun", "shields"},
                          {"服饰", "fushi", "clothing"},
                          {"配饰", "peishi", "accessories"}};
    for (const Slot& s : slots) {
        const json& records = get_list(get_object(dm().equipment_data, s.stem), s.array);
        ASSERT_FALSE(records.empty()) << s.stem;
        std::set<std::string> record_names;
        for (const auto& r : records) {
            // Records are found by name below, so a second record with the same name would make
            // the match ambiguous.
            EXPECT_TRUE(record_names.insert(get_text(r, "name")).second)
                << "duplicate " << get_text(r, "name");
        }
        std::set<std::string> codex_names;
        for (const auto& row : get_list(dm().encyclopedia_data, s.category)) {
            const std::string name = get_text(row, "name");
            if (name == "???") continue;
            codex_names.insert(name);
            const json* record = nullptr;
            for (const auto& r : records) {
                if (get_text(r, "name") == name) record = &r;
            }
            // Fatal, because the pointer is dereferenced in the loop below. It points into
            // records, which is not changed here.
            ASSERT_NE(record, nullptr) << s.category << " " << name;
            // Goes by the keys of the codex row, so a record may hold more fields than its row but
            // none of the row's may be missing or different.
            for (auto it = row.begin(); it != row.end(); ++it) {
                // The accessory shop's own texts describe accessories.
                if (it.key() == "got" || (std::string(s.category) == "配饰" && it.key() == "desc")) continue;
                // A key missing from the record gives a null, which differs from the row's value
                // and so names the field in the failure.
                EXPECT_EQ((*record).value(it.key(), json()), it.value()) << name << " " << it.key();
            }
        }
        // Covers the other direction: a record that no codex row names makes the two sets differ.
        EXPECT_EQ(record_names, codex_names) << s.stem;
    }
}

// Maximum durability as the smithy restores it.
TEST_F(ShippedContent, EquipmentDurabilityAgreesWithTheSmithyTable) {
    // Shields are the only gear here whose durability depends on the name; weapons, clothing and
    // sub weapons each have one value for all.
    const std::map<std::string, std::int64_t> shields = {
        {"木盾", 50}, {"铁盾", 100}, {"钢盾", 300}, {"玄铁盾", 600}};
    for (const auto& r : get_list(get_object(dm().equipment_data, "zhuwuqi"), "main_weapons")) {
        EXPECT_EQ(get_int(r, "durability"), 650) << get_text(r, "name");
        EXPECT_GT(get_int(r, "sturdy_value"), 0) << get_text(r, "name");
    }
    for (const auto& r : get_list(get_object(dm().equipment_data, "fushi"), "clothing")) {
        EXPECT_EQ(get_int(r, "durability"), 500) << get_text(r, "name");
    }
    for (const auto& r : get_list(get_object(dm().equipment_data, "hudun"), "shields")) {
        // Fatal, because at() in the next line would throw for a shield missing from the table.
        ASSERT_TRUE(shields.count(get_text(r, "name"))) << get_text(r, "name");
        EXPECT_EQ(get_int(r, "durability"), shields.at(get_text(r, "name")));
    }
    for (const auto& r : get_list(get_object(dm().equipment_data, "fuwuqi"), "sub_weapons")) {
        EXPECT_EQ(get_int(r, "durability"), 100) << get_text(r, "name");
    }
    // The smithy sells each profession's four weapons and its clothing.
    const std::map<std::string, std::vector<std::string>> by_profession = {
        {"锦衣卫", {"绣春刀", "青鸾刀", "飞鱼刃", "断月·云裳", "飞鱼锦绣袍"}},
        {"武士", {"打刀", "野太刀", "村正", "血樱·落花", "剑豪阵羽织"}},
        {"特辖军", {"黑铁战斧", "惩戒之斧", "沙皇鞭刃", "裁决·轻语", "铁血禁卫铠"}},
        {"符咒术士", {"桃木剑", "八卦铜钱剑", "招魂幡", "万象·归墟", "阴阳星宿袍"}},
    };
    // Gear without a record gives no bonus, so the starter kit must have records.
    for (const StarterEquipmentRow& row : STARTER_EQUIPMENT) {
        // Ties the constants used for the starter kit to the data, so a change on either side
        // alone fails.
        EXPECT_EQ(dm().get_equipment_durability("主武器", row.weapon), STARTER_WEAPON_DURABILITY)
            << row.weapon;
        EXPECT_EQ(dm().get_equipment_durability("服饰", row.clothing), STARTER_CLOTHING_DURABILITY)
            << row.clothing;
        // The first name in each list must therefore be the starter weapon; the order of
        // by_profession matters.
        EXPECT_EQ(by_profession.at(row.profession).front(), row.weapon);
    }
    for (const auto& [profession, names] : by_profession) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            // Indices 0 to 3 are the four weapons and index 4 is the clothing, so a fifth weapon
            // would be looked up in the wrong category.
            const char* type = i < 4 ? "主武器" : "服饰";
            EXPECT_EQ(get_text(dm().get_encyclopedia_item(type, names[i]), "owner"), profession) << names[i];
        }
    }
}

TEST_F(ShippedContent, EveryNamedMonsterExistsWithUniqueIdsAndNames) {
    // Monsters whose behaviour the battle keys by name.
    const char* rule_names[] = {"毒蛇", "铁面千户", "鸟嘴医生", "疫鬼", "希",   "凑企鹅", "鸠鸠",
                                "山贼", "野猪",     "熊",       "土匪", "盐枭", "反叛军", "孤魂"};
    // A rule keyed by a name would simply stop applying if the content renamed its monster, and
    // contains reports that without adding an entry.
    for (const char* name : rule_names)
        EXPECT_TRUE(mf().monsters_by_name.contains(name)) << name;

    // Bounty pools go by id and the battle by name, so both must agree.
    const std::pair<const char*, const char*> bounty[] = {
        {"xi", "希"},        {"penguin", "凑企鹅"},
        {"rebel", "反叛军"}, {"iron_faced_qianhu", "铁面千户"},
        {"pigeon", "鸠鸠"},  {"bird_doctor", "鸟嘴医生"}};
    for (const auto& [id, name] : bounty)
        EXPECT_EQ(get_text(dm().get_monster_data(id), "name"), name) << id;

    std::set<std::string> ids, names;
    for (const auto& e : mf().get_all_monsters()) {
        EXPECT_TRUE(ids.insert(get_text(e, "id")).second) << "duplicate id " << get_text(e, "id");
        EXPECT_TRUE(names.insert(get_text(e, "name")).second) << "duplicate name " << get_text(e, "name");
        EXPECT_FALSE(get_text(e, "id").empty());
        EXPECT_FALSE(get_text(e, "name").empty());
    }
    // The data manager and the factory must know equally many monsters; a repeated id makes the
    // set smaller than the list.
    EXPECT_EQ(dm().monster_ids_in_file_order().size(), ids.size());
}

TEST_F(ShippedContent, EveryPoolEntryIsAMonster) {
    // The object zone_pools holds a second one of the same name, and the pools are in the inner
    // one.
    const json& pools = get_object(get_object(dm().encounter_data, "zone_pools"), "zone_pools");
    for (const char* id :
         {"rose_mountain", "luoyang_mountain", "luoyang_mountain_road", "road_a", "shuangyu_city"}) {
        // Fatal, because pools is const and indexing it with a missing key is undefined in the
        // json library.
        ASSERT_TRUE(pools.contains(id)) << id;
        EXPECT_FALSE(get_list(pools[id], "monsters").empty()) << id;
    }
    for (auto it = pools.begin(); it != pools.end(); ++it) {
        for (const char* list : {"monsters", "elite_pool"}) {
            for (const auto& entry : get_list(it.value(), list)) {
                const std::string id = get_text(entry, "monster_id");
                EXPECT_GT(get_int(entry, "probability"), 0) << it.key() << " " << id;
                // The id "empty" stands for no monster and is accepted in the ordinary list only.
                // In elite_pool it would have to be a real monster like the rest.
                if (std::string(list) == "monsters" && id == "empty") continue;
                EXPECT_FALSE(dm().get_monster_data(id).empty()) << it.key() << " " << id;
            }
        }
    }
}

// The abyss needs boss and ordinary candidates that scale, and 鸠鸠 with tiers.
TEST_F(ShippedContent, FloorsFindTheirMonsters) {
    std::map<std::string, int> scaling_by_type;
    for (const auto& e : mf().get_all_monsters()) {
        const json& ls = get_object(e, "level_scaling");
        if (!get_bool(ls, "enabled")) continue;
        EXPECT_EQ(get_text(ls, "type"), "tiered") << get_text(e, "name");
        const json& tiers = get_list(ls, "tiers");
        ASSERT_FALSE(tiers.empty()) << get_text(e, "name");
        // The level at which the coming tier must start. With a base level of 1, the tiers 1 to 50
        // and 51 to 200 move it to 51 and then to 201; a gap or an overlap fails at the tier where
        // it occurs.
        std::int64_t next = get_int(ls, "base_level", 1);
        for (const auto& t : tiers) {
            const json& range = get_list(t, "level_range");
            // Fatal, since both ends of the range are read next.
            ASSERT_EQ(range.size(), 2u) << get_text(e, "name");
            EXPECT_EQ(to_int(range[0]), next) << get_text(e, "name") << ": tiers must follow each other";
            EXPECT_LE(to_int(range[0]), to_int(range[1]));
            next = to_int(range[1]) + 1;
        }
        EXPECT_EQ(next, 201) << get_text(e, "name") << ": tiers reach the top floor";
        // A monster is counted under its type and, if it has one, under its category, so a single
        // monster can satisfy two of the groups asked for below.
        ++scaling_by_type[get_text(e, "type")];
        if (e.contains("category")) ++scaling_by_type[get_text(e, "category")];
    }
    // A group that was never counted reads as 0 through operator[] and fails by name.
    for (const char* type : {"人类", "野兽", "灵异", "boss"})
        EXPECT_GT(scaling_by_type[type], 0) << type;
    EXPECT_TRUE(get_bool(get_object(mf().monsters_by_name["鸠鸠"], "level_scaling"), "enabled"));
    for (const char* fallback : {"希", "凑企鹅", "反叛军"}) {
        // With an empty id the monster is found by its name alone. Level 120 checks that these
        // three can be made far above the early levels.
        auto m = mf().create_monster("", fallback, 120);
        ASSERT_TRUE(m) << fallback;
        EXPECT_EQ(m->level, 120);
    }
}

// Monster strength follows the hero's sheet: a level-1 hero has about 126 aura, a bare
// level-30 hero about 1528. Stats never fall as the level rises.
TEST_F(ShippedContent, MonsterCurveFollowsTheHero) {
    // One number for a monster's strength: health, attack and defence with fixed weights, plus
    // shares for the fields given in percent. Health 100, attack 10 and defence 4 with no
    // percentages give 100 + 20 + 6 = 126. The cast drops the fraction.
    auto aura = [](const Monster& m) {
        return static_cast<std::int64_t>(static_cast<double>(m.hp) + 2.0 * m.attack + 1.5 * m.defense +
                                         m.crit_rate / 100 * m.attack * (m.crit_damage / 100) * 0.5 +
                                         m.damage_bonus / 100 * m.attack * 2 +
                                         m.damage_reduction / 100 * m.defense * 2);
    };
    for (const auto& e : mf().get_all_monsters()) {
        if (!get_bool(get_object(e, "level_scaling"), "enabled")) continue;
        const std::string name = get_text(e, "name");
        const bool boss = get_text(e, "type") == "boss";
        // Reset for each monster and then carried from level to level, so every level is compared
        // with the one before. Equal values pass, which lets a stat stand still but not fall.
        std::int64_t last_hp = 0, last_attack = 0;
        for (std::int64_t level = 1; level <= 200; ++level) {
            auto m = mf().create_monster("", name, level);
            ASSERT_TRUE(m);
            EXPECT_GE(m->hp, last_hp) << name << " level " << level;
            EXPECT_GE(m->attack, last_attack) << name << " level " << level;
            last_hp = m->hp;
            last_attack = m->attack;
            if (level == 1) {
                // Bosses and the others have separate bands, 200 to 450 and 60 to 200, so at level
                // 1 a boss is never weaker than an ordinary monster.
                EXPECT_GE(aura(*m), boss ? 200 : 60) << name;
                EXPECT_LE(aura(*m), boss ? 450 : 200) << name;
                // A level-1 hero's attack of 10 must get through.
                EXPECT_LE(m->defense, 6) << name;
            }
            if (level == 30) {
                // Beside the hero's 1528 or so, an ordinary monster may be weaker or stronger,
                // from 900 to 2500, while a boss has about twice that aura or more.
                EXPECT_GE(aura(*m), boss ? 3000 : 900) << name;
                EXPECT_LE(aura(*m), boss ? 6000 : 2500) << name;
            }
        }
    }
}

TEST_F(ShippedContent, EveryDropIsReadableAndEveryMaterialIsAnItem) {
    // One table for both files, keyed by name, so an item that appears in both is reported as a
    // duplicate.
    std::map<std::string, json> items;
    for (const char* file : {"data/items/items.json", "data/items/medicine.json"}) {
        // Kept in a variable of its own because list may refer into it.
        const json table = dm().load_json_file(file);
        // The two files name their array differently, so the key is chosen by the file name.
        const json& list =
            get_list(table, std::string(file).find("medicine") != std::string::npos ? "medicines" : "items");
        ASSERT_FALSE(list.empty()) << file;
        for (const auto& r : list) {
            EXPECT_TRUE(items.emplace(get_text(r, "name"), r).second)
                << "duplicate item " << get_text(r, "name");
        }
    }
    for (const auto& e : mf().get_all_monsters()) {
        bool ok = true;
        std::string bad;
        // drop_items runs once, before the first pass of the loop, so ok and bad are final when
        // they are checked after it, even if the drop holds no item.
        for (const std::string& item : drop_items(get_text(e, "drop"), ok, bad)) {
            EXPECT_TRUE(items.count(item)) << get_text(e, "name") << " drops " << item;
        }
        EXPECT_TRUE(ok) << get_text(e, "name") << ": " << bad;
    }
    // Sold in the own shop, handed to the merchant, used from the bag, granted by the console.
    for (const char* name : {"生肉", "蛇皮", "蛇毒腺", "熊爪", "熊胆", "熊皮", "企鹅持的石", "鸠鸠的背带裤",
                             "残魂", "精魂", "鸟嘴面具", "聚魂散"}) {
        // These names are used by rules outside the drop strings, so the loop over the monsters
        // alone would not notice one that is missing.
        EXPECT_TRUE(items.count(name)) << name;
    }
    // Fatal, because operator[] would otherwise insert an empty record and the price check would
    // fail with a misleading value.
    ASSERT_TRUE(items.count("聚魂散"));
    EXPECT_EQ(get_int(items["聚魂散"], "price"), 500);
}

// Tests the reader itself, without a game: if it accepted a bad form, the check of the shipped
// drops would pass without meaning anything.
TEST(ContentCheck, DropReaderAcceptsOnlyTheCanonicalForm) {
    struct Case {
        const char* drop;
        bool ok;
        std::size_t items;
    };
    const Case cases[] = {
        {"银两15，经验40，生肉1（60%概率）", true, 1},
        {"斗气10（30%~60%概率），熊皮1（0.5%概率）", true, 1},
        {"无", true, 0},
        {"银两 15", false, 0},              // a space before the amount is not read
        {"生肉（60%概率）", false, 0},      // an item needs its count
        {"生肉1（30%~60%概率）", false, 1}, // an item takes no range
        {"生肉1(60%概率)", false, 0},       // plain parentheses leave 率) behind
        {"银两15，银两20", false, 0},       // only the first place of a currency is read
    };
    for (const Case& c : cases) {
        bool ok = true;
        std::string bad;
        drop_items(c.drop, ok, bad);
        EXPECT_EQ(ok, c.ok) << c.drop;
    }
}

TEST_F(ShippedContent, CropsMatchTheCodex) {
    // Maps the keys of farming_data to the season names the codex shows.
    const std::map<std::string, std::string> seasons = {
        {"spring", "春季"}, {"summer", "夏季"}, {"autumn", "秋季"}, {"winter", "冬季"}};
    std::map<std::string, std::pair<std::string, std::int64_t>> crops;
    std::set<std::string> ids;
    for (const auto& [key, season] : seasons) {
        const json& group = get_object(dm().farming_data, key);
        EXPECT_EQ(get_text(group, "season_name"), season);
        for (const auto& c : get_list(group, "crops")) {
            // Ids must be unique across all four seasons, as the set is declared outside the loop.
            EXPECT_TRUE(ids.insert(get_text(c, "id")).second) << get_text(c, "id");
            crops[get_text(c, "name")] = {season, get_int(c, "grow_time")};
        }
    }
    const json& rows = get_list(dm().encyclopedia_data, "农作物");
    // With equal sizes, finding every codex row among the crops also means that no crop lacks a
    // row, provided the row names differ.
    EXPECT_EQ(crops.size(), rows.size());
    for (const auto& row : rows) {
        const std::string name = get_text(row, "name");
        ASSERT_TRUE(crops.count(name)) << name;
        EXPECT_EQ(crops[name].first, get_text(row, "season")) << name;
        // The farming data counts seconds and the codex shows whole hours: 14400 / 3600 gives
        // "4小时".
        EXPECT_EQ(std::to_string(crops[name].second / 3600) + "小时", get_text(row, "grow_time")) << name;
    }
    std::set<std::string> achievements;
    for (const auto& a : get_list(get_object(dm().farming_data, "farming_config"), "achievements")) {
        achievements.insert(get_text(a, "id"));
    }
    // Compared as whole sets, so an added achievement fails here just like a missing or renamed
    // one.
    EXPECT_EQ(achievements, (std::set<std::string>{"first_harvest", "four_seasons", "legendary_master",
                                                   "diligent_gardener", "harvest_year", "no_wither"}));
}

TEST_F(ShippedContent, MapRegionsAreZones) {
    const std::set<std::string> zones = {"霜雨城", "落霞洞", "烟花村", "玫瑰山", "落阳山", "落阳山路", "路A"};
    std::set<std::string> explorable;
    for (const auto& r : get_list(get_object(dm().map_data, "L1"), "regions")) {
        // An area needs at least three corners. This applies to every region, explorable or not.
        EXPECT_GE(get_list(r, "polygon").size(), 3u) << get_text(r, "name");
        if (get_text(r, "status") == "可探索") explorable.insert(get_text(r, "name"));
    }
    // Equality works both ways: a zone without an explorable region fails, and so does an
    // explorable region that is no zone.
    EXPECT_EQ(explorable, zones);
}

TEST_F(ShippedContent, StrollsGrantRealCollectiblesAndGames) {
    std::set<std::string> collectibles;
    for (auto it = dm().collectibles_data.begin(); it != dm().collectibles_data.end(); ++it) {
        // begin and end come from two separate calls, so get_object has to return the same object
        // both times.
        for (auto item = get_object(it.value(), "items").begin();
             item != get_object(it.value(), "items").end(); ++item) {
            collectibles.insert(item.key());
        }
    }
    const std::set<std::string> games = {"guess_number", "box_pushing", "memory_card", "rhythm"};
    const json& locations = get_list(get_object(dm().stroll_data, "firework_village"), "locations");
    ASSERT_FALSE(locations.empty());
    // Shared by the two places where choices occur. Both keys are optional, and a choice with
    // neither passes.
    auto check_choices = [&](const json& choices) {
        for (const auto& c : choices) {
            if (c.contains("collectible")) {
                // An unknown id would be refused by add_collectible, leaving the player without
                // the promised find.
                EXPECT_TRUE(collectibles.count(get_text(c, "collectible"))) << get_text(c, "collectible");
            }
            if (c.contains("trigger_mini_game")) {
                EXPECT_TRUE(games.count(get_text(c, "trigger_mini_game")))
                    << get_text(c, "trigger_mini_game");
            }
        }
    };
    for (const auto& loc : locations) {
        EXPECT_FALSE(get_list(loc, "events").empty()) << get_text(loc, "id");
        for (const auto& ev : get_list(loc, "events")) {
            check_choices(get_list(ev, "choices"));
            // Events may also hold choices inside their stages, one level deeper, and those must
            // name real collectibles and games too.
            for (const auto& st : get_list(ev, "stages"))
                check_choices(get_list(st, "choices"));
        }
    }
}

TEST_F(ShippedContent, FourProfessionsMatchTheCodex) {
    std::set<std::string> names;
    for (const auto& p : pf().get_all_professions())
        names.insert(get_text(p, "name"));
    EXPECT_EQ(names, (std::set<std::string>{"锦衣卫", "武士", "特辖军", "符咒术士"}));
    // The set would hide a profession listed twice, so the number of loaded classes is checked as
    // well.
    EXPECT_EQ(dm().classes_data.size(), 4u);
    for (const std::string& name : names) {
        const auto p = pf().create_profession_by_name(name);
        // Fatal, because the result is dereferenced in the lines below.
        ASSERT_TRUE(p);
        EXPECT_EQ(p->description, get_text(dm().get_encyclopedia_item("职业", name), "desc"));
        EXPECT_EQ(p->skills.size(), 3u) << name;
        EXPECT_EQ(p->potentials.size(), 5u) << name;
    }
}

} // namespace
} // namespace sy
