/*
 * Draws the hall's pages from a few fields: build() picks a page by _current_page and the two
 * popup flags, and the click handlers change those fields and call rebuild(). The player record is
 * the second source of what is shown, and shown_state() folds both into one string. A damage test
 * goes from the monster picker through the confirm box, where a scaled monster gets its test
 * level, to write_damage_test_handoff() and the "battle" scene. Meditation starts, pays and ends
 * through functions that work on the player record, and the pay claimed is the amount the page
 * last showed.
 */
#include "ui/screens/still_water_mind.h"

#include <QVBoxLayout>

#include <array>

#include "game/game.h"
#include "game/training/mini_game_rewards.h"
#include "game/training/still_water.h"
#include "platform/log.h"
#include "ui/kit/button.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/touch_scroll.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {

constexpr int W = Screen::WIDTH;
constexpr int H = Screen::HEIGHT;
using palette::MIND_BOX_FILL;
using palette::MIND_BOX_FRAME;
using palette::MIND_CHOSEN_BLUE;
using palette::MIND_FACE_GREY;

// One row of the practice list. The id is what start_practice_game() receives; name and
// description are only put on screen.
struct PracticeGame {
    const char* id;
    const char* name;
    const char* description;
};
// Rows are drawn in this order, and the total and claim button are placed below the last one, so a
// new entry pushes them down by one row of 124.
constexpr std::array<PracticeGame, 4> PRACTICE_GAMES = {{
    {"rhythm_game", "节奏敲击", "按顺序点击屏幕里的按键"},
    {"guess_number_game", "猜数字", "猜1-100之间的数字"},
    {"box_pushing_game", "推箱子", "把箱子推到指定位置"},
    {"memory_card_game", "记忆翻牌", "记住之前出现的字母"},
}};

// One look for the buttons that end a meditation or collect pay; the practice page swaps it for
// the greyed style when nothing is pending.
ButtonStyle claim_style(int px) { return ButtonStyle::tinted(palette::CLAIM_YELLOW, px, Qt::black); }

} // namespace

StillWaterMindScreen::StillWaterMindScreen(const ScreenContext& ctx) : Screen(ctx) {
    set_background_color(Qt::black);
    // Every known group starts folded. Filling the map here also puts one digit per group into
    // shown_state() from the start.
    for (const char* g : MONSTER_GROUPS)
        _expanded_categories[g] = false;
    // The first drawing belongs in this constructor: during the base constructor a virtual build()
    // would not yet reach this class.
    rebuild();
}

void StillWaterMindScreen::frame_step(double dt) {
    rebuild_each_second(dt, _show_confirm_battle_popup || _show_damage_test_popup);
}

// The record, the page and its choices, and the pay of a meditation under way (its clock
// follows the time by itself).
std::string StillWaterMindScreen::shown_state() const {
    // Slashes keep neighbouring texts apart; the two popup flags are single digits side by side. A
    // freshly opened screen gives the record state followed by "/main/00///1/" and then a 0 for
    // each folded group. A new field that changes what build() draws belongs in this string too.
    std::string state = strf("%s/%s/%d%d/%s/%s/%lld/", record_state().c_str(), _current_page.c_str(),
                             _show_confirm_battle_popup, _show_damage_test_popup, _selected_monster.c_str(),
                             _last_selected_monster.c_str(), ll(_test_monster_level));
    for (const auto& [group, open] : _expanded_categories)
        state += open ? '1' : '0';
    const json& p = gm().get_player_data();
    // The pay is added rather than the elapsed time, so the string changes when the amount does
    // and not with each passing second.
    if (_current_page == "meditation_practice" && get_bool(p, "is_afk_active"))
        state += strf("/%lld", ll(meditation_pay(meditation_elapsed(p, game().clock().unix_now()))));
    return state;
}

void StillWaterMindScreen::on_back_request() {
    // While a fade runs the request is dropped, so no second scene change is asked for on top of
    // the first.
    if (fade_running()) return;
    // Only these two pages go up one level. "body_training" and "damage_test" leave the hall
    // outright, which is also what their own back button does, being built with the target "main".
    if (_current_page == "meditation_practice" || _current_page == "combat_practice")
        return _show_page("body_training");
    gm().change_scene_to("main_game");
}

void StillWaterMindScreen::_show_page(const std::string& page) {
    // The name is not checked here: build() falls through to the main page for one it does not
    // know. The chosen monster and its test level are left as they are.
    _current_page = page;
    rebuild();
}

void StillWaterMindScreen::build() {
    // Each page function draws a complete page, so exactly one of them runs per build.
    if (_current_page == "damage_test") return _show_damage_test_page();
    if (_current_page == "body_training") return _show_body_training_page();
    if (_current_page == "meditation_practice") return _show_meditation_practice_page();
    if (_current_page == "combat_practice") return _show_combat_practice_page();
    _show_main_page();
}

void StillWaterMindScreen::_show_back_button(const std::string& target) {
    // The target "main" does not lead to this screen's main page: it labels the button 返回主界面 and
    // changes the scene to "main_game". Any other target is handed to _show_page().
    const bool hub = target == "main";
    Button* back = put_button(this, q(hub ? "返回主界面" : "返回"), QRect(W / 2 - 110, H - 104, 220, 64),
                              ButtonStyle::standard(22));
    // The target is captured by copy, as the caller's string is gone by the time of the click.
    connect(back, &QAbstractButton::clicked, this, [this, hub, target] {
        if (fade_running()) return;
        if (hub)
            gm().change_scene_to("main_game");
        else
            _show_page(target);
    });
}

// Gives the rectangle back unchanged, so a caller can draw the frame and place its contents
// relative to it from one expression.
QRect StillWaterMindScreen::draw_box(const QRect& r) {
    put_panel(this, r, StyleBox::framed(MIND_BOX_FILL, MIND_BOX_FRAME, 2, 14));
    return r;
}

// ---- main page -----------------------------------------------------------------------------

void StillWaterMindScreen::_show_main_page() {
    put_label(this, q("【止水心境】"), QRect(0, 70, W, 64), 38, palette::PALE_GOLD);
    put_label(this, q("静坐观心，止水映形"), QRect(0, 136, W, 34), 20, palette::DIM);
    _draw_monster_no_attack_toggle();
    Button* test =
        put_button(this, q("伤害测试"), QRect(W / 2 - 150, 470, 300, 84), ButtonStyle::standard(28));
    connect(test, &QAbstractButton::clicked, this, [this] { _show_page("damage_test"); });
    Button* body =
        put_button(this, q("体术练习"), QRect(W / 2 - 150, 590, 300, 84), ButtonStyle::standard(28));
    connect(body, &QAbstractButton::clicked, this, [this] { _show_page("body_training"); });
    _show_back_button("main");
}

void StillWaterMindScreen::_draw_monster_no_attack_toggle() {
    put_panel(this, QRect(W / 2 - 170, 220, 340, 60), StyleBox::flat(palette::GOLD_FILL, 10));
    put_label(this, q("伤害测试怪物不攻击"), QRect(W / 2 - 170, 220, 340, 60), 24, palette::DARK_INK);
    // Label and colour are fixed when the page is built, which is why the handler below has to
    // rebuild after switching.
    const bool on = get_bool(gm().get_player_data(), "monster_no_attack");
    Button* sw = put_button(this, q(on ? "开启" : "关闭"), QRect(W / 2 - 90, 300, 180, 64),
                            ButtonStyle::tinted(on ? palette::UPGRADE_GREEN : palette::GREY_FILL, 24));
    connect(sw, &QAbstractButton::clicked, this, [this] {
        // The switch is made on the record as it stands at the click, not on the value drawn
        // earlier; the returned state is what gets logged.
        const bool now = toggle_monster_no_attack(gm().get_player_data());
        game().log().info(strf("伤害测试怪物不攻击: %s", now ? "true" : "false"));
        rebuild();
    });
}

// ---- damage test -----------------------------------------------------------------------------

void StillWaterMindScreen::_show_damage_test_page() {
    put_label(this, q("【伤害测试】"), QRect(0, 60, W, 64), 36, palette::PALE_GOLD);
    // One of three contents is drawn, not a popup over a page. If both flags are set, the confirm
    // box wins over the picker.
    if (_show_confirm_battle_popup)
        _draw_confirm_battle_popup();
    else if (_show_damage_test_popup)
        _draw_monster_select_popup();
    else
        _draw_damage_test_main();
    _show_back_button("main");
}

void StillWaterMindScreen::_draw_damage_test_main() {
    put_label(this, q("选择一个怪物进行伤害测试"), QRect(0, 220, W, 44), 24, palette::TEXT);
    // The fight button exists only once a monster is chosen, and it is what raises the confirm
    // flag, so the confirm box has a name to look up.
    if (!_selected_monster.empty()) {
        put_label(this, q(strf("已选择: %s", _selected_monster.c_str())), QRect(20, 300, W - 40, 44), 26,
                  palette::GOLD);
        Button* fight =
            put_button(this, q("开始战斗"), QRect(W / 2 - 130, 380, 260, 76), ButtonStyle::upgrade(26));
        connect(fight, &QAbstractButton::clicked, this, [this] {
            _show_confirm_battle_popup = true;
            rebuild();
        });
    }
    Button* pick =
        put_button(this, q("选择怪物"), QRect(W / 2 - 130, 500, 260, 76), ButtonStyle::standard(26));
    connect(pick, &QAbstractButton::clicked, this, [this] {
        _show_damage_test_popup = true;
        rebuild();
    });
}

void StillWaterMindScreen::_draw_monster_select_popup() {
    const QRect box = draw_box(QRect(24, 140, W - 48, H - 270));
    put_label(this, q("【选择怪物】"), QRect(box.x(), box.y() + 12, box.width(), 50), 28,
              palette::TITLE_GOLD);
    Button* close =
        put_button(this, q("×"), QRect(box.right() - 62, box.y() + 10, 52, 52), ButtonStyle::standard(28));
    connect(close, &QAbstractButton::clicked, this, [this] {
        _show_damage_test_popup = false;
        rebuild();
    });

    auto* list = new DragScrollArea(this);
    list->setGeometry(box.x() + 16, box.y() + 74, box.width() - 32, box.height() - 90);
    // The cast is unchecked: it relies on the content widget of DragScrollArea carrying a
    // QVBoxLayout.
    auto* column = static_cast<QVBoxLayout*>(list->content()->layout());
    column->setSpacing(8);
    for (const MonsterGroup& group : group_monsters(game().monster_factory().get_all_monsters())) {
        // A group name the constructor did not list is inserted here as false by operator[], so it
        // too starts folded.
        const bool open = _expanded_categories[group.name];
        auto* head = new Button(q(strf("%s%s (%d个怪物)", open ? "▼ " : "▶ ", group.name.c_str(),
                                       static_cast<int>(group.monsters.size()))),
                                list->content(),
                                ButtonStyle::tinted(open ? palette::UPGRADE_GREEN : palette::GREY_FILL, 22));
        head->setFixedHeight(60);
        // The handler runs long after this loop, so it keeps its own copy of the name instead of a
        // reference into the group.
        const std::string name = group.name;
        connect(head, &QAbstractButton::clicked, this, [this, name] {
            _expanded_categories[name] = !_expanded_categories[name];
            rebuild();
        });
        column->addWidget(head);
        // A folded group adds its heading alone; the heading still tells how many monsters it
        // holds.
        if (!open) continue;
        for (const json* m : group.monsters) {
            const std::string monster = get_text(*m, "name");
            auto* b = new Button(
                q(strf("%s (等级%lld)", monster.c_str(), ll(monster_table_level(*m)))), list->content(),
                ButtonStyle::tinted(monster == _selected_monster ? MIND_CHOSEN_BLUE : MIND_FACE_GREY, 20));
            b->setFixedHeight(52);
            // Choosing also closes the picker. The test level is not touched here; the confirm box
            // sets it when it is drawn for a new scaled monster.
            connect(b, &QAbstractButton::clicked, this, [this, monster] {
                _selected_monster = monster;
                _show_damage_test_popup = false;
                rebuild();
            });
            column->addWidget(b);
        }
    }
    // The stretch takes up the spare height, so a short list keeps its rows at the top instead of
    // spreading them.
    column->addStretch(1);
    follow_finger(list); // the toolkit's own scroll area
    list->show();
    show_new_children(list->content(), true);
}

void StillWaterMindScreen::_draw_confirm_battle_popup() {
    const json& by_name = game().monster_factory().monsters_by_name;
    const json& entry = get_object(by_name, _selected_monster);
    const bool scaled = monster_level_scaled(entry);
    // The table level is taken over only for a scaled monster other than the last one. Without
    // this test the rebuild after each level button would undo the step just made. Monsters that
    // are not scaled leave both fields alone: after A, then an unscaled B, then A again, A still
    // has the level set earlier.
    if (scaled && _selected_monster != _last_selected_monster) {
        _test_monster_level = monster_table_level(entry);
        _last_selected_monster = _selected_monster;
    }

    // The height must hold the bottom buttons, which end 160 + 210 + 80 + 66 = 516 below the top
    // with the level controls and 306 without them.
    const QRect box = draw_box(QRect(30, 180, W - 60, scaled ? 560 : 420));
    put_label(this, q("【确认战斗】"), QRect(box.x(), box.y() + 20, box.width(), 50), 30,
              palette::TITLE_GOLD);
    const std::string line =
        scaled ? strf("即将与 %s (测试等级%lld) 战斗", _selected_monster.c_str(), ll(_test_monster_level))
               : strf("即将与 %s (等级%lld) 战斗", _selected_monster.c_str(), ll(monster_table_level(entry)));
    put_label(this, q(line), QRect(box.x() + 20, box.y() + 86, box.width() - 40, 60), 22, palette::TEXT,
              Qt::AlignCenter, true);
    int y = box.y() + 160;
    if (scaled) {
        put_label(this, q(strf("测试等级：%lld", ll(_test_monster_level))),
                  QRect(box.x(), y, box.width(), 44), 26, palette::GOLD);
        const struct {
            const char* text;
            LevelStep step;
        } steps[] = {{"-", LevelStep::Down},   {"+", LevelStep::Up},       {"最大", LevelStep::Max},
                     {"最小", LevelStep::Min}, {"-10", LevelStep::Down10}, {"+10", LevelStep::Up10}};
        constexpr int BW = 120, GAP = 16;
        // Three columns of 120 with two gaps of 16 take 392, and the rest of the box width is
        // split evenly on both sides.
        const int x0 = box.x() + (box.width() - 3 * BW - 2 * GAP) / 2;
        for (int i = 0; i < 6; ++i) {
            // The buttons fill two rows from left to right. For i = 4, "-10", the column is 1 and
            // the row is 1, so it stands at x0 + 136 and y + 132.
            const QRect r(x0 + (i % 3) * (BW + GAP), y + 60 + (i / 3) * 72, BW, 60);
            Button* b = put_button(this, q(steps[i].text), r, ButtonStyle::standard(24));
            // The table of steps is local to this call, so the handler takes the step itself.
            const LevelStep step = steps[i].step;
            connect(b, &QAbstractButton::clicked, this, [this, step] {
                // The entry is looked up by name at the click, so the handler holds no reference
                // into the monster table. The new level is worked out from the present one and
                // survives the rebuild, because the monster has not changed.
                const json& m = get_object(game().monster_factory().monsters_by_name, _selected_monster);
                _test_monster_level = step_test_level(m, _test_monster_level, step);
                rebuild();
            });
        }
        y += 210;
    }
    put_label(this, q("注意：此为伤害测试，不会获得任何奖励"), QRect(box.x(), y + 10, box.width(), 40), 20,
              palette::ORANGE);
    Button* go =
        put_button(this, q("确认进入"), QRect(box.x() + 40, y + 80, 190, 66), ButtonStyle::upgrade(24));
    connect(go, &QAbstractButton::clicked, this, [this] { _on_confirm_battle(); });
    Button* cancel =
        put_button(this, q("取消"), QRect(box.right() - 230, y + 80, 190, 66), ButtonStyle::standard(24));
    connect(cancel, &QAbstractButton::clicked, this, [this] {
        _show_confirm_battle_popup = false;
        rebuild();
    });
}

void StillWaterMindScreen::_on_confirm_battle() {
    // The flag is cleared further down, so one opening of the box starts at most one battle, and a
    // click during a fade does nothing.
    if (fade_running() || !_show_confirm_battle_popup) return;
    game().log().info(
        strf("开始伤害测试战斗: %s, 等级: %lld", _selected_monster.c_str(), ll(_test_monster_level)));
    // Monster and level have to be in the player record before the scene changes, since the record
    // is the only way they are handed on.
    write_damage_test_handoff(gm().get_player_data(), _selected_monster, _test_monster_level);
    // No rebuild follows, as the scene is about to change; the next build() would draw the main
    // page without the box.
    _show_confirm_battle_popup = false;
    _current_page = "main";
    gm().change_scene_to("battle");
}

// ---- body training, meditation, practice list --------------------------------------------

void StillWaterMindScreen::_show_body_training_page() {
    put_label(this, q("【体术练习】"), QRect(0, 70, W, 64), 36, palette::PALE_GOLD);
    put_label(this, q("或静坐养气，或演练身手"), QRect(0, 140, W, 34), 20, palette::DIM);
    Button* med =
        put_button(this, q("静心修炼"), QRect(W / 2 - 150, 300, 300, 84), ButtonStyle::standard(28));
    connect(med, &QAbstractButton::clicked, this, [this] { _show_page("meditation_practice"); });
    Button* play =
        put_button(this, q("实战演练"), QRect(W / 2 - 150, 420, 300, 84), ButtonStyle::standard(28));
    connect(play, &QAbstractButton::clicked, this, [this] {
        // Goes straight to the "mini_games" scene, without a page of this screen in between.
        if (!fade_running()) gm().change_scene_to("mini_games");
    });
    _show_back_button("main");
}

void StillWaterMindScreen::_show_meditation_practice_page() {
    PlayerRecord& p = gm().get_player_data();
    put_label(this, q("【静心修炼】"), QRect(0, 70, W, 64), 36, palette::PALE_GOLD);
    put_label(this, q(strf("斗气: %lld", ll(get_int(p, "fight_qi")))), QRect(0, 170, W, 44), 28,
              palette::GOLD);
    const QRect box = draw_box(QRect(50, 250, W - 100, 400));
    if (!get_bool(p, "is_afk_active")) {
        // Clears the amount of an earlier meditation, so it cannot linger into the next one.
        _shown_meditation_pay = 0;
        put_label(this, q("心如止水，气自归元"), QRect(box.x(), box.y() + 50, box.width(), 40), 22,
                  palette::DIM);
        Button* start = put_button(this, q("开始挂机"), QRect(W / 2 - 130, box.y() + 140, 260, 80),
                                   ButtonStyle::upgrade(28));
        connect(start, &QAbstractButton::clicked, this, [this] {
            start_meditation(gm().get_player_data(), game().clock().unix_now());
            game().log().info("开始挂机");
            rebuild();
        });
        put_label(this, q("每挂机1小时可获得1斗气"), QRect(box.x(), box.y() + 270, box.width(), 40), 22,
                  palette::GOLD);
    } else {
        const std::int64_t elapsed = meditation_elapsed(p, game().clock().unix_now());
        // The amount is kept because the claim button pays exactly this number, the one on the
        // label. When the clock earns more, shown_state() changes and a redraw brings the label
        // and this field forward together.
        _shown_meditation_pay = meditation_pay(elapsed);
        // The function reads record and clock anew whenever it is asked for text, so the running
        // time needs no rebuild of the page.
        follow_text(
            put_label(this, QString(), QRect(box.x(), box.y() + 34, box.width(), 44), 26, palette::TEXT),
            [this] {
                const double now = game().clock().unix_now();
                return "挂机时间: " + meditation_clock_text(meditation_elapsed(gm().get_player_data(), now));
            });
        put_label(this, q(strf("待领取斗气: %lld", ll(_shown_meditation_pay))),
                  QRect(box.x(), box.y() + 90, box.width(), 44), 26, palette::GOLD);
        Button* stop =
            put_button(this, q("结束挂机"), QRect(W / 2 - 130, box.y() + 170, 260, 76), claim_style(26));
        connect(stop, &QAbstractButton::clicked, this, [this] {
            // Ending hands over no amount; of the two buttons only the claim passes
            // _shown_meditation_pay on.
            end_meditation(gm().get_player_data());
            game().log().info("结束挂机");
            rebuild();
        });
        Button* claim =
            put_button(this, q("领取收益"), QRect(W / 2 - 130, box.y() + 280, 260, 76), claim_style(26));
        connect(claim, &QAbstractButton::clicked, this, [this] {
            // The record is asked again, because the meditation may have stopped since the page
            // was drawn.
            if (!get_bool(gm().get_player_data(), "is_afk_active")) return;
            claim_meditation(gm().get_player_data(), _shown_meditation_pay);
            // Logged before rebuild(), which works out _shown_meditation_pay afresh and would lose
            // the amount just paid.
            game().log().info(strf("领取挂机收益: %lld 斗气", ll(_shown_meditation_pay)));
            rebuild();
        });
    }
    _show_back_button("body_training");
}

void StillWaterMindScreen::_show_combat_practice_page() {
    PlayerRecord& p = gm().get_player_data();
    put_label(this, q("【实战演练】"), QRect(0, 50, W, 60), 36, palette::PALE_GOLD);
    put_label(this, q(strf("斗气: %lld", ll(get_int(p, "fight_qi")))), QRect(0, 116, W, 36), 24,
              palette::GOLD);
    put_label(this,
              q(strf("今日已游玩: %lld/%lld次", ll(get_int(p, "mini_games_played_today")),
                     ll(PRACTICE_DAILY_LIMIT))),
              QRect(0, 154, W, 34), 20, palette::TEXT);
    // Boxes of 112 at steps of 124 leave gaps of 12. Four games start at 200, 324, 448 and 572, so
    // y ends at 696, the total stands at 700 and the claim button at 742.
    int y = 200;
    for (const PracticeGame& g : PRACTICE_GAMES) {
        const QRect box = draw_box(QRect(40, y, W - 80, 112));
        put_label(this, q(g.name), QRect(box.x() + 20, box.y() + 14, 260, 40), 26, palette::TITLE_GOLD,
                  Qt::AlignLeft | Qt::AlignVCenter);
        put_label(this, q(g.description), QRect(box.x() + 20, box.y() + 60, 300, 34), 18, palette::DIM,
                  Qt::AlignLeft | Qt::AlignVCenter);
        Button* play = put_button(this, q("游玩"), QRect(box.right() - 140, box.y() + 26, 120, 60),
                                  ButtonStyle::upgrade(22));
        const std::string id = g.id;
        connect(play, &QAbstractButton::clicked, this, [this, id] { _on_play_practice_game(id); });
        y += 124;
    }
    const std::int64_t pending = get_int(p, "combat_pending_rewards");
    put_label(this, q(strf("当前收益：%lld斗气", ll(pending))), QRect(0, y + 4, W, 36), 22, palette::TEXT);
    // With nothing pending the button gets the greyed style but stays connected; the amount check
    // in the handler turns such a click into nothing.
    Button* claim = put_button(this, q("领取"), QRect(W / 2 - 100, y + 46, 200, 62),
                               pending > 0 ? claim_style(24) : ButtonStyle::greyed(24));
    connect(claim, &QAbstractButton::clicked, this, [this] {
        // What counts is the amount returned at the click, not the pending value read when the
        // page was drawn.
        const std::int64_t amount = claim_practice_rewards(gm().get_player_data());
        if (amount <= 0) return;
        game().log().info(strf("领取实战演练收益: %lld 斗气", ll(amount)));
        rebuild();
    });
    _show_back_button("body_training");
}

void StillWaterMindScreen::_on_play_practice_game(const std::string& game_id) {
    // Checked before anything else, so a tap during a fade does not start a game on the record.
    if (fade_running()) return;
    game().log().info(strf("游玩小游戏: %s", game_id.c_str()));
    // The scene changes only after the record has accepted the game; a refusal is logged as the
    // daily limit and the page stays.
    if (!start_practice_game(gm().get_player_data(), game_id)) {
        game().log().info("今日游玩次数已达上限");
        return;
    }
    gm().change_scene_to("mini_games");
}

} // namespace sy::ui
