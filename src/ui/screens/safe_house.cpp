/*
 * Draws the safe house, where the player claims a reward for each level, renames the hero and
 * looks at the experience stored after the top level. Six flags and _page_level say what is open,
 * and build() draws the first match in a fixed order. Handlers change that state and rebuild, so
 * widgets never have to be updated one by one, except the name field and its confirm button while
 * the player types. The name being typed is kept in _new_nickname, which outlives the widgets.
 * Claiming and renaming are decided by the game's own functions; the screen only acts on their
 * results.
 */
#include "ui/screens/safe_house.h"

#include <QLineEdit>

#include "game/game.h"
#include "game/training/safe_house.h"
#include "platform/log.h"
#include "platform/text.h"
#include "ui/kit/button.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/popup_layer.h"
#include "ui/kit/rich_label.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {

using palette::DARK_INK;
using palette::DIM;
using palette::GOLD;
using palette::LOCKED_REWARD_RED;
using palette::PALE_GOLD;
using palette::SAFE_HOUSE_BACK_RED;
using palette::TEXT;

constexpr int W = Screen::WIDTH;

// The dark card behind the stored experience and behind the reward rows not yet claimed.
StyleBox card_box() { return StyleBox::framed(QColor(24, 22, 28, 230), QColor(120, 104, 72), 2, 12); }

void put_heading(QWidget* parent, const char* text, int y) {
    put_label(parent, q(text), QRect(0, y, W, 60), 36, GOLD);
    // A thin rule centred 2 px under the 60 px title: a heading at 110 has it at 172.
    put_panel(parent, QRect(W / 2 - 110, y + 62, 220, 2), StyleBox::flat(QColor(150, 125, 80, 200)));
}

} // namespace

// The player's record of claimed rewards is prepared before the first build, since the reward rows
// read their state from the player. The build is started here and not in the base constructor,
// where a virtual call would not yet reach this class's build().
SafeHouseScreen::SafeHouseScreen(const ScreenContext& ctx) : Screen(ctx) {
    set_background_color(Qt::black);
    ensure_claimed_level_rewards(game().player());
    rebuild();
}

// Null unless the last build drew the rename page, because build() resets it first.
QLineEdit* SafeHouseScreen::nickname_field() const { return _field; }

// Covers the six flags. The rewards page is not among them: it is held in _page_level, so with it
// alone open this is false.
bool SafeHouseScreen::any_popup_or_page() const {
    return _show_name_refused || _show_storage_locked || _show_exchange || _show_rename_confirm ||
           _show_rename_page || _show_exp_storage;
}

void SafeHouseScreen::frame_step(double dt) { rebuild_each_second(dt, any_popup_or_page()); }

// The record and the page with its popups; the name being typed lives in its field.
std::string SafeHouseScreen::shown_state() const {
    // Whatever newly decides what is drawn has to be added here too. With the second rewards page
    // open, the middle part reads /1/2/.
    return strf("%s/%d/%d/", record_state().c_str(), _page_level, _current_rewards_page) +
           flag_marks({_show_name_refused, _show_storage_locked, _show_exchange, _show_rename_confirm,
                       _show_rename_page, _show_exp_storage});
}

// ---- taps ----------------------------------------------------------------------------------

void SafeHouseScreen::show(bool& flag) {
    // Raises one flag and leaves the others as they are, so what was open stays remembered
    // beneath. A refused name puts its notice over the rename page this way, and closing the
    // notice brings the page back.
    flag = true;
    rebuild();
}

void SafeHouseScreen::back_to_main() {
    // Drops every page, popup and the typed name at once. _current_rewards_page may keep its
    // value, as opening the rewards sets it to 1 again.
    _page_level = 0;
    _show_name_refused = _show_storage_locked = _show_exchange = false;
    _show_rename_confirm = _show_rename_page = _show_exp_storage = false;
    _new_nickname.clear();
    rebuild();
}

void SafeHouseScreen::_on_back_pressed() { gm().change_scene_to("main_game"); }

void SafeHouseScreen::_on_rename_cancelled() {
    // The question was asked over the main page, so lowering its flag is enough to return there.
    _show_rename_confirm = false;
    rebuild();
}

void SafeHouseScreen::_on_name_refused_closed() {
    // The rename page's flag is still up, so the player is back at the field with the refused name
    // in it, ready to be changed.
    _show_name_refused = false;
    rebuild();
}

void SafeHouseScreen::_on_exchange_closed() {
    // The storage page stays flagged beneath the notice and is drawn again.
    _show_exchange = false;
    rebuild();
}

// A notice closes as its 确认 does, the rename question as 取消, a page as its 返回; in
// the order build() draws them.
void SafeHouseScreen::on_back_request() {
    // A back request during a fade is dropped. Otherwise each request closes one layer: with a
    // refused name showing, the first closes the notice, the second leaves the rename page and the
    // third leaves the safe house.
    if (fade_running()) return;
    if (_show_name_refused) return _on_name_refused_closed();
    if (_show_storage_locked) return back_to_main();
    if (_show_exchange) return _on_exchange_closed();
    if (_show_rename_confirm) return _on_rename_cancelled();
    if (_show_rename_page || _show_exp_storage || _page_level == 1) return back_to_main();
    _on_back_pressed();
}

void SafeHouseScreen::_on_level_rewards_clicked() {
    // The rewards open on their first page, whichever one was last looked at.
    _page_level = 1;
    _current_rewards_page = 1;
    rebuild();
}

void SafeHouseScreen::_on_rename_clicked() { show(_show_rename_confirm); }

void SafeHouseScreen::_on_exp_storage_clicked() {
    // Below the top level the tap leads to the locked notice instead of the page. A player record
    // without a level counts as level 1.
    if (get_int(game().player(), "level", 1) < GameManager::MAX_LEVEL)
        show(_show_storage_locked);
    else
        show(_show_exp_storage);
}

void SafeHouseScreen::_on_claim_reward(std::int64_t level) {
    // A claim that is turned down changes nothing, so the screen is left as drawn. After a
    // successful one the rebuild reads the row's state and the balances again.
    if (!claim_level_reward(gm(), game().save_manager(), game().log(), level).claimed) return;
    rebuild();
}

void SafeHouseScreen::_on_rename_confirmed() {
    // The button is merely greyed when the silver is short and still takes taps, so this check is
    // what stops them; the question then stays open. No silver is taken at this step, which only
    // opens the page with an empty name.
    if (!can_afford_rename(game().player())) return;
    _show_rename_confirm = false;
    _new_nickname.clear();
    show(_show_rename_page);
}

void SafeHouseScreen::_on_nickname_edited(const QString& text) {
    const std::string typed = text.toStdString();
    const std::string kept = clip_nickname(typed);
    // The text is written back only when clipping changed it. setText() moves the cursor to the
    // end, so doing it at every key would make editing in the middle of a name impossible. It does
    // not emit textEdited, so this handler is not called again.
    if (kept != typed && _field) {
        _field->setText(q(kept));
        _field->setCursorPosition(_field->text().size());
    }
    // The clipped name is kept with its blanks; trimming is left to the checks that ask whether
    // there is a name at all.
    _new_nickname = kept;
    update_confirm_rename();
}

void SafeHouseScreen::_on_nickname_submitted() {
    // Enter follows the same rule as the confirm button: a name that is empty after trimming is
    // not submitted.
    if (!trim_nickname(_new_nickname).empty()) _on_confirm_rename();
}

void SafeHouseScreen::_on_confirm_rename() {
    // Success returns to the main page and clears the typed name. A refusal puts the notice up and
    // keeps the name. An empty name or too little silver leaves the page as it is.
    switch (rename_hero(gm(), game().sensitive_word_manager(), game().log(), _new_nickname)) {
    case RenameResult::Renamed:
        back_to_main();
        break;
    case RenameResult::Refused:
        show(_show_name_refused);
        break;
    case RenameResult::Empty:
    case RenameResult::TooPoor:
        break;
    }
}

// ---- drawing -------------------------------------------------------------------------------

void SafeHouseScreen::build() {
    // Both pointers are dropped first, since they refer to the previous build's widgets. Only the
    // rename page sets them again, and the code that uses them tests for null.
    _field = nullptr;
    _confirm_rename = nullptr;
    // The order is the priority when several flags are up, and on_back_request() must test them in
    // the same one, or a back request would close something other than what is seen. The notices
    // are drawn without the page beneath them.
    if (_show_name_refused) {
        build_notice(q("当前内容不可输入！"), palette::MESSAGE_RED, [this] { _on_name_refused_closed(); });
    } else if (_show_storage_locked) {
        build_notice(q("满级（30级）解锁！"), TEXT, [this] { back_to_main(); });
    } else if (_show_exchange) {
        build_notice(q("待开发！"), TEXT, [this] { _on_exchange_closed(); });
    } else if (_show_rename_confirm) {
        // The main page goes first, so that the question lies over it.
        build_main_page();
        build_rename_confirm();
    } else if (_show_rename_page) {
        build_rename_page();
    } else if (_show_exp_storage) {
        build_storage_page();
    } else if (_page_level == 1) {
        build_rewards_page();
    } else {
        build_main_page();
    }
}

void SafeHouseScreen::build_main_page() {
    put_heading(this, "【安全屋】", 110);
    // The nickname is the player's own text, so it is escaped; otherwise brackets in it would be
    // read as markup within the coloured line.
    auto* who =
        new RichLabel(this, q("侠客 [color=gold]") + escape_bbcode(q(get_text(game().player(), "nickname"))) +
                                q("[/color]，歇歇脚吧"));
    who->setAlignment(Qt::AlignCenter);
    set_font_px(who, 20);
    set_text_color(who, DIM);
    who->setGeometry(0, 196, W, 34);
    who->show();

    struct Entry {
        const char* label;
        const char* note;
        void (SafeHouseScreen::*on_tap)();
    };
    // The rename note spells out its price, while the confirm popup prints RENAME_COST, so a new
    // price has to be changed in both places.
    const Entry entries[] = {
        {"等级奖励", "每升一级，可领一份赏赐", &SafeHouseScreen::_on_level_rewards_clicked},
        {"改名", "花费100银两，更换名号", &SafeHouseScreen::_on_rename_clicked},
        {"经验值存储", "满级之后溢出的经验", &SafeHouseScreen::_on_exp_storage_clicked},
    };
    // Each entry takes 156 px, a 96 px button with its note below. The three buttons stand at 280,
    // 436 and 592, and the last note ends at 722, clear of the back button at 850.
    int y = 280;
    for (const Entry& e : entries) {
        Button* b = put_button(this, q(e.label), QRect(W / 2 - 180, y, 360, 96), ButtonStyle::standard(30));
        // The member pointer is copied into the handler, because the table is gone once this
        // method returns.
        connect(b, &QAbstractButton::clicked, this, [this, on_tap = e.on_tap] { (this->*on_tap)(); });
        put_label(this, q(e.note), QRect(0, y + 102, W, 28), 16, DIM);
        y += 156;
    }
    Button* back = put_button(this, q("返回"), QRect(W / 2 - 110, 850, 220, 62),
                              ButtonStyle::tinted(SAFE_HOUSE_BACK_RED, 24));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_back_pressed(); });
}

void SafeHouseScreen::build_rewards_page() {
    const json& p = game().player();
    put_heading(this, "【等级奖励】", 30);
    put_label(this,
              q(strf("银两: %lld  |  斗气: %lld  |  名望: %lld", ll(get_int(p, "silver")),
                     ll(get_int(p, "fight_qi")), ll(get_int(p, "fame")))),
              QRect(0, 104, W, 36), 20, PALE_GOLD);

    // Rows are 104 px high and 118 px apart. Five of them end at 156 + 4 * 118 + 104 = 732, above
    // the page buttons at 760; a sixth would run into them.
    int y = 156;
    for (std::int64_t level : rewards_page_levels(_current_rewards_page)) {
        build_reward_row(level, y);
        y += 118;
    }

    const int py = 760;
    // The button exists only where there is a page to go back to, so its handler needs no lower
    // limit. The next button is bound to the last page likewise.
    if (_current_rewards_page > 1) {
        Button* prev = put_button(this, q("上一页"), QRect(30, py, 150, 58), ButtonStyle::standard(22));
        connect(prev, &QAbstractButton::clicked, this, [this] {
            --_current_rewards_page;
            rebuild();
        });
    }
    put_label(this, q(strf("%d / %d", _current_rewards_page, TOTAL_REWARDS_PAGES)),
              QRect(W / 2 - 80, py, 160, 58), 22, TEXT);
    if (_current_rewards_page < TOTAL_REWARDS_PAGES) {
        Button* next = put_button(this, q("下一页"), QRect(W - 180, py, 150, 58), ButtonStyle::standard(22));
        connect(next, &QAbstractButton::clicked, this, [this] {
            ++_current_rewards_page;
            rebuild();
        });
    }
    Button* back = put_button(this, q("返回"), QRect(W / 2 - 110, 860, 220, 62),
                              ButtonStyle::tinted(SAFE_HOUSE_BACK_RED, 24));
    connect(back, &QAbstractButton::clicked, this, [this] { back_to_main(); });
}

void SafeHouseScreen::build_reward_row(std::int64_t level, int y) {
    const QRect row(30, y, W - 60, 104);
    const LevelReward r = level_reward(level);
    // The state is worked out from the player's record at each build and picks the card, the ink
    // and the button together.
    const LevelRewardState state = level_reward_state(game().player(), level);
    const bool claimed = state == LevelRewardState::Claimed;
    put_panel(this, row,
              claimed ? StyleBox::framed(QColor(232, 186, 72), QColor(255, 226, 130), 2, 12) : card_box());
    const QColor ink = claimed ? DARK_INK : TEXT;
    put_label(this, q(strf("等级 %lld", ll(level))), QRect(row.x() + 24, y + 14, 240, 40), 26,
              claimed ? DARK_INK : GOLD, Qt::AlignLeft | Qt::AlignVCenter);
    put_label(this, q(strf("%lld银两、%lld斗气、%lld名望", ll(r.silver), ll(r.fight_qi), ll(r.fame))),
              QRect(row.x() + 24, y + 56, 300, 34), 18, ink, Qt::AlignLeft | Qt::AlignVCenter);

    const QRect br(row.right() - 150, y + 26, 130, 52);
    switch (state) {
    case LevelRewardState::Claimed: {
        ButtonStyle s = ButtonStyle::greyed(20);
        // All four boxes are the same, so the label does not react to the pointer. It has no
        // handler: it only shows that the reward has been taken.
        s.normal = s.hover = s.pressed = s.disabled =
            StyleBox::framed(QColor(200, 154, 50), QColor(120, 90, 30), 2, 8);
        s.text = s.text_disabled = DARK_INK;
        put_button(this, q("已领取"), br, s);
        break;
    }
    case LevelRewardState::Locked: {
        ButtonStyle s = ButtonStyle::tinted(LOCKED_REWARD_RED, 20);
        // Hover and pressed look like normal, so a locked reward does not seem tappable; it has no
        // handler either.
        s.hover = s.pressed = s.normal;
        put_button(this, q("等级不足"), br, s);
        break;
    }
    case LevelRewardState::Claimable: {
        Button* b = put_button(this, q("领取"), br, ButtonStyle::upgrade(22));
        // The one state with a handler. The level is captured by value, as the row's variables do
        // not outlive the build.
        connect(b, &QAbstractButton::clicked, this, [this, level] { _on_claim_reward(level); });
        break;
    }
    }
}

void SafeHouseScreen::build_rename_confirm() {
    constexpr int PW = 420, PH = 300;
    auto* popup = new PopupLayer(this, QSize(PW, PH), PopupLayer::default_panel_box(), palette::SCRIM);
    // The controls are children of the panel, so their positions count from its corner and not
    // from the screen's.
    Panel* panel = popup->panel();
    const std::int64_t silver = get_int(game().player(), "silver");
    // Colours the balance and picks the confirm button's style; _on_rename_confirmed() asks again
    // at the tap.
    const bool enough = can_afford_rename(game().player());
    put_label(panel, q("改名确认"), QRect(0, 24, PW, 48), 30, GOLD);
    put_label(panel, q(strf("是否改名？将花费%lld银两", ll(RENAME_COST))), QRect(0, 90, PW, 36), 22, TEXT);
    put_label(panel, q(strf("当前银两: %lld", ll(silver))), QRect(0, 134, PW, 34), 22,
              enough ? palette::GREEN : palette::RED);

    Button* cancel = put_button(panel, q("取消"), QRect(40, 212, 150, 58), ButtonStyle::standard(22));
    connect(cancel, &QAbstractButton::clicked, this, [this] { _on_rename_cancelled(); });
    Button* ok = put_button(panel, q("确认"), QRect(PW - 190, 212, 150, 58),
                            enough ? ButtonStyle::upgrade(22) : ButtonStyle::greyed(22));
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_rename_confirmed(); });
    // Comes last, when the controls are all on the panel.
    popup->show_controls();
}

void SafeHouseScreen::build_rename_page() {
    put_heading(this, "【更改昵称】", 150);
    put_label(this, q(strf("请输入新的昵称（最多%zu个字符）", RENAME_MAX_LENGTH)), QRect(0, 250, W, 36), 21,
              DIM);

    auto* field = new QLineEdit(this);
    // The present nickname shows as a hint while the field is empty; it is not taken as the typed
    // name.
    field->setPlaceholderText(q(get_text(game().player(), "nickname")));
    field->setAlignment(Qt::AlignCenter);
    set_font_px(field, 26);
    field->setStyleSheet(
        "QLineEdit { background: rgba(255,255,255,18); color: white; border: 2px solid rgb(200,170,105);"
        " border-radius: 12px; padding: 0 14px; selection-background-color: rgb(186,138,34); }");
    field->setGeometry(90, 310, W - 180, 70);
    // Refills the field after a rebuild, for instance when the notice about a refused name is
    // closed. After the rename question it is empty.
    field->setText(q(_new_nickname));
    field->show();
    field->setFocus();
    _field = field;
    connect(field, &QLineEdit::textEdited, this, [this](const QString& t) { _on_nickname_edited(t); });
    connect(field, &QLineEdit::returnPressed, this, [this] { _on_nickname_submitted(); });

    _confirm_rename =
        put_button(this, q("确认改名"), QRect(W / 2 - 130, 440, 260, 68), ButtonStyle::greyed(26));
    connect(_confirm_rename, &QAbstractButton::clicked, this, [this] {
        // The greyed button still receives taps, so the name is tested here as well.
        if (!trim_nickname(_new_nickname).empty()) _on_confirm_rename();
    });
    // Called after the pointer is set, so that a name carried over from before the rebuild lights
    // the button at once.
    update_confirm_rename();

    Button* back = put_button(this, q("返回"), QRect(W / 2 - 110, 850, 220, 62),
                              ButtonStyle::tinted(SAFE_HOUSE_BACK_RED, 24));
    connect(back, &QAbstractButton::clicked, this, [this] { back_to_main(); });
}

void SafeHouseScreen::update_confirm_rename() {
    // Runs at each edit and once per build of the rename page. It changes the look alone and does
    // not disable the button.
    if (!_confirm_rename) return;
    const bool active = !trim_nickname(_new_nickname).empty();
    _confirm_rename->set_style(active ? ButtonStyle::upgrade(26) : ButtonStyle::greyed(26));
}

void SafeHouseScreen::build_storage_page() {
    put_heading(this, "【经验值存储】", 150);
    const QRect card(60, 280, W - 120, 200);
    put_panel(this, card, card_box());
    put_label(this, q("满级之后获得的经验，都存在这里"), QRect(card.x(), card.y() + 30, card.width(), 30), 18,
              DIM);
    // The amount is read from the player's record at each build; the screen keeps no copy of it.
    put_label(this, q(strf("当前存储经验值: %lld", ll(get_int(game().player(), "stored_experience")))),
              QRect(card.x(), card.y() + 84, card.width(), 48), 28, PALE_GOLD);

    Button* exchange =
        put_button(this, q("兑换"), QRect(W / 2 - 120, 560, 240, 70), ButtonStyle::upgrade(26));
    connect(exchange, &QAbstractButton::clicked, this, [this] { show(_show_exchange); });
    Button* back = put_button(this, q("返回"), QRect(W / 2 - 110, 850, 220, 62),
                              ButtonStyle::tinted(SAFE_HOUSE_BACK_RED, 24));
    connect(back, &QAbstractButton::clicked, this, [this] { back_to_main(); });
}

// Shared by the three notices, which differ in text, colour and where their button leads: back to
// the name field, to the main page or to the storage page. The handler passed in has to lower the
// notice's flag, or the next build would show it again.
void SafeHouseScreen::build_notice(const QString& text, const QColor& color, std::function<void()> on_ok) {
    constexpr int PW = 400, PH = 250;
    auto* popup = new PopupLayer(this, QSize(PW, PH), PopupLayer::default_panel_box(), palette::SCRIM);
    Panel* panel = popup->panel();
    put_label(panel, q("提示"), QRect(0, 24, PW, 48), 30, GOLD);
    put_label(panel, text, QRect(20, 88, PW - 40, 50), 24, color, Qt::AlignCenter, true);
    Button* ok = put_button(panel, q("确认"), QRect(PW / 2 - 80, 166, 160, 58), ButtonStyle::upgrade(22));
    connect(ok, &QAbstractButton::clicked, this, std::move(on_ok));
    popup->show_controls();
}

} // namespace sy::ui
