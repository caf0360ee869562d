#pragma once
// Small content fixtures for the hero's numbers: a few gear records and the codex title
// rows, put straight into the data service so no content file is needed.
#include <string>

#include "support/test_game.h"

namespace sy::test {

inline json gear_tables() {
    return {
        {"zhuwuqi",
         {{"main_weapons",
           {{{"name", "绣春刀"}, {"atk", 12}, {"durability", 650}},
            {{"name", "飞鱼刃"}, {"atk", 25}, {"durability", 650}},
            {{"name", "断月·云裳"}, {"atk", 40}, {"durability", 1000}, {"level", "终极"}},
            {{"name", "裁决·轻语"}, {"atk", 65}},
            {{"name", "打刀"}, {"atk", 15}, {"durability", 0}}}}}},
        {"hudun",
         {{"shields",
           {{{"name", "玄铁盾"}, {"def", 30}, {"durability", 500}}, {{"name", "木盾"}, {"def", 5}}}}}},
        {"fushi",
         {{"clothing",
           {{{"name", "飞鱼锦绣袍"}, {"attrs", {{"life", 50}, {"attack", 100}, {"damage_reduce", 5}}}},
            {{"name", "剑豪阵羽织"}, {"attrs", {{"life", 200}, {"defense", 2}}}},
            {{"name", "铁血禁卫铠"}, {"attrs", {{"defense", 50}, {"crit_damage", 20}}}},
            {{"name", "阴阳星宿袍"}, {"attrs", {{"life", 35}, {"damage_add", 3}, {"attack_range", 9}}}}}}}},
    };
}

// A new hero of a profession, with the gear tables in place.
inline void make_hero(TestGame& g, const std::string& profession, std::int64_t level = 1) {
    g.gm().new_game();
    g.player().set("profession", profession);
    g.player().set("level", level);
    g.game().data_manager().equipment_data = gear_tables();
}

inline void wear(TestGame& g, const char* slot_type, const std::string& name) {
    g.player().edit("equipment", [&](json& member) { member["equipped"][slot_type] = json::array({name}); });
}

// The codex title rows the rules walk (condition texts as the codex holds them).
inline json title_rows() {
    auto row = [](const char* name, const char* cond, bool got = false) {
        return json{{"name", name}, {"desc", std::string("获取条件：") + cond}, {"got", got}};
    };
    return json::array({row("初入江湖", "踏上江湖路", true), row("咸鱼翻身", "打败过一个boss类怪物"),
                        row("大侠饶命", "战斗中累计战败或者逃跑30次"), row("初窥门径", "点亮第一个职业潜能"),
                        row("略有小成", "把一个职业潜能升级至满级"), row("盖世神功", "玩家等级达到满级"),
                        row("返璞归真", "气场值达到10000"), row("深渊行者", "通关层级挑战50层"),
                        row("深渊领主", "通关层级挑战100层"), row("深渊主宰", "通关层级挑战150层"),
                        row("众生之颠", "通关层级挑战200层"), row("江湖百晓生", "收集5片传闻碎片"),
                        row("???", "踏上江湖路")});
}

inline void install_title_rows(TestGame& g) {
    g.game().data_manager().encyclopedia_data["称号"] = title_rows();
}

} // namespace sy::test
