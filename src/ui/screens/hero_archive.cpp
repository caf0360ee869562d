/*
 * Shows the player's archive one page at a time: a main menu, titles, attributes, camp and
 * partner. _current_page picks the page in build(), while the two toggles and the camp fields
 * change what that page holds. Tap handlers update these fields or the player record and then call
 * rebuild(), so drawing code never has to patch widgets in place. shown_state() condenses what the
 * page draws into one string and must follow the build functions: a value drawn but left out there
 * would not show up as a change.
 */
#include "ui/screens/hero_archive.h"

#include <QLabel>
#include <QPixmap>

#include <algorithm>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/progression/camps.h"
#include "game/progression/character_creation_rules.h"
#include "game/progression/hero_archive_page.h"
#include "game/progression/potentials_and_techniques.h"
#include "platform/log.h"
#include "ui/kit/button.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {

using palette::CYAN;
using palette::DARK_INK;
using palette::DIM;
using palette::GOLD;
using palette::ORANGE;
using palette::PALE_GOLD;
using palette::TEXT;

constexpr int W = Screen::WIDTH;
constexpr int MARGIN = 30;

StyleBox card_box() { return StyleBox::framed(QColor(24, 22, 28, 225), QColor(120, 104, 72), 2, 12); }

// A button whose label has its own colour (the camp choices).
ButtonStyle coloured_text(const QColor& text, int px) {
    // Starts from the standard style, so the size and boxes stay those of the other buttons and
    // only the label colour differs.
    ButtonStyle s = ButtonStyle::standard(px);
    s.text = text;
    return s;
}

// A picture that covers the whole page, cut to its centre.
class CoverPicture : public QLabel {
public:
    CoverPicture(QWidget* parent, const QPixmap& pix) : QLabel(parent) {
        // Expanding keeps the proportions and makes both sides at least as large as the page; the
        // surplus is then cut evenly. A scaled picture 200 px wider than the page is copied from x
        // = 100 and y = 0.
        const QPixmap scaled = pix.scaled(Screen::WIDTH, Screen::HEIGHT, Qt::KeepAspectRatioByExpanding,
                                          Qt::SmoothTransformation);
        setPixmap(scaled.copy((scaled.width() - Screen::WIDTH) / 2, (scaled.height() - Screen::HEIGHT) / 2,
                              Screen::WIDTH, Screen::HEIGHT));
        // The picture covers the whole page, so presses have to pass through it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
};

// Detail lines of the two bonus lists: label, bonus key, decimals, percent sign.
struct BonusLine {
    const char* label;
    const char* key;
    int decimals;
    bool percent;
};
// Each key is looked up in the bonus object, and a missing one is drawn as zero. A crit_rate of
// 12.5 reads 暴击率：+12.5%. The attribute page reserves 12 rows of 20 px for this table, so a new row
// needs those sizes changed too.
constexpr std::array<BonusLine, 12> BONUS_LINES{{
    {"生命值", "life_fixed", 0, false},
    {"攻击力", "attack_fixed", 0, false},
    {"防御力", "defense_fixed", 0, false},
    {"暴击率", "crit_rate", 1, true},
    {"暴击伤害", "crit_damage", 1, true},
    {"伤害减免", "damage_reduce", 1, true},
    {"伤害加成", "damage_add", 1, true},
    {"闪避", "evasion", 1, true},
    {"命中", "hit", 1, true},
    {"眩晕概率", "stun_chance", 1, true},
    {"战斗恢复", "battle_recovery_fixed", 0, false},
    {"攻击范围", "attack_range_fixed", 1, false},
}};

// The sheet's labels shown under "最终属性", in order.
constexpr std::array<const char*, 13> FINAL_LINES{"生命值",   "攻击力",   "防御力", "暴击率", "暴击伤害",
                                                  "伤害减免", "伤害加成", "闪避",   "命中",   "眩晕概率",
                                                  "速度",     "攻击速度", "气场"};

// These names are both the keys under "equipped" in the record and the labels on the page. The
// gear panel has six rows: these five and the relic.
constexpr std::array<const char*, 5> GEAR_SLOTS{"主武器", "副武器", "护盾", "服饰", "饰品"};

// The first piece worn in a slot as the attribute page names it: an accessory by its name.
std::string worn_piece_name(const json& p, const char* slot) {
    const json& equipped = get_object(get_object(p, "equipment"), "equipped");
    std::string item = "无";
    const json& list = get_list(equipped, slot);
    // Only the first entry of a slot counts. An empty list or an empty text both end as 无, so the
    // caller always has something to draw.
    if (!list.empty()) item = to_text(list[0], "无");
    if (item.empty()) item = "无";
    if (std::string(slot) == "饰品" && item != "无") {
        // Accessories are worn by id, so the name is searched for in the player's accessory list.
        // If no entry matches, or the match has no name, the id itself is shown.
        for (const json& acc : get_list(p, "accessories")) {
            if (get_text(acc, "id") == item) return get_text(acc, "name", item);
        }
    }
    return item;
}

// The titles the title page lists, in order.
std::vector<std::string> shown_titles(const json& p, std::size_t at_most) {
    std::vector<std::string> titles;
    for (const json& t : get_list(p, "unlocked_titles")) {
        // The cap counts accepted titles, not entries read: entries that are not strings are
        // skipped without using up a place. With a cap of 2, the list "a", 5, "b" gives "a" and
        // "b".
        if (titles.size() >= at_most) break;
        if (t.is_string()) titles.push_back(t.get<std::string>());
    }
    return titles;
}

} // namespace

// These texts are button captions and page keys at once. build() and shown_state() compare
// _current_page with the same words, so renaming a page means changing all of them together.
const std::array<const char*, 4> HeroArchiveScreen::ARCHIVE_OPTIONS = ARCHIVE_PAGES;

HeroArchiveScreen::HeroArchiveScreen(const ScreenContext& ctx) : Screen(ctx) {
    set_background_color(Qt::black);
    // A page asked for in the player record replaces the default one. This has to come before
    // rebuild(), or the first drawing would show the wrong page.
    if (const auto page = take_archive_page_request(game().player())) _current_page = *page;
    rebuild();
}

// What the page in view draws, read as far as it draws it (the worn relic's state lives
// beside the record until a hero is loaded), so a long record costs the refresh no more.
std::string HeroArchiveScreen::shown_state() const {
    const json& p = game().player();
    // Page, chosen camp and the three flags lead the string, so a change of view alone already
    // makes it differ.
    std::string state = _current_page + "/" + _chosen_camp + "/" +
                        flag_marks({_camp_selection_shown, _body_toggle, _potential_toggle}) + "/";
    // The length in front keeps neighbouring texts apart: "ab" then "c" gives 2:ab1:c, while "a"
    // then "bc" gives 1:a2:bc. Simply joined, both would be abc and a change could go unnoticed.
    const auto add = [&state](const std::string& part) { state += std::to_string(part.size()) + ":" + part; };
    if (_current_page == "称号") {
        for (const std::string& title : shown_titles(p, MAX_TITLES_SHOWN))
            add(title);
        add(get_text(p, "current_title"));
    } else if (_current_page == "属性总览") {
        const std::int64_t level = get_int(p, "level", 1);
        state += strf("%lld/%lld/%lld/", static_cast<long long>(level),
                      static_cast<long long>(get_int(p, "experience", 0)),
                      static_cast<long long>(gm().get_exp_needed(level)));
        // The bonuses are computed only while their list is open. A closed list draws none of
        // these numbers, and opening it changes the flags above.
        if (_body_toggle) add(gm().calc_body_technique_bonuses().dump());
        if (_potential_toggle) add(gm().calc_profession_potential_bonuses().dump());
        add(gm().calc_player_attributes(level).dump());
        for (const char* slot : GEAR_SLOTS)
            add(worn_piece_name(p, slot));
        const RelicManager& relics = game().relic_manager();
        const std::string relic = relics.get_equipped_relic();
        add(relic);
        state += std::to_string(relics.get_relic_level(relic));
    } else if (_current_page == "所属") {
        // The camp page, held while a camp is chosen, follows the whole record once let go.
        state += record_state();
    } else if (_current_page != "结伴") {
        // Serves the main page and, as in build(), any page name not handled above. The partner
        // page draws fixed text, so it adds nothing beyond the common start.
        state += std::to_string(gm().get_play_days()) + "/";
        add(get_text(p, "uid"));
        add(get_text(p, "nickname", "无名侠客"));
        add(get_text(p, "profession"));
    }
    return state;
}

void HeroArchiveScreen::frame_step(double dt) { rebuild_each_second(dt, _camp_selection_shown); }

// The sub-pages' way back is 返回档案; the camp choice has none.
void HeroArchiveScreen::on_back_request() {
    // A back press during a fade is dropped. In the camp choice only a confirmed camp lowers the
    // flag, so the player leaves that page by picking one and confirming.
    if (fade_running() || _camp_selection_shown) return;
    if (_current_page == MAIN_PAGE) return _on_back_to_main();
    _on_back_to_archive();
}

// ---- taps --------------------------------------------------------------------------------

void HeroArchiveScreen::_on_option_pressed(const std::string& page) {
    game().log().info(strf("点击选项: %s", page.c_str()));
    _current_page = page;
    // Dropping the camp choice here keeps a half-made one from coming back when the camp page is
    // next opened.
    _camp_selection_shown = false;
    _chosen_camp.clear();
    rebuild();
}

void HeroArchiveScreen::_on_back_to_main() {
    game().log().info("返回主界面");
    gm().change_scene_to("main_game");
}

void HeroArchiveScreen::_on_back_to_archive() {
    game().log().info("返回档案");
    _current_page = MAIN_PAGE;
    _camp_selection_shown = false;
    _chosen_camp.clear();
    rebuild();
}

void HeroArchiveScreen::_on_wear_title(const std::string& title) {
    game().log().info(strf("佩戴称号: %s", title.c_str()));
    // Wearing goes first, because the rebuild reads current_title again to decide which row is
    // gold.
    gm().wear_title(title);
    rebuild();
}

void HeroArchiveScreen::_on_toggle_body() {
    _body_toggle = !_body_toggle;
    rebuild();
}

void HeroArchiveScreen::_on_toggle_potential() {
    _potential_toggle = !_potential_toggle;
    rebuild();
}

void HeroArchiveScreen::_on_join_camp() {
    game().log().info("阵营操作: 加入组织");
    _chosen_camp.clear();
    // Only the view changes here. The player record stays as it is until _on_confirm_camp().
    _camp_selection_shown = true;
    rebuild();
}

void HeroArchiveScreen::_on_leave_camp() {
    game().log().info("阵营操作: 脱离组织");
    // Takes effect on the record at once, with no confirming step. The rebuild then reads the camp
    // again to choose between the join and leave buttons.
    leave_camp(game().player());
    rebuild();
}

void HeroArchiveScreen::_on_choose_camp(const std::string& camp) {
    game().log().info(strf("选择阵营: %s", camp.c_str()));
    // The text belongs to the tapped button's handler, so it is copied before rebuild() puts new
    // buttons up. The choice is only remembered and marked; nothing is joined yet.
    _chosen_camp = camp;
    rebuild();
}

void HeroArchiveScreen::_on_reset_camp() {
    game().log().info("重新选择阵营");
    _chosen_camp.clear();
    rebuild();
}

void HeroArchiveScreen::_on_confirm_camp() {
    // Confirming with nothing picked only writes a log line and leaves the choice open.
    if (_chosen_camp.empty()) {
        game().log().info("请先选择一个阵营");
        return;
    }
    game().log().info(strf("确认加入阵营: %s", _chosen_camp.c_str()));
    // Joining has to come before _chosen_camp is cleared below, or an empty name would be passed
    // on.
    join_camp(game().player(), _chosen_camp);
    _camp_selection_shown = false;
    _chosen_camp.clear();
    rebuild();
}

// ---- pages -------------------------------------------------------------------------------

void HeroArchiveScreen::build() {
    ++_builds;
    // Drawn first because Qt stacks later children above earlier ones; put last, it would cover
    // the page.
    build_page_backdrop();
    // Any name without a branch of its own, MAIN_PAGE included, ends at the main page. The camp
    // flag matters only under 所属.
    if (_current_page == "称号")
        build_title_page();
    else if (_current_page == "属性总览")
        build_attribute_page();
    else if (_current_page == "所属")
        _camp_selection_shown ? build_camp_selection() : build_camp_page();
    else if (_current_page == "结伴")
        build_partner_page();
    else
        build_main_page();
}

void HeroArchiveScreen::build_page_backdrop() {
    const std::string rel = "assets/images/bg.png";
    if (game().storage().content_exists(rel)) {
        QPixmap pix(q(game().storage().content_path(rel)));
        // A missing file or one that cannot be decoded is no error: the page then stands on the
        // black background set in the constructor.
        if (!pix.isNull()) {
            auto* picture = new CoverPicture(this, pix);
            picture->setGeometry(0, 0, WIDTH, HEIGHT);
            // Qt keeps a child hidden when it is added to a parent already on screen, as on a
            // rebuild, so it must be shown explicitly.
            picture->show();
        }
    }
    // A black veil at 150 of 255, about 59 %, dims the picture so that the text above it stays
    // readable.
    put_panel(this, QRect(0, 0, WIDTH, HEIGHT), StyleBox::flat(QColor(0, 0, 0, 150)));
}

int HeroArchiveScreen::build_heading(const QString& text, int y) {
    put_label(this, text, QRect(0, y, W, 48), 30, PALE_GOLD);
    // A thin rule under the heading.
    put_panel(this, QRect(W / 2 - 110, y + 50, 220, 2), StyleBox::flat(QColor(150, 125, 80, 200)));
    // Returns where the content may start, 12 px under the rule. A heading at y = 40 has its rule
    // at 90 and returns 104.
    return y + 64;
}

void HeroArchiveScreen::build_back_to_archive() {
    Button* b = put_button(this, q("返回档案"), QRect(W / 2 - 120, 872, 240, 60), ButtonStyle::standard(22));
    connect(b, &QAbstractButton::clicked, this, [this] { _on_back_to_archive(); });
}

void HeroArchiveScreen::build_main_page() {
    const json& p = game().player();

    put_panel(this, QRect(MARGIN, 40, W - 2 * MARGIN, 250), card_box());
    put_label(this, q(strf("已步入江湖：%lld 天", static_cast<long long>(gm().get_play_days()))),
              QRect(MARGIN, 62, W - 2 * MARGIN, 30), 18, DIM);
    const std::string uid = get_text(p, "uid");
    // Without a uid the line is left out, and the lines below keep their places because every
    // position is fixed.
    if (!uid.empty()) put_label(this, q("UID: " + uid), QRect(MARGIN, 94, W - 2 * MARGIN, 26), 16, DIM);
    put_label(this, q(get_text(p, "nickname", "无名侠客")), QRect(MARGIN, 134, W - 2 * MARGIN, 56), 36, GOLD);
    put_label(this, q(get_text(p, "profession")), QRect(MARGIN, 200, W - 2 * MARGIN, 36), 22, TEXT);
    put_panel(this, QRect(W / 2 - 60, 250, 120, 2), StyleBox::flat(QColor(150, 125, 80, 160)));

    int y = build_heading(q("【侠客档案】"), 320);
    y += 16;
    for (const char* option : ARCHIVE_OPTIONS) {
        Button* b = put_button(this, q(option), QRect(W / 2 - 160, y, 320, 66), ButtonStyle::standard(24));
        // The handler runs long after the loop, so it captures its own copy of the page name.
        const std::string page = option;
        connect(b, &QAbstractButton::clicked, this, [this, page] { _on_option_pressed(page); });
        y += 86;
    }

    Button* back = put_button(this, q("返回主界面"), QRect(W / 2 - 120, 860, 240, 62),
                              ButtonStyle::tinted(QColor(120, 40, 36), 22));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_back_to_main(); });
}

void HeroArchiveScreen::build_title_page() {
    const json& p = game().player();
    int y = build_heading(q("【称号】"), 40);
    y += 20;

    // The same call with the same cap is made in shown_state(), which keeps the list drawn and the
    // list compared equal.
    const std::vector<std::string> titles = shown_titles(p, MAX_TITLES_SHOWN);
    if (titles.empty()) {
        put_panel(this, QRect(MARGIN + 20, y, W - 2 * MARGIN - 40, 120), card_box());
        put_label(this, q("暂未获得任何称号"), QRect(MARGIN + 20, y, W - 2 * MARGIN - 40, 120), 22, DIM);
    }
    const std::string worn = get_text(p, "current_title");
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const std::string& title = titles[i];
        // Rows start at y = 124 and step by 94, so the eighth spans 782 to 858. It is the last one
        // that clears the back button at 872; keep that in mind when changing MAX_TITLES_SHOWN.
        const QRect row(MARGIN + 10, y, W - 2 * MARGIN - 20, 76);
        if (title == worn) {
            put_panel(this, row, StyleBox::framed(QColor(232, 186, 72), QColor(255, 226, 130), 2, 12));
            put_label(this, q(title), QRect(row.x() + 24, row.y(), 280, row.height()), 26, DARK_INK,
                      Qt::AlignLeft | Qt::AlignVCenter);
            put_label(this, q("已佩戴"), QRect(row.right() - 140, row.y(), 120, row.height()), 20, DARK_INK,
                      Qt::AlignRight | Qt::AlignVCenter);
        } else {
            put_panel(this, row, card_box());
            put_label(this, q(title), QRect(row.x() + 24, row.y(), 280, row.height()), 26, TEXT,
                      Qt::AlignLeft | Qt::AlignVCenter);
            Button* wear = put_button(this, q("佩戴"), QRect(row.right() - 124, row.y() + 16, 104, 44),
                                      ButtonStyle::tinted(QColor(46, 120, 70), 20));
            connect(wear, &QAbstractButton::clicked, this, [this, title] { _on_wear_title(title); });
        }
        y += 94;
    }
    build_back_to_archive();
}

int HeroArchiveScreen::build_bonus_list(const json& bonuses, int x, int y, bool right_aligned) {
    constexpr int LINE = 20;
    const Qt::Alignment align = (right_aligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    for (const auto& line : BONUS_LINES) {
        const double v = get_real(bonuses, line.key, 0.0);
        const std::string text =
            std::string(line.label) + "：+" + fixed_decimals(v, line.decimals) + (line.percent ? "%" : "");
        put_label(this, q(text), QRect(x, y, 220, LINE), 15, QColor(196, 226, 200), align);
        y += LINE;
    }
    // The y under the last row. The attribute page does not use it: two lists can stand side by
    // side there, so it moves on by a fixed height.
    return y;
}

void HeroArchiveScreen::build_attribute_page() {
    const json& p = game().player();
    const std::int64_t level = get_int(p, "level", 1);

    put_label(this, q("【属性总览】"), QRect(0, 18, W, 44), 28, PALE_GOLD);
    put_label(this, q(strf("当前等级：Lv.%lld", static_cast<long long>(level))), QRect(MARGIN, 66, 220, 30),
              20, GOLD, Qt::AlignLeft | Qt::AlignVCenter);
    // From MAX_LEVEL on there is no next level to count towards, so the numbers give way to 已满级.
    const QString exp_line =
        level >= GameManager::MAX_LEVEL
            ? q("已满级")
            : q(strf("经验值：%lld/%lld", static_cast<long long>(get_int(p, "experience", 0)),
                     static_cast<long long>(gm().get_exp_needed(level))));
    put_label(this, exp_line, QRect(W - MARGIN - 260, 66, 260, 30), 18, TEXT,
              Qt::AlignRight | Qt::AlignVCenter);

    int y = 108;
    Button* body = put_button(this, q(_body_toggle ? "▼ 体术加成" : "▶ 体术加成"), QRect(MARGIN, y, 230, 42),
                              ButtonStyle::tinted(QColor(52, 82, 64), 18));
    connect(body, &QAbstractButton::clicked, this, [this] { _on_toggle_body(); });
    Button* pot =
        put_button(this, q(_potential_toggle ? "▼ 职业潜能" : "▶ 职业潜能"),
                   QRect(W - MARGIN - 230, y, 230, 42), ButtonStyle::tinted(QColor(70, 56, 100), 18));
    connect(pot, &QAbstractButton::clicked, this, [this] { _on_toggle_potential(); });
    y += 50;

    if (_body_toggle || _potential_toggle) {
        // One panel serves either list or both, 12 rows plus 12 px of padding. With it open the
        // next section starts at y = 418 instead of 158.
        put_panel(this, QRect(MARGIN - 6, y, W - 2 * MARGIN + 12, 12 * 20 + 12),
                  StyleBox::framed(QColor(16, 26, 20, 220), QColor(70, 110, 84), 1, 8));
        if (_body_toggle) build_bonus_list(gm().calc_body_technique_bonuses(), MARGIN + 6, y + 6, false);
        if (_potential_toggle)
            build_bonus_list(gm().calc_profession_potential_bonuses(), W - MARGIN - 226, y + 6, true);
        y += 12 * 20 + 20;
    }

    // Final numbers, read down the left column and then the right.
    put_label(this, q("—— 最终属性 ——"), QRect(0, y, W, 30), 20, PALE_GOLD);
    y += 36;
    const json sheet = gm().calc_player_attributes(level);
    constexpr int ROW = 26;
    constexpr int LEFT_ROWS = 7;
    put_panel(this, QRect(MARGIN - 6, y - 4, W - 2 * MARGIN + 12, LEFT_ROWS * ROW + 8), card_box());
    // The first seven entries fill the left column, the other six the right. Index 9, 眩晕概率, falls
    // in column 1, row 2.
    for (std::size_t i = 0; i < FINAL_LINES.size(); ++i) {
        const int col = i < LEFT_ROWS ? 0 : 1;
        const int row = col == 0 ? int(i) : int(i) - LEFT_ROWS;
        // The label is also the key into the sheet, so it must match the name
        // calc_player_attributes() uses.
        const std::string text = std::string(FINAL_LINES[i]) + "：" + get_text(sheet, FINAL_LINES[i]);
        put_label(this, q(text), QRect(MARGIN + 12 + col * 240, y + row * ROW, 230, ROW), 17,
                  FINAL_LINES[i] == std::string("气场") ? GOLD : TEXT, Qt::AlignLeft | Qt::AlignVCenter);
    }
    y += LEFT_ROWS * ROW + 16;

    put_label(this, q("—— 当前装备 ——"), QRect(0, y, W, 30), 20, PALE_GOLD);
    y += 36;
    constexpr int GEAR_ROW = 25;
    // Six rows: the five slots and the relic, which uses the y left by the loop. With a bonus list
    // open the panel ends at 842, so one more 25 px row still clears the back button at 872 and
    // two would not.
    put_panel(this, QRect(MARGIN - 6, y - 4, W - 2 * MARGIN + 12, 6 * GEAR_ROW + 8), card_box());
    for (const char* slot : GEAR_SLOTS) {
        const std::string item = worn_piece_name(p, slot);
        put_label(this, q(strf("%s：%s", slot, item.c_str())),
                  QRect(MARGIN + 12, y, W - 2 * MARGIN - 24, GEAR_ROW), 17, TEXT,
                  Qt::AlignLeft | Qt::AlignVCenter);
        y += GEAR_ROW;
    }
    // The equipped relic.
    put_label(this, q("残响:"), QRect(MARGIN + 12, y, 60, GEAR_ROW), 17, TEXT,
              Qt::AlignLeft | Qt::AlignVCenter);
    RelicManager& relics = game().relic_manager();
    const std::string relic_id = relics.get_equipped_relic();
    if (relic_id.empty()) {
        put_label(this, q("未装备"), QRect(MARGIN + 62, y, 300, GEAR_ROW), 17, DIM,
                  Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        const json relic = relics.get_relic_by_id(relic_id);
        // A relic without a rarity counts as 4 and is drawn in cyan; exactly 5 gives gold.
        const bool five_star = get_int(relic, "rarity", 4) == 5;
        const std::string text = strf("%s Lv.%lld", get_text(relic, "name", "未知").c_str(),
                                      static_cast<long long>(relics.get_relic_level(relic_id)));
        QLabel* l = put_label(this, q(text), QRect(MARGIN + 62, y, 360, GEAR_ROW), 17,
                              five_star ? GOLD : CYAN, Qt::AlignLeft | Qt::AlignVCenter);
        l->setObjectName(five_star ? "relic_gold" : "relic_cyan");
    }

    build_back_to_archive();
}

void HeroArchiveScreen::build_camp_page() {
    const json& p = game().player();
    int y = build_heading(q("【所属】"), 40);
    y += 30;
    put_panel(this, QRect(MARGIN + 20, y, W - 2 * MARGIN - 40, 110), card_box());
    put_label(this, q("效命阵营：" + current_camp(p)), QRect(MARGIN + 20, y, W - 2 * MARGIN - 40, 110), 26,
              GOLD);
    y += 150;

    const std::string profession = get_text(p, "profession");
    // Tested before the camp, so this profession gets neither button, whatever camp its record
    // holds.
    if (profession == "符咒术士") {
        put_label(this, q("符咒术士不受任何组织束缚"), QRect(0, y, W, 40), 20, DIM);
    } else if (current_camp(p) == FREE_CAMP) {
        Button* join = put_button(this, q("加入组织"), QRect(W / 2 - 140, y, 280, 64),
                                  ButtonStyle::tinted(QColor(46, 110, 150), 24));
        connect(join, &QAbstractButton::clicked, this, [this] { _on_join_camp(); });
    } else {
        Button* leave = put_button(this, q("脱离组织"), QRect(W / 2 - 140, y, 280, 64),
                                   ButtonStyle::tinted(QColor(150, 52, 44), 24));
        connect(leave, &QAbstractButton::clicked, this, [this] { _on_leave_camp(); });
    }
    build_back_to_archive();
}

void HeroArchiveScreen::build_camp_selection() {
    const std::string profession = get_text(game().player(), "profession");
    int y = build_heading(q(strf("【%s】- 择主而事", profession.c_str())), 40);
    put_label(this, q("请选择你将为谁效力？"), QRect(0, y + 6, W, 36), 22, TEXT);
    y += 80;
    // The choice depends on the profession. Rows start at y = 184 and step by 92, so seven end at
    // 806 and an eighth would run into the buttons at 860.
    for (const std::string& camp : camps_of(profession)) {
        Button* b = put_button(this, q(camp), QRect(W / 2 - 170, y, 340, 70),
                               coloured_text(camp == _chosen_camp ? ORANGE : CYAN, 24));
        if (camp == _chosen_camp) {
            // style() is taken as a copy, so the change counts only after set_style(). Both the
            // normal and the hover border turn orange, so the mark stays while the pointer is over
            // the button.
            ButtonStyle s = b->style();
            s.normal.border = s.hover.border = ORANGE;
            b->set_style(s);
        }
        connect(b, &QAbstractButton::clicked, this, [this, camp] { _on_choose_camp(camp); });
        y += 92;
    }
    Button* reset =
        put_button(this, q("重新选择"), QRect(MARGIN + 20, 860, 210, 62), ButtonStyle::standard(22));
    connect(reset, &QAbstractButton::clicked, this, [this] { _on_reset_camp(); });
    Button* confirm = put_button(this, q("确认选择"), QRect(W - MARGIN - 230, 860, 210, 62),
                                 ButtonStyle::tinted(QColor(46, 120, 70), 22));
    connect(confirm, &QAbstractButton::clicked, this, [this] { _on_confirm_camp(); });
}

// Draws fixed text and reads nothing from the record. If it ever shows player data, shown_state()
// needs a branch for it.
void HeroArchiveScreen::build_partner_page() {
    int y = build_heading(q("【结伴】"), 40);
    y += 40;
    put_panel(this, QRect(MARGIN + 20, y, W - 2 * MARGIN - 40, 140), card_box());
    put_label(this, q("功能待开发，敬请期待"), QRect(MARGIN + 20, y, W - 2 * MARGIN - 40, 140), 22, DIM);
    build_back_to_archive();
}

} // namespace sy::ui
