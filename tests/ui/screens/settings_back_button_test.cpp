// The handset's back button on the settings menu and the pages behind it: it closes the
// popup that is up as the popup's own button would, otherwise goes where the page's back
// button goes, and waits for a running fade.
#include <QAbstractButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/scene_paths.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/screens/announcement.h"
#include "ui/screens/delete_save.h"
#include "ui/screens/settings.h"
#include "ui_harness.h"

namespace sy::test {
namespace {

using ui::AnnouncementScreen;
using ui::DeleteSaveScreen;
using ui::SettingsScreen;

QString u(const char* s) { return QString::fromUtf8(s); }

void write_slot(UiHarness& h, int slot) {
    h.tg().write_user(SaveManager::slot_file(slot), dump_json({{"player_data", {{"nickname", "某人"}}}}));
}

struct Case {
    const char* screen;
    // Opens a popup or an inner view first; empty for the page itself.
    std::function<void(UiHarness&)> open_popup;
    // Where one back request leads.
    const char* expected_screen;
    // Holds once the popup or inner view is gone, with nothing else undone.
    std::function<bool(UiHarness&)> popup_closed;
};

const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"settings", {}, "main_game", {}},
        {"settings", [](UiHarness& h) { h.screen_as<SettingsScreen>()->_show_unavailable_popup(); },
         "settings", [](UiHarness& h) { return !h.screen_as<SettingsScreen>()->unavailable_popup_shown(); }},
        {"background_settings", {}, "settings", {}},
        {"weather_audio_settings", {}, "settings", {}},
        {"click_sound_settings", {}, "settings", {}},
        {"parry_setting", {}, "settings", {}},
        {"bgm_settings", {}, "settings", {}},
        {"floor_bgm_settings", {}, "settings", {}},
        {"music_appreciation", {}, "settings", {}},
        {"tutorial", {}, "settings", {}},
        {"tutorial_detail", {}, "tutorial", {}},
        {"announcement", {}, "main_game", {}},
        {"announcement",
         [](UiHarness& h) { h.screen_as<AnnouncementScreen>()->_open_announcement("dev_diary_1"); },
         "announcement",
         [](UiHarness& h) { return h.screen_as<AnnouncementScreen>()->current_view() == "list"; }},
        {"contact_developer", {}, "settings", {}},
        {"development_info", {}, "settings", {}},
        {"terms_agreement", {}, "settings", {}},
        {"delete_save", {}, "settings", {}},
        // Back is the confirm's "取消": the slot stays.
        {"delete_save", [](UiHarness& h) { ASSERT_TRUE(h.tap_button(u("存档 2 (已有存档)"))); },
         "delete_save",
         [](UiHarness& h) {
             const DeleteSaveScreen* s = h.screen_as<DeleteSaveScreen>();
             return !s->confirm_popup_shown() && s->pending_delete_slot() == 0 &&
                    h.game().save_manager().has_save(2);
         }},
        {"delete_save", [](UiHarness& h) { ASSERT_TRUE(h.tap_button(u("存档 1 (当前)"))); }, "delete_save",
         [](UiHarness& h) { return !h.screen_as<DeleteSaveScreen>()->current_slot_popup_shown(); }},
    };
    return table;
}

void open_case(UiHarness& h, const Case& c) {
    h.open(c.screen, [&] {
        write_slot(h, 2);
        h.player().set("save_slot", 1);
    });
    h.frames(2);
}

TEST(SettingsBackButton, ClosesThePopupOrGoesBackAsThePageDoes) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(std::string(c.screen) + (c.open_popup ? " with a popup" : ""));
        UiHarness h;
        open_case(h, c);
        ASSERT_EQ(h.screen_name(), c.screen);
        if (c.open_popup) c.open_popup(h);
        h.host().back_request();
        h.frames(2);
        EXPECT_EQ(h.screen_name(), c.expected_screen);
        if (c.popup_closed) {
            EXPECT_TRUE(c.popup_closed(h));
        }
    }
}

// Back pressed twice while a faded change runs: the change alone happens, once.
TEST(SettingsBackButton, WaitsForARunningFade) {
    for (const Case& c : cases()) {
        if (c.open_popup) continue;
        SCOPED_TRACE(c.screen);
        UiHarness h;
        open_case(h, c);
        std::vector<std::string> changes;
        h.gm().scene_changed.connect(
            [&](const std::string& path) { changes.push_back(scene_name_of(path)); });
        h.gm().change_scene_to_with_fade("contact_developer");
        h.frames(3);
        ASSERT_TRUE(h.gm().fade_blocks_input());
        h.host().back_request();
        h.host().back_request();
        ASSERT_TRUE(h.run_until([&] { return !h.gm().fade_blocks_input(); }, 10.0));
        h.frames(2);
        EXPECT_EQ(changes, std::vector<std::string>{"contact_developer"});
        EXPECT_EQ(h.screen_name(), "contact_developer");
    }
}

} // namespace
} // namespace sy::test
