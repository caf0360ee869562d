/*
 * Checks what start-up does and leaves behind: the order of its log lines, the first scene, the
 * player record and the answers to device queries. Most tests run the whole sequence through
 * TestGame::start and read the log, the host and the managers afterwards. The last one builds a
 * StartupController from steps of its own, to watch the controller apart from the real services.
 */
#include <gtest/gtest.h>

#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

// Start-up calls every service once, in its fixed order, and then opens the health advice.
TEST(Startup, LogsTheSequenceInOrderAndOpensTheHealthAdvice) {
    TestGame g;
    g.start();
    const std::vector<std::string> expected = {
        "StartupController: 开始初始化...",
        "StartupController: 开始初始化所有系统...",
        "StartupController: 初始化基础系统...",
        "StartupController: 初始化游戏系统...",
        "GameManager：初始化隐私相关系统...",
        "天气粒子系统初始化完成",
        "StartupController: 初始化数据系统...",
        "DataManager: 所有数据加载完成",
        "FarmingSystem initialized",
        "StartupController: 初始化SDK...",
        "SDK管理器：开始初始化SDK...",
        "SDK管理器：初始化设备信息服务...",
        "SDK管理器：初始化统计分析服务...",
        "SDK管理器：初始化其他服务...",
        "SDK管理器：SDK初始化完成",
        "StartupController: 所有系统初始化完成",
    };
    // at only moves forward, so an expected text has to turn up after the one before it. Other
    // lines may stand in between, and the match is by substring, so a prefix or suffix on a log
    // line does no harm.
    const auto lines = g.log().lines();
    std::size_t at = 0;
    for (const auto& want : expected) {
        while (at < lines.size() && lines[at].find(want) == std::string::npos)
            ++at;
        // The search has used up the log once one text is missing, so the test stops here instead
        // of failing again for the rest.
        ASSERT_LT(at, lines.size()) << "missing or out of order: " << want;
        // Stepping past the match keeps one log line from serving two expected texts.
        ++at;
    }
    EXPECT_EQ(g.gm().current_scene, "scenes/health_advice");
    EXPECT_EQ(g.host().switches(), 1);
    EXPECT_TRUE(g.game().startup_controller().is_initialized());
    EXPECT_TRUE(g.game().sdk_manager().is_sdk_initialized());
}

TEST(Startup, DoesNotReopenTheHealthAdviceWhenItIsShown) {
    TestGame g;
    // This has to come before start, because the shown scene is looked at while start-up runs.
    // current_scene then stays empty, as no switch was made to set it.
    g.host().set_shown("scenes/health_advice");
    g.start();
    EXPECT_EQ(g.host().switches(), 0);
    EXPECT_EQ(g.gm().current_scene, "");
}

TEST(Startup, LeavesOnlySettingsAndRelicsInTheRecordAndUnpauses) {
    TestGame g;
    g.game().paused = true;
    g.start();
    // The whole record is compared, so a member that start-up adds by accident fails the test too.
    // first_date is looked up in game_data because it is not part of this record.
    const json expected = {{"settings_data", json::object()},
                           {"relics",
                            {{"owned", json::object()},
                             {"equipped", ""},
                             {"gacha_count", 0},
                             {"pity_counter", 0},
                             {"current_banner", "permanent"},
                             {"guaranteed_up_next", false}}}};
    EXPECT_EQ(g.player(), expected);
    EXPECT_EQ(g.gm().get_game_state(), "splash");
    EXPECT_DOUBLE_EQ(get_real(g.gm().game_data, "first_date"), g.clock().unix_now());
    EXPECT_FALSE(g.game().paused);
}

// The answer is empty both before and after start-up. The two get_device_id calls each log a
// warning under their own prefix, while get_device_name stays silent.
TEST(Startup, DeviceQueriesAlwaysGiveNothing) {
    TestGame g;
    EXPECT_EQ(g.game().sdk_manager().get_device_id(), "");
    EXPECT_TRUE(g.log().contains(LogLevel::Warning, "SDK管理器：用户未同意隐私政策，无法获取设备ID"));
    g.start();
    // Start-up itself writes lines with the SDK管理器 prefix, so they are cleared before checking
    // that the name query logs nothing.
    g.log().clear();
    EXPECT_EQ(g.game().sdk_manager().get_device_name(), "");
    EXPECT_FALSE(g.log().contains("SDK管理器"));
    EXPECT_EQ(g.game().startup_controller().get_device_id(), "");
    EXPECT_TRUE(g.log().contains(LogLevel::Warning, "StartupController: 用户未同意隐私政策，无法获取设备ID"));
}

// The controller runs what it is handed: each step once, after its own log line, in order.
TEST(Startup, RunsTheStepsHandedInOnceEachAfterItsLine) {
    TestGame g;
    std::vector<std::string> ran; // the log's last line as each step began
    auto step = [&](const char* line) {
        // The step records the newest log line at the moment it runs. If the controller logged the
        // line after the step, or logged something in between, ran would not hold the step's own
        // text.
        return StartupStep{line, [&ran, &g] { ran.push_back(g.log().lines().back()); }};
    };
    bool paused = true;
    // g is not started here, so the scene and the unpausing checked below come from this
    // controller alone. paused is a local flag that the controller changes in place.
    StartupController controller({step("first step"), step("second step")}, g.gm(), g.log(), paused);
    int finished = 0;
    auto conn = connect_scoped(controller.all_systems_initialized, [&finished] { ++finished; });
    controller.start();
    // The second call must do nothing: ran keeps two entries and the signal has fired once.
    controller.start();
    EXPECT_EQ(ran, (std::vector<std::string>{"first step", "second step"}));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(controller.is_initialized());
    EXPECT_FALSE(paused);
    EXPECT_EQ(g.gm().current_scene, "scenes/health_advice");
}

} // namespace
} // namespace sy
