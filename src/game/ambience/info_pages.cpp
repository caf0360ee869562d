/*
 * Holds the fixed texts of the announcement, contact and credits screens and looks notices up by
 * id. The texts are string literals and the tables are constant, so pointers handed out stay valid
 * while the program runs. The table sizes are part of the types declared in the header, so adding
 * or removing a row means changing the count there too.
 */
#include "game/ambience/info_pages.h"

namespace sy {

namespace {

// Adjacent literals are joined into one string, so each row has to carry its own \n; a row without
// it would run into the next. Rows holding only "---" divide the text into five blocks: the first
// four sections have one each, and the fifth and sixth share the last. Rows are broken by hand to
// keep them short.
constexpr const char* DEV_DIARY_1 = "《霜雨江湖》制作杂谈·其一\n"
                                    "（内含后续版本的计划）\n"
                                    "\n"
                                    "一、为什么要做这个游戏\n"
                                    "\n"
                                    "上学的时候，我最爱在课本的空白处画小人，\n"
                                    "给他们编门派、编恩怨、编一场场比武。\n"
                                    "后来长大了，本子丢了，那个江湖却一直\n"
                                    "在心里。于是我想：不如把它做成一个真正\n"
                                    "能玩的游戏，装进手机，随时拿出来逛逛。\n"
                                    "---\n"
                                    "二、做的过程\n"
                                    "\n"
                                    "白天上班，晚上写代码，周末画图。最难的\n"
                                    "不是战斗公式，而是让每一个按钮都点得\n"
                                    "舒服。整个战斗推翻重写了三次，存档也\n"
                                    "丢过一回，从那以后游戏每十秒就自动存\n"
                                    "一次档，谁也别想再让我重来 (>_<)\n"
                                    "美术我是从零学起的，一个角色常常要画上\n"
                                    "好几个晚上，画完再改，改完再画。\n"
                                    "---\n"
                                    "三、这是一个怎样的游戏\n"
                                    "\n"
                                    "《霜雨江湖》是一个单机的文字江湖。你可以\n"
                                    "选择四个职业：锦衣卫、武士、特辖军、\n"
                                    "符咒术士，各有各的潜能和打法。江湖里有\n"
                                    "四季和天气，会下雨、刮风、落雪，夏天的\n"
                                    "夜里还能看见萤火虫。剧情是我一句一句\n"
                                    "写的，美术也是我一张一张画的，画得不好\n"
                                    "的地方，还请多多包涵 (^_^;)\n"
                                    "---\n"
                                    "四、从自娱自乐到给大家玩\n"
                                    "\n"
                                    "一开始它只是写给自己玩的。后来几个朋友\n"
                                    "试玩之后说「想接着看后面的剧情」，我才\n"
                                    "下决心把它打磨成能给玩家玩的样子：补上\n"
                                    "教程和设置，加上存档保护，改掉了数不清\n"
                                    "的小毛病。也是从那时起，它不再只是我\n"
                                    "一个人的江湖了。\n"
                                    "---\n"
                                    "五、后续计划\n"
                                    "\n"
                                    "1. 主线剧情第二章\n"
                                    "2. 更多地图地点和怪物\n"
                                    "3. 新的遗物和遗物特效\n"
                                    "4. 落霞洞更深的层级\n"
                                    "5. 更多体术与职业潜能\n"
                                    "6. 主页面与战斗的背景音乐\n"
                                    "7. 音乐鉴赏与各职业主题曲\n"
                                    "8. 新的修炼小游戏\n"
                                    "9. 烟花村更多的闲逛事件\n"
                                    "10. 田地的新作物和新成就\n"
                                    "11. 装备的套装效果\n"
                                    "12. 补全图鉴和收集奖励\n"
                                    "13. 更多的季节天气变化\n"
                                    "\n"
                                    "以上排序不分先后。大家的意见我都会认真\n"
                                    "考虑，但列出来的计划不一定都能实现，\n"
                                    "还请多多理解。\n"
                                    "\n"
                                    "六、最后\n"
                                    "\n"
                                    "谢谢每一位愿意打开这个小游戏的你。遇到\n"
                                    "bug 或者有什么想法，都欢迎告诉我：\n"
                                    "邮箱：暂无\n"
                                    "玩家QQ群：暂无\n"
                                    "渠道开通后会第一时间在公告里告诉大家 (^o^)/\n"
                                    "——《霜雨江湖》作者";

} // namespace

// Returns the same list on each call, by reference, so callers may keep pointers to its entries.
const std::vector<Announcement>& announcements() {
    // Built on the first call, which also makes it usable from the initialisation of other
    // globals. Being const, it never reallocates, and the entries keep their addresses.
    static const std::vector<Announcement> list = {
        {"dev_diary_1", "制作杂谈·其一", "常驻", {255, 214, 0}, DEV_DIARY_1},
    };
    return list;
}

// The result points into the static list, so the caller must not free it, and has to check for
// nullptr when the id may be unknown.
const Announcement* find_announcement(std::string_view id) {
    for (const Announcement& a : announcements()) {
        // Comparing a string_view with a C string compares the characters, not the addresses, so
        // an id read from elsewhere matches as well. Each notice therefore needs a non-null id.
        if (id == a.id) return &a;
    }
    return nullptr;
}

// The header's extern declaration gives this const table external linkage; without that include it
// would be private to this source. With fewer than three rows the rest would hold null pointers
// instead of texts.
const std::array<ContactItem, 3> CONTACT_ITEMS{{
    // No channel is open yet: 暂无 until there is a real one.
    {"邮箱", "暂无"},
    {"QQ", "暂无"},
    {"玩家QQ群", "暂无"},
}};

// An empty text with is_line false is a blank row, while the one entry with is_line true is the
// separator, whose text is left empty. Both kinds count towards the twelve.
const std::array<CreditsLine, 12> CREDITS_LINES{{
    {"开发：霜雨工作室", false},
    {"", false},
    {"服务器提供：——", false},
    // The pictures are painted in code by the studio.
    {"作图：霜雨工作室", false},
    {"职业图：霜雨工作室", false},
    {"音乐：——", false},
    {"", false},
    {"", true},
    {"特别感谢：", false},
    // The fonts and libraries the game ships with, from Debian.
    {"Noto Sans CJK SC · Noto Color Emoji", false},
    {"Qt 6 · nlohmann::json · utfcpp", false},
    {"libmpg123 · libvorbis · libogg · libtheora", false},
}};

} // namespace sy
