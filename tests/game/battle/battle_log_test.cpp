/*
 * Checks the battle log on its own and as part of a running engine. Lines added before
 * _create_battle_messages_ui are held until that call hands them to the display callback, and
 * tear_down empties the log so that later lines begin a new one. The engine tests follow the same
 * cycle through the escape popup, and also check how an equipped relic id becomes an effect or
 * none.
 */
#include <gtest/gtest.h>

#include "support/battle_fixture.h"

namespace sy::test {
namespace {

// Names match by exact lower case, so GOLD stays as written, and names without a replacement, such
// as gray and cyan, pass through. The [/color] ends are untouched.
TEST(BattleLog, ColourTagsConvertForDisplay) {
    const std::pair<const char*, const char*> cases[] = {
        {"[color=gold]战斗开始！[/color]", "[color=#ffd700]战斗开始！[/color]"},
        {"[color=gray]血怒消失2层[/color]", "[color=gray]血怒消失2层[/color]"},
        {"[color=GOLD]大写[/color]", "[color=GOLD]大写[/color]"},
        {"[color=blue]飞鱼突袭，一刺穿心[/color]，造成[color=gold]88[/color]伤害 [color=red]暴击[/color]!",
         "[color=#4488ff]飞鱼突袭，一刺穿心[/color]，造成[color=#ffd700]88[/color]伤害 "
         "[color=#ff4444]暴击[/color]!"},
        {"[color=green]a[/color][color=purple]b[/color][color=yellow]c[/color][color=cyan]d[/color]",
         "[color=#44ff44]a[/color][color=#aa44ff]b[/color][color=#ffff44]c[/color][color=cyan]d[/color]"},
        {"无标签", "无标签"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(_convert_color_tags(in), out) << in;
    EXPECT_EQ(battle_line_markup("[color=gold]战斗开始！[/color]"),
              "[center][color=#ffd700]战斗开始！[/color][/center]");
}

// serial counts additions, not kept lines: after 101 adds the size is 100 and "1" is gone, but
// serial is 101.
TEST(BattleLog, KeepsTheNewestHundredLines) {
    BattleLog log;
    log._create_battle_messages_ui();
    for (int i = 1; i <= 101; ++i)
        log._add_battle_message(std::to_string(i));
    ASSERT_EQ(log.lines().size(), 100u);
    EXPECT_EQ(log.lines().front(), "2");
    EXPECT_EQ(log.lines().back(), "101");
    EXPECT_EQ(log.serial(), 101u);
}

TEST(BattleLog, LinesWaitWhileTheViewIsDown) {
    std::vector<std::string> shown;
    // The callback holds a reference to shown, so shown must be declared before the log.
    BattleLog log([&shown](const std::string& l) { shown.push_back(l); });
    log._add_battle_message("a");
    log._add_battle_message("b");
    EXPECT_TRUE(shown.empty());
    log._create_battle_messages_ui();
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b"}));
    log.tear_down();
    EXPECT_TRUE(log.lines().empty());
    log._add_battle_message("c");
    log._create_battle_messages_ui();
    EXPECT_EQ(std::vector<std::string>(log.lines().begin(), log.lines().end()),
              (std::vector<std::string>{"c"}));
}

// The escape popup tears the view down; cancelling it builds a log that holds only the
// lines logged while it stood, and the relic effect is asked to make its controls again.
TEST(BattleLog, CancelledEscapeRebuildsTheViewWithAFreshLog) {
    struct Counting final : RelicEffectBase {
        explicit Counting(const RelicLookup& r) : RelicEffectBase("counting", r) {}
        void on_battle_start(BattleEngine&) override { ++starts; }
        void create_ui(BattleEngine&) override { ++builds; }
        int starts = 0, builds = 0;
    };
    // The engine owns the effect through the unique_ptr; this pointer only observes it and is
    // valid while f lives.
    Counting* effect = nullptr;
    BattleFixture f;
    f.relics.equipped = "counting";
    f.in_reach();
    BattleEngine& e = f.start([&effect](const std::string&, const RelicLookup& r) {
        auto p = std::make_unique<Counting>(r);
        effect = p.get();
        return p;
    });
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(e.log().lines().size(), 3u);
    e.escape_pressed();
    EXPECT_EQ(e.snapshot().popup, BattlePopup::Escape);
    EXPECT_FALSE(e.snapshot().view_built);
    e._add_battle_message("弹出时记下");
    e.popup_button(PopupButton::CancelEscape);
    const BattleSnapshot snap = e.snapshot();
    EXPECT_TRUE(snap.view_built);
    EXPECT_EQ(snap.log_lines, (std::vector<std::string>{"弹出时记下"}));
    // Both counts cover the start and the cancel together, so cancelling must not run
    // on_battle_start a second time.
    EXPECT_EQ(effect->starts, 1);
    EXPECT_EQ(effect->builds, 1);
}

TEST(BattleRelic, AnUnknownOrEmptyIdMeansNoEffect) {
    for (const char* id : {"", "phoenix_but_edited", "../../scripts/evil"}) {
        SCOPED_TRACE(id);
        BattleFixture f;
        f.relics.equipped = id;
        f.in_reach();
        BattleEngine& e = f.start();
        EXPECT_EQ(e.relic_effect(), nullptr);
        // Without an effect to take it, a pointer event is reported as not handled.
        EXPECT_FALSE(e.pointer(PointerEvent{}));
        f.seconds(0.5);
        EXPECT_NEAR(f.s()._battle_timer, 0.5, 1e-9);
    }
}

} // namespace
} // namespace sy::test
