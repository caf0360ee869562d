/*
 * Draws a row per save slot and turns taps into loading, creating, deleting or restoring a save. A
 * tap on a used slot goes through open_used_slot(), which loads a whole file at once and puts a
 * popup in front of one with skipped parts; a failed load ends in the damaged popup. Popups about
 * a slot's file share _damaged_popup and _damaged_slot, so opening one closes the one before,
 * while the delete popup keeps its own flag and slot number. Slot texts come through a cache keyed
 * by the file's size and time.
 */
#include "ui/screens/save_select.h"

#include <QLabel>

#include "game/core/slot_roads.h"
#include "game/game.h"
#include "ui/kit/button.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/popup_layer.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {

using palette::PALE_GOLD;
using palette::RED;
using palette::TEXT;

struct SlotFacts {
    std::string nickname;
    // long long so that it can go straight to the %lld in the slot and popup texts.
    long long level;
};

// A slot's hero as its info tells it: "未知" and level 1 where the file says nothing.
SlotFacts facts_of(const json& info) {
    return {get_text(info, "nickname", "未知"), static_cast<long long>(get_int(info, "level", 1))};
}

} // namespace

// The calls made from this body already reach this class's own overrides, since its members and
// base are constructed by then.
SaveSelectScreen::SaveSelectScreen(const ScreenContext& ctx) : Screen(ctx) {
    set_background_color(Qt::black);
    rebuild();
}

// Returns the cached info while both size and modification time match, and otherwise parses the
// file and counts the read. The damaged flag is stored beside the info, so slot_text() must call
// this before it looks into the cache.
json SaveSelectScreen::slot_info(int slot) {
    const std::string rel = SaveManager::slot_file(slot);
    // Taken before the file is read: if the file changes in between, the entry keeps the older
    // stat, the next call sees a mismatch and the file is read again.
    const auto stat = game().storage().stat(rel);
    const auto it = _info_cache.find(slot);
    if (stat && it != _info_cache.end() && it->second.stat.size == stat->size &&
        it->second.stat.mtime_ns == stat->mtime_ns)
        return it->second.info;
    json info = game().save_manager().get_save_info(slot);
    ++_info_reads;
    // Without a stat there is nothing to compare later, so the entry is dropped and the next call
    // reads again.
    if (stat)
        _info_cache[slot] = CachedInfo{*stat, info, game().save_manager().is_damaged(slot)};
    else
        _info_cache.erase(slot);
    return info;
}

// Three answers in order: no save, a damaged file, or the hero's name and level. The damaged check
// needs a cache entry, so a file that gave no stat falls through to the name and level.
QString SaveSelectScreen::slot_text(int slot) {
    if (!game().save_manager().has_save(slot)) return QString::fromStdString(strf("存档 %d - 新存档", slot));
    const json info = slot_info(slot);
    const auto cached = _info_cache.find(slot);
    if (cached != _info_cache.end() && cached->second.damaged)
        return QString::fromStdString(strf("存档 %d - 存档已损坏", slot));
    const SlotFacts f = facts_of(info);
    return QString::fromStdString(strf("存档 %d - %s (Lv.%lld)", slot, f.nickname.c_str(), f.level));
}

void SaveSelectScreen::build() {
    QLabel* title = make_label(this, QString::fromUtf8("选择存档"), 44, PALE_GOLD);
    title->setGeometry(0, 90, WIDTH, 70);
    title->show();

    auto* rule = new Panel(this, StyleBox::flat(QColor(150, 125, 80, 160)));
    rule->setGeometry(120, 172, 300, 2);
    rule->show();

    SaveManager& saves = game().save_manager();
    for (int slot = 1; slot <= SLOT_COUNT; ++slot) {
        // Rows are 96 high with a 28 gap: slot 1 starts at 230, slot 5 at 726.
        const int y = 230 + (slot - 1) * 124;
        const bool used = saves.has_save(slot);
        auto* b = new Button(slot_text(slot), this, ButtonStyle::standard(24));
        // A used slot's button ends at 402, leaving 10 before the delete button at 412; that one
        // ends at 500, the same right edge as an empty slot's 460-wide button.
        b->setGeometry(40, y, used ? 362 : 460, 96);
        connect(b, &QAbstractButton::clicked, this, [this, slot] { _on_slot_pressed(slot); });
        b->show();
        if (used) {
            auto* del =
                new Button(QString::fromUtf8("删除"), this, ButtonStyle::tinted(QColor(150, 40, 40), 22));
            del->setGeometry(412, y + 14, 88, 68);
            connect(del, &QAbstractButton::clicked, this, [this, slot] { _on_delete_pressed(slot); });
            del->show();
        }
    }
}

// The slot files as the disk has them: a slot's line changes only with its file.
std::string SaveSelectScreen::shown_state() const {
    // One "size/time;" per slot, or "-;" where there is no stat. With only slot 2 on disk, 812
    // bytes at time 5000, the text is "-;812/5000;-;-;-;".
    std::string state;
    for (int slot = 1; slot <= SLOT_COUNT; ++slot) {
        const auto stat = game().storage().stat(SaveManager::slot_file(slot));
        state += stat ? strf("%lld/%lld;", static_cast<long long>(stat->size),
                             static_cast<long long>(stat->mtime_ns))
                      : std::string("-;");
    }
    return state;
}

void SaveSelectScreen::frame_step(double delta) {
    // The second argument is true while either kind of popup is up, which holds the rebuild back.
    rebuild_each_second(delta, _show_delete_popup || _damaged_popup);
}

void SaveSelectScreen::_on_slot_pressed(int slot) {
    game().log().info(strf("选择了存档: %d", slot));
    // Asked again at the tap, because the list on screen may be older than the file on disk.
    if (game().save_manager().has_save(slot)) {
        if (!open_used_slot(slot)) show_damaged_popup(slot);
    } else
        begin_new_hero(game(), slot);
}

// True means the slot is being dealt with, either opened or waiting behind the skipped-parts
// popup; false leaves it to the caller to tell the player.
bool SaveSelectScreen::open_used_slot(int slot) {
    auto reading = read_used_slot(game(), slot);
    if (!reading) return false;
    if (reading->skipped.empty()) return continue_from_slot(game(), slot, std::move(*reading));
    // Must come before _held_reading is set: opening the popup runs close_damaged_popup(), which
    // would throw the held reading away. It also needs reading->skipped before the move below.
    show_skipped_popup(slot, reading->skipped);
    // Held for "继续读取", so the file is read once either way.
    _held_reading = std::move(*reading);
    return true;
}

void SaveSelectScreen::_on_delete_pressed(int slot) {
    if (_show_delete_popup) return;
    // Set before the popup is built, which takes its slot number from here.
    _delete_slot_num = slot;
    _show_delete_popup = true;
    show_delete_popup();
}

void SaveSelectScreen::show_delete_popup() {
    const SlotFacts f = facts_of(slot_info(_delete_slot_num));
    auto* popup = new PopupLayer(this, QSize(440, 380));
    Panel* panel = popup->panel();

    QLabel* title = make_label(panel, QString::fromUtf8("确认删除"), 32, QColor(255, 110, 110));
    title->setGeometry(0, 24, panel->width(), 50);

    const QString message =
        QString::fromStdString(strf("是否删除存档 %d？\n角色: %s (Lv.%lld)\n删除后无法恢复！",
                                    _delete_slot_num, f.nickname.c_str(), f.level));
    QLabel* text = make_label(panel, message, 22, QColor(230, 230, 230), Qt::AlignCenter, true);
    text->setGeometry(24, 90, panel->width() - 48, 170);

    auto* cancel = new Button(QString::fromUtf8("取消"), panel, ButtonStyle::standard(22));
    cancel->setGeometry(40, 290, 160, 60);
    connect(cancel, &QAbstractButton::clicked, this, [this] {
        close_delete_popup();
        rebuild();
    });
    auto* confirm =
        new Button(QString::fromUtf8("确认删除"), panel, ButtonStyle::tinted(QColor(170, 40, 40), 22));
    confirm->setGeometry(240, 290, 160, 60);
    connect(confirm, &QAbstractButton::clicked, this, [this] {
        const int slot = _delete_slot_num;
        // A failed deletion is reported by the save service; only a done one is logged here.
        if (slot > 0 && game().save_manager().delete_save(slot))
            game().log().info(strf("已删除存档: %d", slot));
        close_delete_popup();
        rebuild();
    });
    popup->show_controls();
}

// Resets the state only and leaves the popup widget alone, so both buttons call rebuild() right
// after it. Slot 0 stands for no slot chosen.
void SaveSelectScreen::close_delete_popup() {
    _show_delete_popup = false;
    _delete_slot_num = 0;
}

// The message box starts at 90 and is height - 200 tall: at height 360 it ends at 250, above
// buttons at 272; at 400 it ends at 290, above buttons at 312.
Panel* SaveSelectScreen::open_slot_popup(int slot, int height, const char* title,
                                         const std::string& message) {
    // Closing comes first because it zeroes _damaged_slot and drops any held reading.
    close_damaged_popup();
    _damaged_slot = slot;
    _damaged_popup = new PopupLayer(this, QSize(460, height));
    Panel* panel = _damaged_popup->panel();
    put_label(panel, q(title), QRect(0, 24, panel->width(), 50), 32, RED);
    put_label(panel, q(message), QRect(24, 90, panel->width() - 48, height - 200), 21, TEXT, Qt::AlignCenter,
              true);
    return panel;
}

void SaveSelectScreen::show_damaged_popup(int slot) {
    // Decides both the wording and the buttons: with a backup there are cancel and restore,
    // without one a single centred button, (460 - 170) / 2 = 145.
    const bool backup = game().save_manager().has_backup(slot);
    const std::string message =
        backup ? strf("存档 %d "
                      "的文件已损坏，无法读取。\n可以读取上一次存档前留下的备份，\n损坏的文件会另行保留。",
                      slot)
               : strf("存档 %d 的文件已损坏，无法读取，\n也没有可用的备份。", slot);
    Panel* panel = open_slot_popup(slot, 360, "存档已损坏", message);
    if (backup) {
        Button* cancel = put_button(panel, q("取消"), QRect(40, 272, 170, 60), ButtonStyle::standard(22));
        connect(cancel, &QAbstractButton::clicked, this, [this] { close_damaged_popup(); });
        Button* restore =
            put_button(panel, q("读取备份"), QRect(250, 272, 170, 60), ButtonStyle::upgrade(22));
        connect(restore, &QAbstractButton::clicked, this, [this] { _on_restore_backup_pressed(); });
    } else {
        Button* ok = put_button(panel, q("确认"), QRect(145, 272, 170, 60), ButtonStyle::standard(22));
        connect(ok, &QAbstractButton::clicked, this, [this] { close_damaged_popup(); });
    }
    _damaged_popup->show_controls();
}

// Drops the held reading even when no popup is open, so a reading never outlives its popup.
void SaveSelectScreen::close_damaged_popup() {
    _held_reading.reset();
    if (!_damaged_popup) return;
    PopupLayer* popup = _damaged_popup;
    // Cleared at once, so the screen counts as popup-free before Qt has destroyed the widget.
    _damaged_popup = nullptr;
    _damaged_slot = 0;
    popup->hide();
    // Deferred because this runs inside the click of a button in the popup; deleting it here would
    // destroy the sender during its own signal.
    popup->deleteLater();
}

void SaveSelectScreen::_on_restore_backup_pressed() {
    // Copied first, since closing the popup resets _damaged_slot to 0.
    const int slot = _damaged_slot;
    close_damaged_popup();
    if (game().save_manager().restore_backup(slot)) {
        // Refreshes the list before opening, as open_used_slot() may put a popup over it.
        rebuild();
        if (open_used_slot(slot)) return;
    }
    // The backup would not serve either; the slot stays as it was, and the player is told.
    rebuild();
    show_restore_failed_popup(slot);
}

void SaveSelectScreen::show_skipped_popup(int slot, const std::vector<std::string>& sections) {
    std::string names;
    for (const std::string& key : sections) {
        const std::string label = game().save_manager().saved_part_label(key);
        // Different keys may give the same label, and a label already in the text is not added
        // again: labels A, B, A come out as "A、B".
        if (names.find(label) == std::string::npos) names += (names.empty() ? "" : "、") + label;
    }
    const std::string message =
        strf("存档 %d 中有部分数据无法读取：\n%s\n读取后这部分将从头开始，\n原文件会另存一份。", slot,
             names.c_str());
    Panel* panel = open_slot_popup(slot, 400, "存档部分损坏", message);
    Button* cancel = put_button(panel, q("取消"), QRect(40, 312, 170, 60), ButtonStyle::standard(22));
    connect(cancel, &QAbstractButton::clicked, this, [this] { close_damaged_popup(); });
    Button* go = put_button(panel, q("继续读取"), QRect(250, 312, 170, 60), ButtonStyle::upgrade(22));
    connect(go, &QAbstractButton::clicked, this, [this] {
        // The slot and the reading are both taken out before the popup closes, because closing
        // clears them.
        const int chosen = _damaged_slot;
        auto reading = std::move(_held_reading);
        close_damaged_popup();
        // Goes on with the reading already held; only when there is none does it use the form that
        // takes just the slot.
        const bool opened = reading ? continue_from_slot(game(), chosen, std::move(*reading))
                                    : continue_from_slot(game(), chosen);
        // The old popup is already closed here, so the damaged one can take its place.
        if (!opened) show_damaged_popup(chosen);
    });
    _damaged_popup->show_controls();
}

void SaveSelectScreen::show_restore_failed_popup(int slot) {
    const std::string message = strf("存档 %d 的备份也无法读取，\n存档保持原样，没有做任何改动。", slot);
    Panel* panel = open_slot_popup(slot, 360, "读取备份失败", message);
    Button* ok = put_button(panel, q("确认"), QRect(145, 272, 170, 60), ButtonStyle::standard(22));
    connect(ok, &QAbstractButton::clicked, this, [this] { close_damaged_popup(); });
    _damaged_popup->show_controls();
}

} // namespace sy::ui
