/*
 * Holds the codex's entries as code and turns them into JSON rows. build_encyclopedia_tables calls
 * a builder for each category that has rows here and stores the result under the category's name.
 * Inside a builder, a local lambda fixes the keys of a row, so adding an entry is one more call,
 * and the order of the calls is the order of the rows. The tables belong to the caller; the only
 * state kept between calls is the list of category names, which has to stay in step with the keys
 * set in the build.
 */
#include "game/core/encyclopedia_tables.h"

namespace sy {

namespace {

json profession_rows() {
    json rows = json::array();
    auto add = [&rows](const char* name, const char* desc) {
        // The braces become a JSON object because each inner pair is a two-element list that
        // starts with a string. If one of them had a third element, the whole row would turn into
        // an array.
        rows.push_back({{"name", name}, {"desc", desc}, {"got", false}});
    };
    add("锦衣卫", "皇城禁卫，擅用绣春刀，控场爆发兼备");
    add("武士", "东瀛浪人，擅用居合斩，近战无敌");
    add("特辖军", "北国铁骑，擅用战斧，范围压制");
    add("符咒术士", "道门传人，擅用符咒，召唤控场");
    add("???", "隐藏职业，身份不明");
    return rows;
}

json main_weapon_rows() {
    json rows = json::array();
    // special is the one optional argument: nullptr means the weapon has none. The other strings
    // go into the row unconditionally.
    auto add = [&rows](const char* name, const char* owner, const char* level, int atk, const char* effect,
                       const char* special) {
        json row = {{"name", name}, {"owner", owner},   {"level", level},
                    {"atk", atk},   {"effect", effect}, {"got", false}};
        // Without a special the key is left out, not stored as null, so readers have to test for
        // it. The level does not tell either: 断月·云裳 is 终极 and has one, 万象·归墟 is 终极 and has none.
        if (special) row["special"] = special;
        rows.push_back(std::move(row));
    };
    add("绣春刀", "锦衣卫", "初始", 12, "专属特技：诏狱·令回复+0.5/秒", nullptr);
    add("青鸾刀", "锦衣卫", "成长", 18, "专属特技：使用技能三有10%概率不消耗诏狱·令", nullptr);
    add("飞鱼刃", "锦衣卫", "成长", 25, "专属特技：普攻冷却减少0.4秒", nullptr);
    // Adjacent literals join into one string, so the three effects form a single special text with
    // a line break between them. The comma after the first literal is what separates effect from
    // special.
    add("断月·云裳", "锦衣卫", "终极", 40,
        "专属特技：暴击伤害+50%，暴击率+20%，发动技能三50%概率不消耗诏狱·令",
        "【龙威】攻击时10%概率使敌人获得<跪伏>buff\n"
        "【破邪】每造成一次暴击伤害，恢复0.5诏狱·令\n"
        "【天子禁卫】对处于<跪伏>状态的敌人，发动技能不消耗诏狱·令");
    add("打刀", "武士", "初始", 15, "专属特技：技能一蓄力达到满蓄力的时间减少1秒", nullptr);
    add("野太刀", "武士", "成长", 22, "专属特技：使用技能一命中敌人时，有20%概率多获得1.0点「气」", nullptr);
    add("村正", "武士", "成长", 30, "专属特技：技能三的「无我」状态持续时间增加5秒", nullptr);
    add("血樱·落花", "武士", "终极", 45, "专属特技：「无我」状态持续时间+10秒，每秒流失2%生命，暴击伤害+100%",
        "【嗜血】击中敌人50%概率回复1%最大生命值\n"
        "【妖异】攻击15%概率附加<诅咒>（怪物攻击力降低20%，持续5秒）");
    add("黑铁战斧", "特辖军", "初始", 20, "专属特技：最终获得的屏障值+20%", nullptr);
    add("惩戒之斧", "特辖军", "成长", 36, "专属特技：技能二的流血效果持续时间+3秒", nullptr);
    add("沙皇鞭刃", "特辖军", "成长", 50, "专属特技：技能三的恐惧领域持续时间+8秒", nullptr);
    add("裁决·轻语", "特辖军", "终极", 65, "专属特技：防御力+60，技能三恐惧领域时间+7秒",
        "【归乡人】反伤5%\n"
        "【灭族】30%概率对敌人多造成一次伤害");
    add("桃木剑", "符咒术士", "初始", 8, "制符成功率+10%", nullptr);
    add("八卦铜钱剑", "符咒术士", "成长", 13, "基础法器", nullptr);
    add("招魂幡", "符咒术士", "成长", 22, "召唤物+1", nullptr);
    add("万象·归墟", "符咒术士", "终极", 30, "精神+30，灵力上限+50", nullptr);
    add("???", "未知", "未知", 0, "未知武器", nullptr);
    return rows;
}

json sub_weapon_rows() {
    json rows = json::array();
    // The damage key is attack here but atk in the main weapon rows, so code that handles both
    // categories has to look up each by its own key. The owner is the same for the whole category
    // and therefore no argument.
    auto add = [&rows](const char* name, int attack, const char* effect) {
        rows.push_back(
            {{"name", name}, {"owner", "通用"}, {"attack", attack}, {"effect", effect}, {"got", false}});
    };
    add("柳叶飞刀袋", 20, "容纳15枚柳叶飞刀。命中后，十秒内暴击率+15%。冷却5秒。");
    add("铁蒺藜", 15, "容纳5枚铁蒺藜。命中后，敌人每秒流失5%生命，持续5秒。冷却10秒。");
    add("袖箭", 25, "可携带2发。命中后，下次普攻伤害提升25%。冷却15秒。");
    add("飞蝗石", 15, "可携带3颗。命中后，立即恢复30%最大生命值。冷却15秒。");
    add("追魂钉", 18, "可携带2颗。命中后，敌人每秒流失9%生命，持续5秒。冷却10秒。");
    add("连环扣", 24, "可携带2颗。命中后，下次技能伤害提升30%。冷却20秒。");
    add("三魂粉", 0, "可携带1包。使用后无敌2秒。");
    add("透骨钉", 30, "可携带2支。命中后，暴击伤害提升100%，持续2秒。冷却60秒。");
    return rows;
}

json accessory_rows() {
    json rows = json::array();
    auto add = [&rows](const char* name, const char* desc) {
        rows.push_back({{"name", name}, {"desc", desc}, {"got", false}});
    };
    // Repeats the text of DEFAULT_ACCESSORY_NAME and DEFAULT_ACCESSORY_DESC as literals; a change
    // to those constants does not reach this row.
    add("不知来历的手链", "手链有两颗刻字的玉，上面刻着【柳萤】，你不清楚它是怎么来的。");
    add("斗笠", "遮风避雨，神秘无上");
    add("腰带", "可挂常用物品，也可正体态");
    add("耳环", "一对形状典雅且神秘的耳环");
    add("十字架", "护身符作用，外表漆黑");
    add("???", "神秘饰品，效果未知");
    return rows;
}

json shield_rows() {
    json rows = json::array();
    auto add = [&rows](const char* name, int def, int shield_value, const char* desc) {
        rows.push_back(
            {{"name", name}, {"def", def}, {"shield_value", shield_value}, {"desc", desc}, {"got", false}});
    };
    add("木盾", 5, 50, "铁匠铺打造，消耗银两+基础材料");
    add("铁盾", 12, 100, "铁匠铺打造，消耗银两+精铁");
    add("钢盾", 20, 300, "铁匠铺打造，消耗银两+寒钢");
    add("玄铁盾", 30, 600, "铁匠铺打造，消耗银两+玄铁");
    add("???", 0, 0, "未知护盾");
    return rows;
}

json clothing_rows() {
    json rows = json::array();
    // attrs is an object whose keys differ from row to row: 飞鱼锦绣袍 has life, attack and
    // damage_reduce, 剑豪阵羽织 only life and defense. It is taken by value so that it can be moved
    // into the row. The level is 1 for the whole category.
    auto add = [&rows](const char* name, const char* owner, json attrs, const char* effect) {
        rows.push_back({{"name", name},
                        {"owner", owner},
                        {"level", 1},
                        {"attrs", std::move(attrs)},
                        {"effect", effect},
                        {"got", false}});
    };
    add("飞鱼锦绣袍", "锦衣卫", {{"life", 50}, {"attack", 100}, {"damage_reduce", 5}},
        "满级解锁特技：诏狱·令上限提升至30。战斗中装备时，技能三变化为：点按消耗15诏狱·令（10秒不回复），"
        "长按消耗30诏狱·令（800%伤害，5秒真实伤害，无回复限制）");
    add("剑豪阵羽织", "武士", {{"life", 200}, {"defense", 2}},
        "满级解锁特技：气上限提升至5，生命值低于生命值上限10%时，每秒恢复50%当前最大生命值，持续2秒");
    add("铁血禁卫铠", "特辖军", {{"defense", 50}, {"crit_damage", 20}},
        "满级解锁特技：每损失5%屏障值（如果有）获得一层「血怒」，每层血怒存在5秒，每层血怒增益：暴击伤害15%，"
        "可叠加，血怒层数上限999");
    add("阴阳星宿袍", "符咒术士", {{"life", 35}, {"damage_add", 3}}, "满级解锁特技：符咒效果+20%");
    // Spelled out because empty braces would make attrs null instead of an object without entries.
    add("???", "未知", json::object(), "未知服饰");
    return rows;
}

json buff_rows() {
    json rows = json::array();
    // These rows carry no got key, unlike those of the other builders, so code that walks over all
    // categories cannot count on finding it.
    auto add = [&rows](const char* name, const char* desc) {
        rows.push_back({{"name", name}, {"desc", desc}});
    };
    add("天子禁卫", "断月·云裳专属，对「跪伏」敌人发动技能不消耗诏狱·令");
    add("破邪", "断月·云裳专属，暴击伤害恢复0.5诏狱令");
    add("无我之境", "武士专属，触发大招时重置所有技能冷却");
    add("符海", "符咒术士专属，使用符咒20%概率不消耗符纸");
    add("镇压", "特辖军专属，攻击时20%概率使敌人进入「恐惧」");
    add("跪伏", "锦衣卫龙威特效，敌人无法行动1.5秒");
    add("诅咒", "武士妖异特效，敌人受伤增加20%，持续5秒");
    add("失智", "特辖军沙皇之鞭特效，敌人无法移动2秒");
    add("符篆增幅", "符咒术士专属，阴阳星宿袍解锁后符咒效果+20%");
    add("愤怒", "怪物被吸引后50%概率触发，攻击力+2，生命+100");
    add("传诏", "【双龙戏珠】残响效果，状态结束时获得，技能不消耗诏狱令，持续10秒");
    add("剑心", "【剑随我心】残响效果，状态结束时获得，技能三不流失生命值，可叠加");
    add("家", "【卸甲归乡】残响效果，生命值消耗至1时触发，无敌状态，持续5秒");
    add("杀意", "振刀成功时获得，绝境振刀资源，最多20层，用于发动绝境振刀");
    add("破军", "铁面千户普攻振刀成功获得，下次攻击必定暴击");
    add("小黑子", "鸠鸠普攻振刀成功获得，对鸠鸠伤害+15%，持续10秒");
    add("免疫", "鸟嘴医生振刀成功获得，免疫下次瘟疫标记");
    add("龙魂", "【龙魂】残响效果，暴击获得，叠满10层后龙体待命，受到致命伤害时触发龙体状态");
    add("龙体",
        "【龙魂】残响效果，生命值归零时触发，持续10秒（锦衣卫额外增加诏狱令数量秒），期间击败怪物则胜利");
    add("樱花", "【樱花散】残响效果，技能三发动获得，抵挡致命伤害");
    add("不死鸟", "【不死鸟】残响效果，生命归零时触发，回复80%最大生命值，冷却180秒");
    add("???", "未知效果");
    return rows;
}

json title_rows() {
    json rows = json::array();
    // got is an argument here because one title is held from the start; the others begin as false.
    auto add = [&rows](const char* name, const char* desc, bool got) {
        rows.push_back({{"name", name}, {"desc", desc}, {"got", got}});
    };
    add("初入江湖", "获取条件：踏上江湖路", true);
    add("咸鱼翻身", "获取条件：打败过一个boss类怪物", false);
    add("大侠饶命", "获取条件：战斗中累计战败或者逃跑30次", false);
    add("初窥门径", "获取条件：点亮第一个职业潜能", false);
    add("略有小成", "获取条件：把一个职业潜能升级至满级", false);
    add("盖世神功", "获取条件：玩家等级达到满级", false);
    add("返璞归真", "获取条件：气场值达到10000", false);
    add("深渊行者", "获取条件：通关层级挑战50层", false);
    add("深渊领主", "获取条件：通关层级挑战100层", false);
    add("深渊主宰", "获取条件：通关层级挑战150层", false);
    add("众生之颠", "获取条件：通关层级挑战200层", false);
    add("江湖百晓生", "获取条件：收集5片传闻碎片", false);
    add("传闻终结者", "获取条件：收集10片传闻碎片", false);
    add("收藏家", "获取条件：收集4件古董文物", false);
    add("鉴宝大师", "获取条件：收集8件古董文物", false);
    add("人脉广阔", "获取条件：收集6件村民信物", false);
    add("自然之子", "获取条件：收集3件自然奇物", false);
    add("天地行者", "获取条件：收集5件自然奇物", false);
    add("初学农夫", "获取条件：收集5种农作物", false);
    add("熟练农夫", "获取条件：收集15种农作物", false);
    add("四季农夫", "获取条件：四季都成功种植", false);
    add("绝品大师", "获取条件：收获10个绝品作物", false);
    return rows;
}

json crop_rows() {
    json rows = json::array();
    // grow_time is display text such as "2小时", not a number, so it cannot be compared or added up
    // as it stands. The calls are grouped by season, five crops each, and the rows keep that
    // grouping.
    auto add = [&rows](const char* name, const char* season, const char* grow_time, const char* desc) {
        rows.push_back(
            {{"name", name}, {"season", season}, {"grow_time", grow_time}, {"desc", desc}, {"got", false}});
    };
    add("春茶", "春季", "2小时", "清明前后采摘的嫩芽，烟花村特产茶叶");
    add("竹笋", "春季", "3小时", "春季破土而出的鲜嫩竹笋");
    add("桑叶", "春季", "4小时", "桑树的嫩叶，可用于养蚕");
    add("桃花", "春季", "5小时", "烟花村桃花盛开的季节限定花卉");
    add("春兰", "春季", "6小时", "春季盛开的兰花，香气宜人");
    add("荷花", "夏季", "3小时", "影心湖畔盛开的荷花，出淤泥而不染");
    add("水稻", "夏季", "4小时", "烟花村特产稻米，用影心湖水灌溉");
    add("西瓜", "夏季", "5小时", "夏季消暑佳品，甘甜多汁");
    add("夏枯草", "夏季", "3小时", "夏季采收的药材，药铺高价收购");
    add("茉莉", "夏季", "4小时", "夏季盛开的茉莉花，芳香四溢");
    add("菊花", "秋季", "4小时", "秋季盛开的菊花，傲霜绽放");
    add("药草", "秋季", "5小时", "秋季采撷的药材，药效上佳");
    add("南瓜", "秋季", "6小时", "秋季收获的南瓜，产量丰富");
    add("桂花", "秋季", "5小时", "金秋十月桂花飘香");
    add("秋海棠", "秋季", "7小时", "秋季盛开的海棠花，娇艳动人");
    add("梅花", "冬季", "3小时", "冬日绽放的梅花，傲雪凌霜");
    add("萝卜", "冬季", "2小时", "冬季生长快速的萝卜");
    add("白菜", "冬季", "3小时", "冬季常见的蔬菜，产量丰富");
    add("冬虫夏草", "冬季", "8小时", "珍贵的药材，价值连城");
    add("雪莲", "冬季", "10小时", "生长在雪山的珍稀花卉，极为珍贵");
    return rows;
}

} // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. It is needed beside the tables because a json object sorts its keys and cannot tell
// the listing order.
const std::vector<std::string>& encyclopedia_categories() {
    static const std::vector<std::string> names = {"职业", "主武器", "副武器", "配饰", "护盾",
                                                   "服饰", "怪物",   "buff",   "称号", "农作物"};
    return names;
}

json build_encyclopedia_tables() {
    // The order of the assignments below does not survive in the object. A new category needs an
    // entry here and its name, spelled the same, in encyclopedia_categories.
    json out = json::object();
    out["职业"] = profession_rows();
    out["主武器"] = main_weapon_rows();
    out["副武器"] = sub_weapon_rows();
    out["配饰"] = accessory_rows();
    out["护盾"] = shield_rows();
    out["服饰"] = clothing_rows();
    // The guide lists monsters from the monster table itself.
    out["怪物"] = json::array();
    out["buff"] = buff_rows();
    out["称号"] = title_rows();
    out["农作物"] = crop_rows();
    return out;
}

} // namespace sy
