// Character creation on the offscreen platform: the nickname, the opening chapter, the
// profession grid, zoom and detail page, the camp, and the road from an empty slot to the hub.
#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <cstdlib>

#include <gtest/gtest.h>

#include "ui/kit/button.h"
#include "ui/screens/character_creation.h"
#include "ui/screens/character_creation/profession_picture.h"
#include "ui/screens/story_dialog.h"
#include "ui_harness.h"

namespace sy::test {
namespace {

using ui::CharacterCreationScreen;

QString qs(const char* s) { return QString::fromUtf8(s); }

// A harness with the steps of the creation road.
struct Creation {
    UiHarness h;

    // Save selection, then its empty slot.
    void open_from_slot(int slot = 2) {
        h.open("save_select");
        ASSERT_TRUE(h.tap_button(qs("存档 %1 - 新存档").arg(slot)));
        h.frames(1);
        ASSERT_EQ(h.screen_name(), "character_creation");
    }
    CharacterCreationScreen* screen() { return h.screen_as<CharacterCreationScreen>(); }

    void type_nickname(const QString& text) {
        ASSERT_NE(screen()->nickname_field(), nullptr);
        screen()->nickname_field()->setText(text);
        ASSERT_TRUE(h.tap_button(qs("确认")));
    }
    // From the nickname to the grid, skipping the opening once it has begun, or reading it
    // to its end as a player does: tap on, and take the first answer where one is asked.
    void reach_grid(const QString& name = qs("燕南天"), bool read_through = false) {
        type_nickname(name);
        ASSERT_TRUE(screen()->story_hint_shown());
        ASSERT_TRUE(h.tap_button(qs("确认")));
        ASSERT_TRUE(h.run_until(
            [&] { return screen()->story_dialog() && screen()->story_dialog()->chapter_begun(); }, 15.0));
        if (!read_through) {
            ASSERT_TRUE(h.tap_button(qs("跳过")));
        } else {
            int taps = 0;
            for (; taps < 400 && screen()->stage() == CreationStage::NICKNAME; ++taps) {
                ui::StoryDialog* d = screen()->story_dialog();
                ASSERT_NE(d, nullptr);
                const auto choices = d->choice_buttons();
                if (!choices.empty())
                    h.tap(choices.front());
                else
                    h.tap_at({270, 700});
                h.frames(90);
            }
            EXPECT_GT(taps, 20) << "every scene of the opening was read";
        }
        ASSERT_EQ(screen()->stage(), CreationStage::PROFESSION_SELECT);
        h.frames(61); // the cover fades off the grid
    }
    void reach_detail(const char* profession) {
        ASSERT_TRUE(h.tap_button(qs(profession)));
        h.frames(31);
        ASSERT_TRUE(screen()->detail_shown());
    }
    void reach_camps(const char* profession) {
        reach_detail(profession);
        ASSERT_TRUE(h.tap_button(qs("选择职业")));
        ASSERT_EQ(screen()->stage(), CreationStage::FACTION);
    }
    json saved(int slot) {
        return parse_json(h.tg().read_user(SaveManager::slot_file(slot))).value_or(json());
    }
};

struct CreationFixture : ::testing::Test, Creation {};

// Refusals keep the field and show the last message; a name of ten Chinese characters,
// once trimmed, is taken and the story hint follows.
TEST_F(CreationFixture, NicknameRefusalsThenTenChineseCharacters) {
    open_from_slot();
    EXPECT_TRUE(h.has_text(qs("你的名字？")));
    EXPECT_EQ(screen()->nickname_field()->placeholderText(), qs("请输入昵称"));
    EXPECT_EQ(screen()->message(), QString());
    h.snapshot("character_creation_nickname");

    const std::pair<const char*, const char*> refusals[] = {
        {"", "昵称不能为空"},
        {"    ", "昵称不能为空"},
        {"霜雨江湖一剑寒光照九州", "昵称最多10个字符"},
        {"江湖傻逼", "当前内容不可输入！"},
    };
    for (const auto& [typed, message] : refusals) {
        type_nickname(qs(typed));
        EXPECT_EQ(screen()->message(), qs(message)) << typed;
        EXPECT_EQ(screen()->nickname_field()->text(), qs(typed));
        EXPECT_FALSE(screen()->story_hint_shown());
        EXPECT_FALSE(h.player().contains("nickname"));
    }
    h.snapshot("character_creation_nickname_refused");

    type_nickname(qs("  霜雨江湖一剑寒光照州 "));
    EXPECT_EQ(h.player()["nickname"], "霜雨江湖一剑寒光照州");
    EXPECT_EQ(screen()->stage(), CreationStage::NICKNAME);
    EXPECT_TRUE(screen()->story_hint_shown());
    EXPECT_EQ(screen()->nickname_field(), nullptr) << "the nickname stage is cleared";
    EXPECT_TRUE(h.has_text(qs("剧情提示")));
    EXPECT_TRUE(h.has_text(qs("即将进入剧情，体验时长约半分钟到三分钟")));
    h.snapshot("character_creation_story_hint");

    // The hint takes every tap but its own button.
    h.tap_at({40, 80});
    EXPECT_TRUE(screen()->story_hint_shown());
    ASSERT_TRUE(h.tap_button(qs("确认")));
    EXPECT_FALSE(screen()->story_hint_shown());
    EXPECT_NE(screen()->findChild<QWidget*>(CharacterCreationScreen::FADE_TO_STORY), nullptr);
    h.frames(133); // 1.5 s of fade and 0.8 s of hold, less a few frames
    EXPECT_EQ(screen()->story_dialog(), nullptr) << "still black, holding";
    h.frames(10);
    ASSERT_NE(screen()->story_dialog(), nullptr);
    EXPECT_EQ(screen()->findChild<QWidget*>(CharacterCreationScreen::FADE_TO_STORY), nullptr);
    EXPECT_EQ(screen()->story_dialog()->objectName(), qs("StoryDialog"));
    EXPECT_NE(h.button(qs("跳过")), nullptr) << "the opening may always be skipped";
    ASSERT_TRUE(h.run_until([&] { return !screen()->story_dialog()->shown_text().isEmpty(); }, 15.0));
    h.frames(60);
    h.snapshot("character_creation_story");
}

// 符咒术士 is shown but never chosen: its popup covers the grid until its own button.
TEST_F(CreationFixture, SpellMasterOnlyShowsItsPopup) {
    open_from_slot();
    reach_grid();
    EXPECT_TRUE(h.has_text(qs("点击职业图片查看详情，选择心仪职业")));
    const auto& cells = screen()->cells();
    ASSERT_EQ(cells.size(), 4u);
    const std::vector<std::pair<std::string, QRect>> expected{{"锦衣卫", QRect(25, 205, 200, 250)},
                                                              {"武士", QRect(315, 205, 200, 250)},
                                                              {"特辖军", QRect(25, 505, 200, 250)},
                                                              {"符咒术士", QRect(315, 505, 200, 250)}};
    EXPECT_EQ(cells, expected);
    h.snapshot("character_creation_grid");

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(h.tap_button(qs("符咒术士")));
        EXPECT_TRUE(screen()->developing_popup_shown());
        EXPECT_TRUE(h.has_text(qs("该职业开发中，敬请期待！")));
        if (round == 0) h.snapshot("character_creation_developing_popup");
        h.tap_at(cells[0].second.center()); // 锦衣卫 beneath the scrim
        EXPECT_EQ(screen()->stage(), CreationStage::PROFESSION_SELECT);
        ASSERT_TRUE(h.tap_button(qs("确认")));
        EXPECT_FALSE(screen()->developing_popup_shown());
        EXPECT_FALSE(h.has_text(qs("该职业开发中，敬请期待！")));
    }
    EXPECT_EQ(screen()->chosen_profession(), "");
    EXPECT_FALSE(h.player().contains("profession"));
}

// The zoom ends at 500 x 625 centred; then the detail page, its background switch and the
// way back to the grid.
TEST_F(CreationFixture, ZoomDetailPageAndBackgroundSwitch) {
    open_from_slot();
    reach_grid();
    ASSERT_TRUE(h.tap_button(qs("锦衣卫")));
    EXPECT_EQ(screen()->stage(), CreationStage::PROFESSION_DETAIL);
    EXPECT_EQ(screen()->zoom_rect(), QRect(25, 205, 200, 250));
    h.frames(15);
    EXPECT_TRUE(screen()->zooming());
    const QRect mid = screen()->zoom_rect();
    EXPECT_GT(mid.width(), 200);
    EXPECT_LT(mid.width(), 500);
    h.snapshot("character_creation_zoom");
    h.frames(16);
    EXPECT_FALSE(screen()->zooming());
    EXPECT_EQ(screen()->zoom_rect(), QRect(20, 168, 500, 625));
    EXPECT_TRUE(screen()->detail_shown());
    EXPECT_TRUE(h.has_text(qs("【锦衣卫】")));
    EXPECT_TRUE(h.has_text(qs("★诏狱·令系统：")));
    EXPECT_TRUE(h.has_text(qs("· 基础攻击范围：1.0米")));
    h.frames(61); // the list has faded in
    h.snapshot("character_creation_detail");

    EXPECT_TRUE(screen()->detail_background_visible());
    ASSERT_TRUE(h.tap_button(qs("关闭底图")));
    EXPECT_FALSE(screen()->detail_background_visible());
    EXPECT_NE(h.button(qs("显示底图")), nullptr);
    h.snapshot("character_creation_detail_no_background");
    ASSERT_TRUE(h.tap_button(qs("显示底图")));
    EXPECT_TRUE(screen()->detail_background_visible());
    EXPECT_NE(h.button(qs("关闭底图")), nullptr);

    ASSERT_TRUE(h.tap_button(qs("重新选择")));
    EXPECT_EQ(screen()->stage(), CreationStage::PROFESSION_SELECT);
    EXPECT_FALSE(screen()->detail_shown());
    EXPECT_EQ(screen()->zoom_rect(), QRect());
    EXPECT_FALSE(h.player().contains("profession")) << "only 选择职业 writes it";
    // Back on the grid at once, a new zoom for another profession.
    ASSERT_TRUE(h.tap_button(qs("特辖军")));
    EXPECT_EQ(screen()->zoom_rect(), QRect(25, 505, 200, 250));
}

// "确认选择" needs a camp; the camps follow the profession and start unchosen each time.
TEST_F(CreationFixture, CampStageNeedsAChoice) {
    open_from_slot();
    reach_grid();
    reach_camps("锦衣卫");
    EXPECT_EQ(h.player()["profession"], "锦衣卫");
    EXPECT_EQ(h.player()["profession_id"], "jinyiwei");
    EXPECT_TRUE(h.has_text(qs("【锦衣卫】- 择主而事")));
    EXPECT_TRUE(h.has_text(qs("请选择你将为谁效力？")));
    const auto b1 = h.button(qs("为皇帝效力")), b2 = h.button(qs("只求自由"));
    ASSERT_TRUE(b1 && b2);
    EXPECT_EQ(b2->y() - b1->y(), 100);

    ASSERT_TRUE(h.tap_button(qs("确认选择")));
    h.frames(5);
    EXPECT_EQ(h.screen_name(), "character_creation");
    EXPECT_EQ(screen()->stage(), CreationStage::FACTION);
    EXPECT_FALSE(h.player().contains("camp"));
    EXPECT_FALSE(h.game().save_manager().has_save(2));

    ASSERT_TRUE(h.tap_button(qs("为皇帝效力")));
    EXPECT_EQ(screen()->chosen_camp(), "为皇帝效力");
    auto text_of = [&](const char* camp) {
        return static_cast<ui::Button*>(h.button(qs(camp)))->style().text;
    };
    EXPECT_EQ(text_of("为皇帝效力"), QColor(255, 222, 0));
    EXPECT_EQ(text_of("只求自由"), QColor(Qt::white));
    h.snapshot("character_creation_camp");

    ASSERT_TRUE(h.tap_button(qs("重新选择")));
    EXPECT_EQ(screen()->stage(), CreationStage::PROFESSION_SELECT);
    reach_camps("武士");
    EXPECT_EQ(screen()->chosen_camp(), "");
    EXPECT_NE(h.button(qs("为幕府将军效力")), nullptr);
    EXPECT_EQ(h.button(qs("为皇帝效力")), nullptr);
    EXPECT_EQ(text_of("只求自由"), QColor(Qt::white));
}

// ---- the pictures ----------------------------------------------------------------------------

const std::array<const char*, 8> kPictures{"assets/images/jyw.jpg",  "assets/images/jyw_bg.jpg",
                                           "assets/images/ws.jpg",   "assets/images/ws_bg.jpg",
                                           "assets/images/txj.jpg",  "assets/images/txj_bg.jpg",
                                           "assets/images/fzss.jpg", "assets/images/fzss_bg.jpg"};

// Mean difference per colour channel (0 to 255) between what a widget shows and a shipped
// picture scaled to its size, over the widget's top `rows` rows (all when 0).
double apart(QWidget* shown, const char* rel, int rows = 0) {
    const QImage a = shown->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage b = QImage(QString::fromStdString(std::string(SHUANGYU_CONTENT_DIR) + "/" + rel))
                         .scaled(a.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB32);
    if (a.isNull() || b.isNull()) return 255.0;
    const int h = rows > 0 ? std::min(rows, a.height()) : a.height();
    double sum = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * h * a.width());
}

// The guide's profession popup of one profession, on a harness of its own.
void open_guide_popup(UiHarness& g, const char* profession) {
    g.open("illustrated_guide", [&] {
        g.gm().new_game();
        g.player().set("save_slot", 1);
        g.player().set("profession", "锦衣卫");
    });
    for (QAbstractButton* b : g.buttons())
        for (QLabel* l : b->findChildren<QLabel*>())
            if (l->text().startsWith(qs(profession))) {
                g.tap(b);
                return;
            }
    ADD_FAILURE() << "no row for " << profession;
}

// Both screens show the painted files: the grid's cells the grid pictures, the detail page
// and the guide's popup the same background (the popup's veil lies over it).
TEST_F(CreationFixture, CreationAndTheGuideShowTheSamePictures) {
    open_from_slot();
    reach_grid();
    const auto cells = screen()->findChildren<ui::ProfessionCell*>();
    ASSERT_EQ(cells.size(), 4);
    for (ui::ProfessionCell* cell : cells) {
        SCOPED_TRACE(cell->text().toStdString());
        const int i = cell->text() == qs("锦衣卫")   ? 0
                      : cell->text() == qs("武士")   ? 2
                      : cell->text() == qs("特辖军") ? 4
                                                     : 6;
        ASSERT_TRUE(cell->has_picture());
        EXPECT_LT(apart(cell, kPictures[i], 250 - ui::ProfessionCell::NAME_BAND), 6.0);
        EXPECT_GT(apart(cell, kPictures[(i + 2) % 8], 250 - ui::ProfessionCell::NAME_BAND), 12.0);
    }
    reach_detail("锦衣卫");
    auto* created = screen()->findChild<ui::ProfessionBackdrop*>();
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->has_picture());
    EXPECT_LT(apart(created, "assets/images/jyw_bg.jpg"), 4.0);
    EXPECT_GT(apart(created, "assets/images/ws_bg.jpg"), 12.0);
    EXPECT_FALSE(h.log().contains("图片无法读取"));

    struct Popup {
        const char* profession;
        const char* rel;
        const char* snapshot;
    };
    for (const auto& [profession, rel, snapshot] :
         {Popup{"锦衣卫", "assets/images/jyw_bg.jpg", "guide_profession_popup_jinyiwei"},
          Popup{"符咒术士", "assets/images/fzss_bg.jpg", "guide_profession_popup_fuzhou_master"}}) {
        SCOPED_TRACE(profession);
        UiHarness g;
        open_guide_popup(g, profession);
        ASSERT_TRUE(g.has_text(qs("显示详情")));
        auto* shown = g.screen()->findChild<ui::ProfessionBackdrop*>();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->has_picture());
        EXPECT_LT(apart(shown, rel), 4.0);
        g.snapshot(snapshot);
    }
}

// Without the picture files both screens show their own ground, and say nothing: black on
// the detail page, the guide's dark blue-grey under its veil. The cells still name and
// take taps.
TEST(CreationWithoutPictures, BothScreensShowTheirOwnGround) {
    Creation r;
    for (const char* rel : kPictures)
        r.h.tg().remove_content(rel);
    r.open_from_slot();
    r.reach_grid();
    for (ui::ProfessionCell* cell : r.screen()->findChildren<ui::ProfessionCell*>())
        EXPECT_FALSE(cell->has_picture());
    r.reach_detail("武士");
    auto* bg = r.screen()->findChild<ui::ProfessionBackdrop*>();
    ASSERT_NE(bg, nullptr);
    EXPECT_FALSE(bg->has_picture());
    const QImage page = r.h.host().canvas()->grab().toImage();
    EXPECT_EQ(QColor(page.pixel(4, 950)), QColor(Qt::black));
    r.h.snapshot("character_creation_detail_without_pictures");

    UiHarness g;
    for (const char* rel : kPictures)
        g.tg().remove_content(rel);
    open_guide_popup(g, "武士");
    const QImage popup = g.host().canvas()->grab().toImage();
    const QColor ground(popup.pixel(4, 950));
    EXPECT_NEAR(ground.red(), 12, 2);
    EXPECT_NEAR(ground.green(), 14, 2);
    EXPECT_NEAR(ground.blue(), 19, 2);
    EXPECT_FALSE(r.h.log().contains("图片无法读取"));
    EXPECT_FALSE(g.log().contains("图片无法读取"));
}

// A picture file that is no picture is logged and shown as none; nothing else changes.
TEST(CreationWithDamagedPictures, AreLoggedAndShownAsNone) {
    Creation r;
    r.h.tg().write_content("assets/images/jyw.jpg", "not a picture");
    r.h.tg().write_content("assets/images/jyw_bg.jpg", std::string("\xff\xd8\xff\xe0") + "cut short");
    r.open_from_slot();
    r.reach_grid();
    for (ui::ProfessionCell* cell : r.screen()->findChildren<ui::ProfessionCell*>())
        EXPECT_EQ(cell->has_picture(), cell->text() != qs("锦衣卫")) << cell->text().toStdString();
    EXPECT_TRUE(r.h.log().contains(LogLevel::Warning, "图片无法读取"));
    r.reach_detail("锦衣卫");
    EXPECT_EQ(r.screen()->zoom_rect(), QRect(20, 168, 500, 625));
    auto* bg = r.screen()->findChild<ui::ProfessionBackdrop*>();
    ASSERT_NE(bg, nullptr);
    EXPECT_FALSE(bg->has_picture());
    EXPECT_TRUE(r.h.log().contains("jyw_bg.jpg"));
    EXPECT_TRUE(r.h.has_text(qs("【锦衣卫】")));
}

// With the opening chapter gone, creation goes on to the grid instead of waiting forever.
TEST(CreationWithoutOpening, GoesOnToTheGrid) {
    UiHarness h;
    h.tg().remove_content("story/main/chapter_01.json");
    h.open("character_creation", [&] { h.player().set("save_slot", 4); });
    auto* s = h.screen_as<CharacterCreationScreen>();
    ASSERT_NE(s, nullptr);
    s->nickname_field()->setText(qs("阿飞"));
    ASSERT_TRUE(h.tap_button(qs("确认")));
    ASSERT_TRUE(h.tap_button(qs("确认")));
    ASSERT_TRUE(h.run_until([&] { return s->stage() == CreationStage::PROFESSION_SELECT; }, 3.0));
    EXPECT_TRUE(h.log().contains("剧情章节不存在"));
    EXPECT_EQ(s->story_dialog(), nullptr);
}

// The whole road for each playable profession: empty slot, nickname, the opening (read to
// its end once, skipped otherwise), profession, camp, and the hub with the slot saved.
TEST(CreationRoad, EmptySlotToTheHubInEveryProfession) {
    struct Case {
        const char* profession;
        const char* id;
        const char* camp;
        int slot;
    };
    const Case cases[] = {{"锦衣卫", "jinyiwei", "为皇帝效力", 2},
                          {"武士", "warrior", "只求自由", 5},
                          {"特辖军", "texiagu", "为军队效力", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profession);
        Creation r;
        UiHarness& h = r.h;
        r.open_from_slot(c.slot);
        r.reach_grid(qs(" 李寻欢 "), c.slot == 2);
        r.reach_detail(c.profession);
        h.frames(61);
        h.snapshot(std::string("character_creation_detail_") + c.id);
        ASSERT_TRUE(h.tap_button(qs("选择职业")));
        ASSERT_TRUE(h.tap_button(qs(c.camp)));
        ASSERT_TRUE(h.tap_button(qs("确认选择")));
        h.frames(1);
        ASSERT_EQ(h.screen_name(), "main_game");
        EXPECT_EQ(h.gm().get_game_state(), "playing");

        const json& p = h.player();
        EXPECT_EQ(p["nickname"], "李寻欢");
        EXPECT_EQ(p["profession"], c.profession);
        EXPECT_EQ(p["profession_id"], c.id);
        EXPECT_EQ(p["camp"], c.camp);
        EXPECT_EQ(get_int(p, "save_slot"), c.slot);
        EXPECT_EQ(get_int(p, "level"), 1);

        const json file = r.saved(c.slot);
        ASSERT_TRUE(file.is_object());
        EXPECT_EQ(file["player_data"]["nickname"], "李寻欢");
        EXPECT_EQ(file["player_data"]["profession"], c.profession);
        EXPECT_EQ(file["player_data"]["profession_id"], c.id);
        EXPECT_EQ(file["player_data"]["camp"], c.camp);
        EXPECT_EQ(file["story_data"]["completed_chapters"], json::array({"chapter_01"}));
        EXPECT_EQ(file["abyss_data"]["player_progress"], p["abyss_progress"]);
        EXPECT_TRUE(h.game().story_manager().has_completed_chapter("chapter_01"));
        if (c.slot == 2) h.snapshot("character_creation_hub_after");
    }
}

} // namespace
} // namespace sy::test
