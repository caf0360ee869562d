#pragma once
#include <QPointer>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/core/save_manager.h"
#include "platform/json.h"
#include "platform/storage.h"
#include "ui/kit/screen.h"

namespace sy::ui {

class Panel;
class PopupLayer;

// "save_select": the five save slots. A used slot loads into the record and every
// service and opens the hub; an empty one starts a new hero in character creation; a
// used one can be deleted behind a confirm popup. The list follows the slot files on
// disk, rebuilt once a second while no popup is shown.
class SaveSelectScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr int SLOT_COUNT = 5;

    explicit SaveSelectScreen(const ScreenContext& ctx);

    // The text of a slot's button, from the slot file as it is now.
    QString slot_text(int slot);

    bool delete_popup_shown() const { return _show_delete_popup; }
    // The slot a popup about its file (damaged, parts skipped, restore failed) is shown for.
    int damaged_popup_slot() const { return _damaged_popup.isNull() ? 0 : _damaged_slot; }
    int delete_slot_num() const { return _delete_slot_num; }
    // Slot files read and parsed so far (the info of an unchanged file is kept).
    int save_info_reads() const { return _info_reads; }

protected:
    void build() override;
    std::string shown_state() const override;
    void frame_step(double delta) override;

private:
    // Taps.
    void _on_slot_pressed(int slot);
    void _on_delete_pressed(int slot);
    void show_delete_popup();
    void close_delete_popup();
    // Says the slot is damaged and offers its backup when there is one.
    // Opens the popup about a slot's file, of the given height: the title in red over the
    // message; the buttons, 88 pixels from its foot, are the caller's.
    Panel* open_slot_popup(int slot, int height, const char* title, const std::string& message);
    void show_damaged_popup(int slot);
    void close_damaged_popup();
    void _on_restore_backup_pressed();
    // The load road of a used slot, behind a popup when parts of its file would be skipped;
    // false when the file would not load.
    bool open_used_slot(int slot);
    // Says which parts of a slot cannot be read before the player loads it anyway.
    void show_skipped_popup(int slot, const std::vector<std::string>& sections);
    // Says the backup would not load either, and that nothing was changed.
    void show_restore_failed_popup(int slot);
    // get_save_info of the slot, read again only when the file's size or time changed.
    json slot_info(int slot);

    bool _show_delete_popup = false;
    int _delete_slot_num = 0;

    struct CachedInfo {
        FileStat stat;
        json info;
        bool damaged = false;
    };
    std::map<int, CachedInfo> _info_cache;
    int _info_reads = 0;
    QPointer<PopupLayer> _damaged_popup;
    int _damaged_slot = 0;
    // The slot file behind the popup about its skipped parts, as it was read.
    std::optional<SaveManager::SlotReading> _held_reading;
};

} // namespace sy::ui
