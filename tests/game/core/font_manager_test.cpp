// The font service's headless half: what loaded, the fallback order and its log lines.
#include <gtest/gtest.h>

#include "support/test_game.h"

namespace sy {
namespace {

const std::string OTF_BYTES = std::string("OTTO") + std::string(60, '\0');
// The explicit length 4 matters: the literal starts with a NUL, so building the string from the
// bare pointer would stop there and give an empty signature.
const std::string TTF_BYTES = std::string("\x00\x01\x00\x00", 4) + std::string(60, '\0');

// A platform font system that knows some families and refuses named files.
struct FakeProbe final : FontProbe {
    std::vector<std::string> families;
    // Matched against the end of the path, because the content folder's absolute path differs per
    // run. Empty refuses nothing.
    std::string refused_file_suffix;
    // Counts refused loads too, since it goes up before the refusal check.
    int file_loads = 0;
    std::string load_font_file(const std::string& abs_path) override {
        ++file_loads;
        // Every string ends with the empty string, so without the emptiness check a default probe
        // would refuse every file. An empty return stands for a failed load.
        if (!refused_file_suffix.empty() && abs_path.ends_with(refused_file_suffix)) return "";
        return abs_path.ends_with("Twemoji.ttf") ? "Twemoji Mozilla" : "Source Han Sans SC";
    }
    // Exact, case-sensitive match. With families left empty, no system font exists at all.
    bool has_system_family(const std::string& family) override {
        return std::find(families.begin(), families.end(), family) != families.end();
    }
};

TEST(FontManager, BothShippedFontsGiveThemeWithShippedEmojiFirst) {
    test::TestGame g(test::Content::Empty);
    g.write_content(FontManager::FONT_PATH, OTF_BYTES);
    g.write_content(FontManager::EMOJI_FONT_PATH, TTF_BYTES);
    FontManager& fm = g.game().font_manager();
    fm.init_systems();

    EXPECT_TRUE(fm.has_font_loaded());
    EXPECT_TRUE(fm.has_font_with_emoji());
    EXPECT_TRUE(fm.has_theme());
    EXPECT_TRUE(fm.uses_shipped_emoji());
    // The shipped font goes in front of the whole system list, which holds Twemoji as well, so the
    // name appears twice: six entries, first and fifth.
    std::vector<std::string> expected{"Twemoji"};
    expected.insert(expected.end(), FontManager::EMOJI_SYSTEM_FAMILIES.begin(),
                    FontManager::EMOJI_SYSTEM_FAMILIES.end());
    EXPECT_EQ(fm.emoji_fallback_families(), expected);
    // Spelled out because the expectation above is built from the same constant and would follow
    // any change to its order.
    EXPECT_EQ(FontManager::EMOJI_SYSTEM_FAMILIES,
              (std::vector<std::string>{"Noto Color Emoji", "Segoe UI Emoji", "Apple Color Emoji", "Twemoji",
                                        "EmojiOne"}));
    EXPECT_TRUE(g.log().contains("FontManager: 字体加载成功 - "));
    EXPECT_TRUE(g.log().contains("FontManager: 使用内置Twemoji字体"));
    EXPECT_TRUE(g.log().contains("FontManager: 字体变体创建成功"));
    EXPECT_TRUE(g.log().contains("FontManager: 全局主题创建成功"));
    EXPECT_FALSE(g.log().has_errors());
}

TEST(FontManager, WithoutShippedEmojiOnlyTheSystemLookupRemains) {
    test::TestGame g(test::Content::Empty);
    g.write_content(FontManager::FONT_PATH, OTF_BYTES);
    FontManager& fm = g.game().font_manager();
    fm.init_systems();

    EXPECT_TRUE(fm.has_theme());
    EXPECT_FALSE(fm.uses_shipped_emoji());
    EXPECT_EQ(fm.emoji_fallback_families(), FontManager::EMOJI_SYSTEM_FAMILIES);
    EXPECT_FALSE(g.log().contains("使用内置Twemoji字体"));
}

// Without a platform font system, a missing or broken interface font leaves no theme.
TEST(FontManager, MissingOrBrokenFontReportsOnceAndBuildsNothing) {
    struct Case {
        const char* name;
        std::string bytes; // "" = no file
        const char* line;
    };
    const Case cases[] = {
        {"missing", "", "FontManager: 字体文件不存在 - "},
        {"not a font", "plain text, not a font file at all", "FontManager: 字体加载失败 - "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestGame g(test::Content::Empty);
        // The "missing" case writes nothing, so the path does not exist; the other case leaves a
        // file whose content is no font.
        if (!c.bytes.empty()) g.write_content(FontManager::FONT_PATH, c.bytes);
        FontManager& fm = g.game().font_manager();
        fm.init_systems();
        // Initialization counts as done even when no font could be loaded.
        EXPECT_TRUE(fm.is_initialized());
        EXPECT_FALSE(fm.has_font_loaded());
        EXPECT_FALSE(fm.has_font_with_emoji());
        EXPECT_FALSE(fm.has_theme());
        EXPECT_EQ(g.log().count(c.line), 1);
        EXPECT_TRUE(g.log().contains(LogLevel::Error, FontManager::FONT_PATH));
        EXPECT_FALSE(g.log().contains("全局主题创建成功"));
    }
}

// A desktop without the asset font takes the system's copy of the same design, and says so.
TEST(FontManager, SystemFamilyStandsInForTheMissingAssetFont) {
    test::TestGame g(test::Content::Empty);
    FakeProbe probe;
    probe.families = {"Noto Sans CJK SC", "Noto Color Emoji"};
    FontManager& fm = g.game().font_manager();
    // The probe has to be in place before init_systems, which does the font lookup.
    fm.set_probe(&probe);
    fm.init_systems();

    EXPECT_TRUE(fm.has_font_loaded());
    EXPECT_EQ(fm.ui_font_family(), "Noto Sans CJK SC");
    // A system font has a family name but no file, so the path stays empty.
    EXPECT_EQ(fm.ui_font_file(), "");
    EXPECT_TRUE(fm.has_theme());
    // The missing file is still logged as an error although the fallback succeeds.
    EXPECT_TRUE(g.log().contains(LogLevel::Error, "FontManager: 字体文件不存在 - "));
    EXPECT_TRUE(g.log().contains("FontManager: 字体加载成功 - 系统字体 Noto Sans CJK SC"));
    EXPECT_EQ(probe.file_loads, 0); // no file exists, so none is handed to the font system
}

TEST(FontManager, NoFontAnywhereLeavesTheDefaultLook) {
    test::TestGame g(test::Content::Empty);
    g.write_content(FontManager::FONT_PATH, OTF_BYTES);
    FakeProbe probe;
    // Has to match the end of FONT_PATH. The probe also lists no families, so the system fallback
    // fails as well and both errors are logged.
    probe.refused_file_suffix = "SourceHanSansSC-Regular.otf"; // the file exists but does not load
    FontManager& fm = g.game().font_manager();
    fm.set_probe(&probe);
    fm.init_systems();

    EXPECT_FALSE(fm.has_font_loaded());
    EXPECT_FALSE(fm.has_theme());
    EXPECT_TRUE(g.log().contains(LogLevel::Error, "FontManager: 字体加载失败 - "));
    EXPECT_TRUE(g.log().contains(LogLevel::Error, "FontManager: 字体加载失败 - 系统字体 Noto Sans CJK SC"));
}

TEST(FontManager, SecondInitLoadsNothingAgain) {
    test::TestGame g(test::Content::Empty);
    g.write_content(FontManager::FONT_PATH, OTF_BYTES);
    FakeProbe probe;
    FontManager& fm = g.game().font_manager();
    fm.set_probe(&probe);
    fm.init_systems();
    fm.init_systems();
    EXPECT_EQ(probe.file_loads, 1); // the interface font, once; no emoji font ships here
    // The family name is the one the probe returned for the file, not one derived from its path.
    EXPECT_EQ(fm.ui_font_family(), "Source Han Sans SC");
    EXPECT_EQ(g.log().count("FontManager: 全局主题创建成功"), 1);
}

} // namespace
} // namespace sy
