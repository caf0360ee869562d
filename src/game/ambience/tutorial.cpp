/*
 * Keeps the tutorial's topics and their texts, and remembers in the player record which topic was
 * chosen. The topic name is the key throughout: it is listed in the index, stored by
 * choose_tutorial_topic, read back by chosen_tutorial_topic and handed to tutorial_text for the
 * page.
 */
#include "game/ambience/tutorial.h"

namespace sy {

// The index of topics in display order. Each name must match a topic in TEXTS exactly, so a
// renamed or added topic has to be changed in both tables.
const std::array<const char*, 8> TUTORIAL_TOPICS{"主页面", "战斗",     "地图地点", "职业潜能",
                                                 "体术",   "止水心境", "货币",     "数据存档"};

namespace {

// Pairs a topic with its full page; both point to string literals, so no copy is made and nothing
// needs freeing.
struct TutorialText {
    const char* topic;
    const char* text;
};

// Written for a new player: each begins with its place in the index, then the body;
// lines stay short enough for the phone's width.
constexpr TutorialText TEXTS[] = {
    {"主页面", "一、主页面\n"
               "\n"
               "1.在【侠客档案】里可以选择阵营：\n"
               "保持【只求自由】，或加入职业可选的\n"
               "阵营。目前阵营只影响【悬赏】的奖励。\n"
               "\n"
               "2.主页面左上角是等级区域，点一下\n"
               "就能打开【属性总览】，侠客的各项\n"
               "属性一目了然。\n"
               "\n"
               "3.【气场】是侠客综合实力的评分，\n"
               "数值越高，整体实力越强。"},
    {"战斗", "二、战斗\n"
             "\n"
             "每次进入战斗，怪物离你的距离都会\n"
             "重新随机。你的【攻击距离】大于怪物\n"
             "距离时，可以直接出手；否则要先按下\n"
             "左下角的【吸引】按钮，把怪物引到\n"
             "身前，攻击才打得到它。"},
    {"地图地点", "三、地图地点\n"
                 "\n"
                 "1.【烟花村】：推进剧情、四处闲逛，\n"
                 "顺手收集各种小物件。\n"
                 "\n"
                 "2.【霜雨城】：购买物品，强化、锻造\n"
                 "装备，出售用不上的东西。\n"
                 "\n"
                 "3.【玫瑰山】：有固定怪物，可以探索\n"
                 "战斗。\n"
                 "\n"
                 "4.【落阳山】：有固定怪物，可以探索\n"
                 "战斗。\n"
                 "\n"
                 "5.【落阳山路】：有固定怪物，可以\n"
                 "探索战斗。\n"
                 "\n"
                 "6.【落霞洞】：层级挑战，越往深处\n"
                 "越难，奖励也越丰厚。\n"
                 "\n"
                 "7.【影心湖】：暂无介绍。\n"
                 "\n"
                 "8.【路A】：暂无介绍。"},
    {"职业潜能", "四、职业潜能\n"
                 "\n"
                 "每个职业的【潜能】各不相同，消耗\n"
                 "【名望】即可提升。"},
    {"体术", "五、体术\n"
             "\n"
             "【体术】是所有职业通用的加成，消耗\n"
             "【斗气】即可提升。"},
    {"止水心境", "六、止水心境\n"
                 "\n"
                 "1.【伤害测试】：任选一种怪物并设定\n"
                 "它的等级，看看你实际能打出多少伤害。\n"
                 "\n"
                 "2.【体术修炼】：有两种方式赚取\n"
                 "【斗气】：静心冥想，每满一小时得\n"
                 "一点；或者玩修炼小游戏，赢了就能\n"
                 "领取斗气。"},
    {"货币", "七、货币\n"
             "\n"
             "1.【银两】：探索战斗、落霞洞、离线\n"
             "奖励、在霜雨城出售物品、种田。\n"
             "\n"
             "2.【斗气】：体术修炼、落霞洞、离线\n"
             "奖励。\n"
             "\n"
             "3.【名望】：落霞洞、悬赏。\n"
             "\n"
             "4.【魂铜】：把灵异类怪物的战利品\n"
             "交给【灵异商人】换取。"},
    {"数据存档", "八、数据存档\n"
                 "\n"
                 "游戏每10秒自动存档一次；从【设置】\n"
                 "最下方的【退出游戏】离开时，也会\n"
                 "存档。建议每次都从【退出游戏】离开，\n"
                 "不要直接关掉程序，以免丢失最后几秒\n"
                 "的进度。"},
};

} // namespace

// Searches by name, so the order of TEXTS does not affect the result. The text returned is static
// and remains valid.
const char* tutorial_text(std::string_view topic) {
    for (const TutorialText& t : TEXTS) {
        // Compares characters, and the whole name has to match: "战斗" finds its page, but a longer
        // name that contains it does not.
        if (topic == t.topic) return t.text;
    }
    // Reached for a name outside the table, so a caller passing a stored topic should be ready for
    // nullptr.
    return nullptr;
}

// Stores the name as given, without checking it against the topics.
void choose_tutorial_topic(PlayerRecord& player, const std::string& topic) {
    // A key can only be set on an object, so a record of another kind is first replaced by an
    // empty one, dropping what it held.
    if (!player.is_object()) player = json::object();
    player.set(TUTORIAL_TOPIC_KEY, topic);
}

// Takes the record as const and so writes nothing: a player who has not chosen yet gets the
// default topic, and the record stays without the key.
std::string chosen_tutorial_topic(const json& player) {
    return get_text(player, TUTORIAL_TOPIC_KEY, DEFAULT_TUTORIAL_TOPIC);
}

} // namespace sy
