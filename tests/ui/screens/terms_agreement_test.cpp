// The terms viewer: two tabs of scrolling text and a fallback text per failure.
#include <QAbstractButton>
#include <QLabel>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "ui/kit/drag_scroll_area.h"
#include "ui/screens/terms_agreement.h"
#include "ui_harness.h"
#include "window_input.h"

namespace sy::test {
namespace {

using ui::TermsAgreementScreen;

QString shown_text(UiHarness& h) {
    auto* screen = h.screen_as<TermsAgreementScreen>();
    if (!screen || !screen->text_area()) return {};
    const auto labels = screen->text_area()->content()->findChildren<QLabel*>();
    return labels.isEmpty() ? QString() : labels.front()->text();
}

TEST(TermsAgreement, ShipsBothDocuments) {
    UiHarness h;
    h.open("terms_agreement");
    auto* screen = h.screen_as<TermsAgreementScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->current_tab(), "user_agreement");
    EXPECT_TRUE(h.has_text(QString::fromUtf8("服务协议")));
    EXPECT_TRUE(shown_text(h).startsWith(QString::fromUtf8("《霜雨江湖》用户协议")));
    h.snapshot("terms_agreement");
    ASSERT_TRUE(h.tap_button(QString::fromUtf8("隐私政策")));
    EXPECT_EQ(h.screen_as<TermsAgreementScreen>()->current_tab(), "privacy_policy");
    EXPECT_TRUE(shown_text(h).startsWith(QString::fromUtf8("《霜雨江湖》隐私政策")));
    EXPECT_TRUE(shown_text(h).contains(QString::fromUtf8("不收集任何个人信息")));
    h.snapshot("terms_privacy");
}

// Each document that cannot be had is replaced by its own text; the other is unaffected.
TEST(TermsAgreement, FallbackTextPerFailure) {
    struct Case {
        const char* name;
        std::optional<std::string> file; // nullopt = no file
        const char* agreement_shown;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "用户协议文件不存在"},
        {"not JSON", std::string("{\"content\": \"半"), "用户协议解析失败"},
        {"no content", std::string("{\"title\": \"用户协议\"}"), "用户协议加载失败"},
        {"content not text", std::string("{\"content\": 12}"), "用户协议加载失败"},
        {"not an object", std::string("[\"用户协议\"]"), "用户协议加载失败"},
        {"empty content", std::string("{\"content\": \"\"}"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiHarness h;
        if (c.file)
            h.tg().write_content(TermsAgreementScreen::USER_AGREEMENT_FILE, *c.file);
        else
            h.tg().remove_content(TermsAgreementScreen::USER_AGREEMENT_FILE);
        h.open("terms_agreement");
        EXPECT_EQ(shown_text(h), QString::fromUtf8(c.agreement_shown));
        EXPECT_TRUE(h.screen_as<TermsAgreementScreen>()->privacy_policy_text().startsWith(
            QString::fromUtf8("《霜雨江湖》隐私政策")));
    }
    UiHarness h;
    h.tg().remove_content(TermsAgreementScreen::PRIVACY_POLICY_FILE);
    h.open("terms_agreement");
    ASSERT_TRUE(h.tap_button(QString::fromUtf8("隐私政策")));
    EXPECT_EQ(shown_text(h), QString::fromUtf8("隐私政策文件不存在"));
    ASSERT_TRUE(h.tap_button(QString::fromUtf8("用户协议")));
    EXPECT_TRUE(shown_text(h).startsWith(QString::fromUtf8("《霜雨江湖》用户协议")));
}

// The files are read once: a tab change shows the texts read at opening, from the top.
TEST(TermsAgreement, TabsRebuildFromTheTextsAlreadyRead) {
    UiHarness h;
    h.tg().write_content(TermsAgreementScreen::USER_AGREEMENT_FILE,
                         dump_json({{"content", std::string(4000, 'x') + "\n末"}}));
    h.open("terms_agreement");
    auto* area = h.screen_as<TermsAgreementScreen>()->text_area();
    h.frames(1);
    area->verticalScrollBar()->setValue(200);
    h.tg().remove_content(TermsAgreementScreen::USER_AGREEMENT_FILE);
    ASSERT_TRUE(h.tap_button(QString::fromUtf8("用户协议"))); // the tab already shown rebuilds too
    h.frames(1);
    EXPECT_TRUE(shown_text(h).endsWith(QString::fromUtf8("末")));
    EXPECT_EQ(h.screen_as<TermsAgreementScreen>()->text_area()->verticalScrollBar()->value(), 0);
}

TEST(TermsAgreement, ReturnsToSettingsAndReopensOnTheAgreement) {
    UiHarness h;
    h.open("terms_agreement");
    ASSERT_TRUE(h.tap_button(QString::fromUtf8("隐私政策")));
    ASSERT_TRUE(h.tap_button(QString::fromUtf8("返回")));
    EXPECT_EQ(h.gm().current_scene, "scenes/settings");
    h.gm().change_scene_to("terms_agreement");
    h.frames(1);
    EXPECT_EQ(h.screen_as<TermsAgreementScreen>()->current_tab(), "user_agreement");
}

// In the window the text follows a finger put down on it, to the document's end.
TEST(TermsAgreement, WindowDragOnTheTextReachesTheEnd) {
    UiHarness h;
    h.open("terms_agreement");
    WindowInput input(h);
    ui::DragScrollArea* area = h.screen_as<TermsAgreementScreen>()->text_area();
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    for (int i = 0; i < 40 && bar->value() < bar->maximum(); ++i)
        input.drag(QPoint(270, 760), QPoint(270, 260));
    EXPECT_EQ(bar->value(), bar->maximum());
    h.snapshot("terms_end");
    // A tap after the drags still works: the other tab opens at its top.
    input.tap(QPoint(390, 152));
    EXPECT_EQ(h.screen_as<TermsAgreementScreen>()->current_tab(), "privacy_policy");
    EXPECT_EQ(h.screen_as<TermsAgreementScreen>()->text_area()->verticalScrollBar()->value(), 0);
    // A drag that closely follows a tap on the text scrolls it too.
    input.drag(QPoint(270, 600), QPoint(270, 400), 8, true);
    EXPECT_EQ(h.screen_as<TermsAgreementScreen>()->text_area()->verticalScrollBar()->value(), 200);
}

} // namespace
} // namespace sy::test
