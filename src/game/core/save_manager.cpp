#include "game/core/save_manager.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <unordered_set>

#include "game/core/game_manager.h"
#include "game/core/hero_fields.h"
#include "platform/clock.h"
#include "platform/log.h"

namespace sy {

namespace {

std::string value_text(const json& rec, const char* key) {
    return has_key(rec, key) ? to_save_text(rec[key], -1) : std::string("不存在");
}

// The file names spell the slot with %d; a slot beyond int is clamped, never wrapped.
int slot_number(std::int64_t slot) {
    return static_cast<int>(std::clamp<std::int64_t>(slot, INT_MIN, INT_MAX));
}

// The members of a section's part of the file that are there with a type its load cannot
// read, in the section's order.
std::vector<const char*> mistyped_members(const SaveSection& section, const json& part) {
    std::vector<const char*> out;
    for (const SectionMember& m : section.members()) {
        if (part.contains(m.key) && !has_saved_kind(part[m.key], m.kind)) out.push_back(m.key);
    }
    return out;
}

} // namespace

std::string SaveManager::slot_file(std::int64_t slot) {
    return std::string(SAVE_DIR) + "/" + strf(SAVE_FILE, slot_number(slot));
}

std::string SaveManager::story_progress_file(std::int64_t slot) {
    return strf(STORY_PROGRESS_FILE, slot_number(slot));
}

std::string SaveManager::backup_file(std::int64_t slot) { return slot_file(slot) + BACKUP_SUFFIX; }

namespace {

// The folder part of a relative path ("" at the top) and the file's name.
std::pair<std::string, std::string> split_path(const std::string& rel) {
    const std::size_t slash = rel.rfind('/');
    if (slash == std::string::npos) return {std::string(), rel};
    return {rel.substr(0, slash), rel.substr(slash + 1)};
}

// Which damaged copy of the file `base` the name is (1 for the first), 0 when it is none.
std::size_t damaged_number(const std::string& name, const std::string& base) {
    const std::string first = base + SaveManager::DAMAGED_SUFFIX;
    if (name == first) return 1;
    if (name.size() <= first.size() + 1 || name.compare(0, first.size(), first) != 0 ||
        name[first.size()] != '.')
        return 0;
    const std::string digits = name.substr(first.size() + 1);
    if (digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    const std::size_t n = std::stoul(digits);
    return n >= 2 ? n : 0;
}

} // namespace

std::string SaveManager::damaged_file(const std::string& rel, std::size_t number) {
    if (number <= 1) return rel + DAMAGED_SUFFIX;
    return rel + DAMAGED_SUFFIX + strf(".%04zu", number);
}

std::vector<std::string> SaveManager::damaged_copies(const Storage& storage, const std::string& rel) {
    const auto [dir, base] = split_path(rel);
    std::vector<std::pair<std::size_t, std::string>> found;
    for (const std::string& name : storage.list(dir)) {
        if (const std::size_t n = damaged_number(name, base))
            found.emplace_back(n, dir.empty() ? name : dir + "/" + name);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> out;
    out.reserve(found.size());
    for (auto& [n, path] : found)
        out.push_back(std::move(path));
    return out;
}

namespace {

// The name the next damaged copy of rel takes, and the newest copy kept so far (empty when none).
std::pair<std::string, std::string> next_damaged_name(const Storage& storage, const std::string& rel) {
    const std::vector<std::string> copies = SaveManager::damaged_copies(storage, rel);
    if (copies.empty()) return {SaveManager::damaged_file(rel), std::string()};
    const std::string& newest = copies.back();
    const std::size_t n = damaged_number(split_path(newest).second, split_path(rel).second);
    return {SaveManager::damaged_file(rel, n + 1), newest};
}

} // namespace

SaveManager::KeptCopy SaveManager::keep_damaged_text(Storage& storage, const std::string& rel,
                                                     const std::string& text) {
    const auto [next, newest] = next_damaged_name(storage, rel);
    // The same damage met again (a file read at every start) is kept once.
    if (!newest.empty() && storage.read(newest) == text) return {WriteResult::success(), newest};
    return {storage.write_atomic(next, text), next};
}

std::optional<json> SaveManager::read_save_file(std::string_view text, std::string* message) {
    std::string why;
    auto file = parse_save_text(text, &why);
    // The shape is checked before anything is applied, so a bad file changes nothing.
    if (file && !file->is_object()) {
        file.reset();
        why = "存档顶层不是对象";
    } else if (file && !(file->contains("player_data") && (*file)["player_data"].is_object())) {
        file.reset();
        why = "player_data 缺失或不是对象";
    }
    if (message) *message = std::move(why);
    return file;
}

void SaveManager::init_systems() {
    if (_is_initialized) return;
    ensure_save_directory();
    remove_leftover_temp_files();
    _load_global_config();
    _is_initialized = true;
}

namespace {

// Deep enough for every folder the game writes (saves/, data/bounties/), and a bound on a
// folder that links back into itself.
constexpr int TEMP_FILE_SEARCH_DEPTH = 4;

void remove_temp_files_below(Storage& storage, Log& log, const std::string& dir, int depth) {
    const std::string prefix = dir.empty() ? std::string() : dir + "/";
    for (const std::string& name : storage.list(dir)) {
        const std::string rel = prefix + name;
        if (is_temp_file_name(name)) {
            if (storage.remove(rel)) log.info("已清理未完成的临时文件: " + rel);
        } else if (depth < TEMP_FILE_SEARCH_DEPTH && !storage.stat(rel)) {
            // Not a plain file: a folder (listing anything else gives nothing).
            remove_temp_files_below(storage, log, rel, depth + 1);
        }
    }
}

} // namespace

void SaveManager::remove_leftover_temp_files() {
    // Only this process writes the folder (the app holds its lock), so every temporary
    // file found now is one a killed write left behind, in whichever folder it wrote.
    remove_temp_files_below(_storage, _log, "", 0);
}

void SaveManager::report_damaged(const std::string& rel, const std::string& why, const std::string& kept_as,
                                 const std::string& cause) {
    if (!kept_as.empty()) {
        _log.error(strf("文件已损坏 (%s)，已另存为 %s", why.c_str(), _storage.user_path(kept_as).c_str()));
    } else if (cause.empty()) {
        _log.error(strf("文件已损坏 (%s)，且无法另存: %s", why.c_str(), _storage.user_path(rel).c_str()));
    } else {
        _log.error(strf("文件已损坏 (%s)，且无法另存: %s (%s)", why.c_str(), _storage.user_path(rel).c_str(),
                        cause.c_str()));
    }
}

void SaveManager::keep_damaged_aside(const std::string& rel, const std::string& why) {
    const auto [next, newest] = next_damaged_name(_storage, rel);
    if (!newest.empty()) {
        // Already kept as it is: the file itself can go.
        const auto text = _storage.read(rel);
        if (text && _storage.read(newest) == *text && _storage.remove(rel)) {
            report_damaged(rel, why, newest, {});
            return;
        }
    }
    report_damaged(rel, why, _storage.move(rel, next) ? next : std::string(), {});
}

void SaveManager::keep_damaged_copy(const std::string& rel, const std::string& why) {
    if (const auto text = _storage.read(rel)) {
        keep_damaged_text(rel, why, *text);
        return;
    }
    const std::string next = next_damaged_name(_storage, rel).first;
    const WriteResult copied = _storage.copy_atomic(rel, next);
    report_damaged(rel, why, copied ? next : std::string(), copied ? std::string() : copied.cause());
}

void SaveManager::keep_damaged_text(const std::string& rel, const std::string& why, const std::string& text) {
    const KeptCopy kept = keep_damaged_text(_storage, rel, text);
    report_damaged(rel, why, kept.written ? kept.kept_as : std::string(),
                   kept.written ? std::string() : kept.written.cause());
}

void SaveManager::ensure_save_directory() { ensure_save_directory(_storage); }

void SaveManager::ensure_save_directory(Storage& storage) {
    if (!storage.exists(SAVE_DIR)) storage.make_dir(SAVE_DIR);
}

void SaveManager::_load_global_config() {
    _global_config = json::object();
    if (!_storage.exists(GLOBAL_CONFIG_FILE)) return;
    const auto text = _storage.read(GLOBAL_CONFIG_FILE);
    std::string why = "无法读取";
    auto parsed = text ? parse_save_text(*text, &why) : std::nullopt;
    if (parsed && parsed->is_object()) {
        _global_config = std::move(*parsed);
        return;
    }
    if (parsed) why = "顶层不是对象";
    // Aside before the next setting writes a fresh file over it.
    keep_damaged_aside(GLOBAL_CONFIG_FILE, "全局配置: " + why);
}

// ---- saving -----------------------------------------------------------------------------------

bool SaveManager::save_game(std::int64_t slot, const PlayerRecord& player_data) {
    finish_pending_saves();
    if (!is_valid_slot(slot)) {
        _log.error(strf("无效的存档槽位: %lld", ll(slot)));
        return false;
    }
    return write_slot(slot, player_data);
}

bool SaveManager::save_game_with_exit_time(std::int64_t slot, PlayerRecord& player_data,
                                           bool update_exit_time) {
    if (!update_exit_time) return save_game(slot, player_data);
    finish_pending_saves();
    if (!is_valid_slot(slot)) {
        _log.error(strf("无效的存档槽位: %lld", ll(slot)));
        return false;
    }
    if (!player_data.is_object()) return write_slot(slot, player_data); // fails, touches nothing

    // What the stamp and the mail change, so a failed write can take them back.
    const bool had_exit = player_data.contains("last_exit_time");
    const json old_exit = had_exit ? player_data["last_exit_time"] : json();
    const bool had_mailbox = player_data.contains("mailbox");
    const json old_pending =
        player_data.contains("pending_idle_rewards") ? player_data["pending_idle_rewards"] : json();
    const bool had_pending = player_data.contains("pending_idle_rewards");

    player_data.set("last_exit_time", _clock.unix_now());
    const bool mailed = _check_and_send_pending_idle_rewards(player_data);

    if (write_slot(slot, player_data)) return true;

    if (had_exit) {
        player_data.set("last_exit_time", old_exit);
    } else {
        player_data.erase("last_exit_time");
    }
    if (mailed) {
        if (had_mailbox) {
            player_data.edit("mailbox", [](json& list) { list.erase(list.size() - 1); });
        } else {
            player_data.erase("mailbox");
        }
        if (had_pending) player_data.set("pending_idle_rewards", old_pending);
        _log.warning("SaveManager: 存档失败，离线奖励仍待领取");
    }
    return false;
}

bool SaveManager::_check_and_send_pending_idle_rewards(PlayerRecord& player_data) {
    const json& pending = get_object(player_data, "pending_idle_rewards");
    if (pending.empty()) return false;
    const std::int64_t silver = get_int(pending, "silver");
    const std::int64_t experience = get_int(pending, "experience");
    if (silver <= 0 && experience <= 0) return false;
    if (player_data.contains("mailbox") && !player_data["mailbox"].is_array()) {
        // Never replace a mailbox we cannot read; the rewards stay pending.
        _log.warning("SaveManager: mailbox 不是列表，离线奖励保留");
        return false;
    }
    json rewards = json::object();
    if (silver > 0) rewards["silver"] = silver;
    if (experience > 0) rewards["experience"] = experience;
    json mail = {{"title", "离线奖励"},
                 {"content", "您上次离线期间未领取的奖励已发送到邮箱，请查收！"},
                 {"sender", "系统"},
                 {"timestamp", _clock.unix_now()},
                 {"is_read", false},
                 {"is_claimed", false},
                 {"rewards", std::move(rewards)}};
    player_data.append("mailbox", std::move(mail));
    player_data.set("pending_idle_rewards", json::object());
    _log.info(strf("SaveManager: 未领取的离线奖励已发送到邮箱 - 银两: %lld, 经验: %lld", ll(silver),
                   ll(experience)));
    return true;
}

void SaveManager::add_section(SaveSection& section) { _sections.push_back({&section, nullptr, 0}); }

SavedPartPtr SaveManager::take_section(AddedSection& added, const SavingRecord& saving) {
    const SaveSection& section = *added.section;
    const std::string key(section.key());
    if (SavedPartPtr part = section.save_part(saving)) return part;
    const std::optional<std::uint64_t> revision = section.revision();
    if (!revision) return _snapshot.section(key, section.save());
    if (!added.part || added.revision != *revision) {
        added.part = SaveSnapshot::fresh(key, section.save());
        added.revision = *revision;
    } else if (PlayerRecord::checking() &&
               !SaveSnapshot::same_value(added.part->value, section.fresh_save())) {
        PlayerRecord::report_unmarked(key);
    }
    return added.part;
}

SavedDocument SaveManager::take_save_document(const PlayerRecord& player_data, PlayerRecord* settling) {
    player_data.checkpoint();
    SavedDocument doc;
    doc.player_data = settling ? _snapshot.members_settling(*settling) : _snapshot.members(player_data);
    // The file's members are written in key order whatever the order they are taken in.
    const SavingRecord saving{player_data.view(), doc.player_data};
    doc.sections.reserve(_sections.size() + 3);
    for (AddedSection& added : _sections)
        doc.sections.push_back(take_section(added, saving));
    doc.sections.push_back(_snapshot.section("game_data", _game.game_data));
    doc.sections.push_back(SaveSnapshot::fresh("timestamp", _clock.unix_now()));
    doc.sections.push_back(SaveSnapshot::fresh("version", GameManager::GAME_VERSION));
    return doc;
}

SaveManager::SavedFacts SaveManager::saved_facts(const json& player_data) {
    return {value_text(player_data, "claimed_level_rewards"), value_text(player_data, "silver")};
}

SaveManager::SlotWrite SaveManager::write_slot_files(Storage& storage, std::int64_t slot, bool known_good,
                                                     const std::string& text) {
    SlotWrite out;
    ensure_save_directory(storage);
    const std::string rel = slot_file(slot);
    // The file as it is now becomes the backup, when it is a save that loads: a file this
    // run has not seen may be damaged, and a damaged file must never push the last good
    // copy out.
    if (storage.exists(rel)) {
        bool good = known_good;
        if (!good) {
            const auto old = storage.read(rel);
            std::string why = "无法读取";
            good = old && read_save_file(*old, &why);
            if (good) {
                out.old_file_checked = true;
            } else {
                out.backup_warning = strf("存档 %lld 已损坏 (%s)，保留原有备份", ll(slot), why.c_str());
            }
        }
        if (good) {
            const WriteResult copied = storage.copy_atomic(rel, backup_file(slot));
            if (!copied) out.backup_warning = strf("无法备份存档 %lld: %s", ll(slot), copied.cause().c_str());
        }
    }
    out.written = storage.write_atomic(rel, text);
    return out;
}

bool SaveManager::write_slot(std::int64_t slot, const PlayerRecord& player_data) {
    // A record that is not an object would write a file no load accepts; keep the old one.
    if (!player_data.is_object()) return report_not_an_object(slot);
    const SlotWrite result = write_slot_files(_storage, slot, _slot_known_good[std::size_t(slot)],
                                              take_save_document(player_data).text());
    return report_slot_write(slot, result, saved_facts(player_data));
}

bool SaveManager::report_not_an_object(std::int64_t slot) {
    _log.error(strf("无法创建存档文件: %s (玩家数据不是对象)", _storage.user_path(slot_file(slot)).c_str()));
    save_completed.emit(false, static_cast<int>(slot));
    return false;
}

bool SaveManager::report_slot_write(std::int64_t slot, const SlotWrite& result, const SavedFacts& facts) {
    if (result.old_file_checked) _slot_known_good[std::size_t(slot)] = true;
    if (!result.backup_warning.empty()) _log.warning(result.backup_warning);
    if (!result.written) {
        _log.error(strf("无法创建存档文件: %s (%s)", _storage.user_path(slot_file(slot)).c_str(),
                        result.written.cause().c_str()));
        save_completed.emit(false, static_cast<int>(slot));
        return false;
    }
    _slot_known_good[std::size_t(slot)] = true;
    _log.info(strf("游戏已保存到槽位 %lld", ll(slot)));
    _log.info("保存的 claimed_level_rewards: " + facts.claimed_level_rewards);
    _log.info("保存的 silver: " + facts.silver);
    save_completed.emit(true, static_cast<int>(slot));
    return true;
}

void SaveManager::save_game_in_background(std::int64_t slot, const PlayerRecord& player_data,
                                          std::function<void(bool)> done) {
    submit_background_save(slot, player_data, nullptr, std::move(done));
}

void SaveManager::auto_save_in_background(std::int64_t slot, PlayerRecord& player_data,
                                          std::function<void(bool)> done) {
    submit_background_save(slot, player_data, &player_data, std::move(done));
}

void SaveManager::submit_background_save(std::int64_t slot, const PlayerRecord& player_data,
                                         PlayerRecord* settling, std::function<void(bool)> done) {
    if (!is_valid_slot(slot)) {
        _log.error(strf("无效的存档槽位: %lld", ll(slot)));
        if (done) done(false);
        return;
    }
    if (!player_data.is_object()) {
        const bool ok = report_not_an_object(slot);
        if (done) done(ok);
        return;
    }
    // The frame takes the record as it stands (copying only what changed since the last
    // save); the writer thread builds the text from that and touches nothing but the files.
    auto result = std::make_shared<SlotWrite>();
    Storage& storage = _storage;
    _writer.submit(
        [&storage, result, slot, known_good = _slot_known_good[std::size_t(slot)],
         doc = take_save_document(player_data, settling)] {
            *result = write_slot_files(storage, slot, known_good, doc.text());
        },
        [this, slot, result, facts = saved_facts(player_data), done = std::move(done)] {
            const bool saved = report_slot_write(slot, *result, facts);
            if (done) done(saved);
        });
}

void SaveManager::finish_pending_saves() { _writer.wait_idle(); }

void SaveManager::take_record_copies() {
    take_save_document(_game.get_player_data(), &_game.get_player_data());
}

// ---- loading ----------------------------------------------------------------------------------

json SaveManager::load_game(std::int64_t slot) {
    auto reading = read_slot(slot);
    if (!reading) return json::object();
    return load_reading(slot, std::move(*reading));
}

std::optional<SaveManager::SlotReading> SaveManager::read_slot(std::int64_t slot) {
    finish_pending_saves();
    Log& log = _log;
    if (!is_valid_slot(slot)) {
        log.error(strf("无效的存档槽位: %lld", ll(slot)));
        return std::nullopt;
    }
    const int s = static_cast<int>(slot);
    Storage& storage = _storage;
    const std::string rel = slot_file(slot);
    const std::string path = storage.user_path(rel);
    if (!storage.exists(rel)) {
        log.warning(strf("存档不存在: %s", path.c_str()));
        load_completed.emit(false, s);
        return std::nullopt;
    }
    auto text = storage.read(rel);
    if (!text) {
        log.error(strf("无法读取存档文件: %s", path.c_str()));
        load_completed.emit(false, s);
        return std::nullopt;
    }
    std::string message;
    auto file = read_save_file(*text, &message);
    if (!file) {
        log.error(strf("存档JSON解析错误: %s", message.c_str()));
        _slot_known_good[static_cast<std::size_t>(slot)] = false;
        load_completed.emit(false, s);
        return std::nullopt;
    }
    SlotReading reading{std::move(*file), {}, {}};
    reading.skipped = skipped_sections(reading.file);
    // The text is kept only for the copy of a file whose parts the load would skip.
    if (!reading.skipped.empty()) reading.text = std::move(*text);
    return reading;
}

json SaveManager::load_reading(std::int64_t slot, SlotReading reading) {
    finish_pending_saves();
    if (!is_valid_slot(slot)) return json::object();
    Log& log = _log;
    const int s = static_cast<int>(slot);
    _slot_known_good[static_cast<std::size_t>(slot)] = true;
    // What the load skips, its owner starts afresh, and two saves later neither the slot
    // nor its backup would hold it: a copy of the file as it was read is kept first, and the
    // slot file is left where it is.
    if (!reading.skipped.empty()) {
        std::string names;
        for (const std::string& key : reading.skipped)
            names += (names.empty() ? "" : ", ") + key;
        keep_damaged_text(slot_file(slot), strf("存档 %d 中无法读取的部分: %s", s, names.c_str()),
                          reading.text);
    }

    log.info(strf("从槽位 %d 加载游戏成功", s));
    load_completed.emit(true, s);
    apply_loaded(slot, reading.file);
    return std::move(reading.file);
}

void SaveManager::apply_loaded(std::int64_t slot, const json& file) {
    Log& log = _log;
    GameManager& gm = _game;
    auto section = [&](const char* key, json::value_t type) -> const json* {
        if (!file.contains(key)) return nullptr;
        const json& v = file[key];
        if (v.type() == type) return &v;
        log.warning(strf("存档字段类型错误，已跳过: %s", key));
        return nullptr;
    };

    // The hero record, naming the slot it came from whatever the file says.
    gm.get_player_data() = file["player_data"];
    PlayerRecord& rec = gm.get_player_data();
    rec.set("save_slot", slot);
    check_loaded_hero_fields(rec, log);
    log.info("加载的 claimed_level_rewards: " + value_text(rec, "claimed_level_rewards"));

    // The claimed level rewards as whole numbers, each once, in their first order.
    if (!rec.contains("claimed_level_rewards") || !rec["claimed_level_rewards"].is_array()) {
        rec.set("claimed_level_rewards", json::array());
        log.info("初始化 claimed_level_rewards 为空数组");
    } else {
        json cleaned = json::array();
        std::unordered_set<std::int64_t> seen;
        for (const json& v : rec["claimed_level_rewards"]) {
            if (!v.is_number()) continue;
            const std::int64_t n = to_int(v);
            if (seen.insert(n).second) cleaned.push_back(n);
        }
        rec.set("claimed_level_rewards", std::move(cleaned));
        log.info("清理后的 claimed_level_rewards: " + to_save_text(rec["claimed_level_rewards"], -1));
    }

    // The game data, then every added section from its own part of the file.
    if (const json* g = section("game_data", json::value_t::object)) gm.game_data = *g;
    for (const AddedSection& added : _sections) {
        SaveSection& owner = *added.section;
        const std::string key(owner.key());
        const json* part = section(key.c_str(), json::value_t::object);
        // A member of the wrong type is skipped as though the file did not hold it.
        const std::vector<const char*> wrong =
            part ? mistyped_members(owner, *part) : std::vector<const char*>{};
        json kept;
        if (!wrong.empty()) {
            kept = *part;
            for (const char* member : wrong) {
                log.warning(strf("存档字段类型错误，已跳过: %s.%s", key.c_str(), member));
                kept.erase(member);
            }
            part = &kept;
        }
        owner.load(part);
    }

    // The loaded settings take effect.
    gm.scene_ambience().reload_settings_from_save();
    // The codex keeps its title marks only in memory, so a loaded hero's titles are marked again.
    gm.apply_unlocked_titles_to_codex();
}

std::vector<std::string> SaveManager::skipped_sections(const json& file) const {
    std::vector<std::string> out;
    if (!file.is_object()) return out;
    if (file.contains("game_data") && !file["game_data"].is_object()) out.emplace_back("game_data");
    for (const AddedSection& added : _sections) {
        const std::string key(added.section->key());
        if (file.contains(key) && !file[key].is_object()) out.push_back(key);
    }
    for (const AddedSection& added : _sections) {
        const std::string key(added.section->key());
        for (const char* member : mistyped_members(*added.section, get_object(file, key)))
            out.push_back(key + "." + member);
    }
    // The hero's members its readers could not read: the first write would replace them.
    for (std::string& key : mistyped_hero_fields(get_object(file, "player_data")))
        out.push_back(std::move(key));
    return out;
}

std::vector<std::string> SaveManager::skipped_sections(std::int64_t slot) const {
    if (!has_save(slot)) return {};
    const auto text = _storage.read(slot_file(slot));
    const auto file = text ? read_save_file(*text) : std::nullopt;
    return file ? skipped_sections(*file) : std::vector<std::string>{};
}

bool SaveManager::has_save(std::int64_t slot) const {
    return is_valid_slot(slot) && _storage.exists(slot_file(slot));
}

bool SaveManager::is_damaged(std::int64_t slot) const {
    if (!has_save(slot)) return false;
    const auto text = _storage.read(slot_file(slot));
    return !text || !read_save_file(*text);
}

bool SaveManager::has_backup(std::int64_t slot) const {
    // Offered only when it would load: a damaged backup is no way back.
    if (!is_valid_slot(slot)) return false;
    const auto text = _storage.read(backup_file(slot));
    return text && read_save_file(*text);
}

bool SaveManager::restore_backup(std::int64_t slot) {
    Log& log = _log;
    Storage& storage = _storage;
    if (!is_valid_slot(slot) || !storage.exists(backup_file(slot))) {
        log.error(strf("存档 %lld 没有备份", ll(slot)));
        return false;
    }
    const auto text = storage.read(backup_file(slot));
    std::string why = "无法读取";
    if (!text || !read_save_file(*text, &why)) {
        log.error(strf("存档 %lld 的备份也无法读取: %s", ll(slot), why.c_str()));
        return false;
    }
    // Neither step takes the slot away: the damaged file is copied aside, then the backup's
    // copy replaces it in one rename. A process that ends anywhere in between leaves the
    // damaged slot and the untouched backup, or the restored slot.
    const std::string rel = slot_file(slot);
    if (storage.exists(rel)) keep_damaged_copy(rel, strf("存档 %lld", ll(slot)));
    const WriteResult restored = storage.copy_atomic(backup_file(slot), rel);
    if (!restored) {
        log.error(strf("无法恢复存档 %lld 的备份: %s", ll(slot), restored.cause().c_str()));
        return false;
    }
    _slot_known_good[static_cast<std::size_t>(slot)] = true;
    log.info(strf("存档 %lld 已从备份恢复", ll(slot)));
    return true;
}

bool SaveManager::delete_save(std::int64_t slot) {
    finish_pending_saves();
    Log& log = _log;
    Storage& storage = _storage;
    if (!is_valid_slot(slot)) {
        log.error(strf("无效的存档槽位: %lld", ll(slot)));
        return false;
    }
    const std::string rel = slot_file(slot);
    if (!storage.exists(rel)) {
        log.warning(strf("存档不存在: %s", storage.user_path(rel).c_str()));
        return false;
    }
    if (!storage.exists(SAVE_DIR)) {
        log.error("无法打开存档目录");
        return false;
    }
    // The story of the old hero goes first, so a new hero in this slot never inherits it.
    const std::string story = story_progress_file(slot);
    if (storage.exists(story) && !storage.remove(story)) {
        log.error(strf("删除存档失败: %s", storage.user_path(story).c_str()));
        return false;
    }
    if (!storage.remove(rel)) {
        log.error(strf("删除存档失败: %s", storage.user_path(rel).c_str()));
        return false;
    }
    _slot_known_good[static_cast<std::size_t>(slot)] = false;
    // The backup is of the deleted hero; a new hero in the slot must not be offered it.
    const std::string backup = backup_file(slot);
    if (storage.exists(backup) && !storage.remove(backup))
        log.warning(strf("无法删除存档备份: %s", storage.user_path(backup).c_str()));
    log.info(strf("存档 %lld 已删除", ll(slot)));
    return true;
}

json SaveManager::get_save_info(std::int64_t slot) const {
    if (!has_save(slot)) return json::object();
    const auto text = _storage.read(slot_file(slot));
    if (!text) return json::object();
    return save_info_from_text(*text, slot);
}

std::string SaveManager::saved_part_label(std::string_view part) const {
    const std::string_view key = part.substr(0, part.find('.'));
    for (const AddedSection& added : _sections) {
        if (added.section->key() == key) return std::string(added.section->label());
    }
    return sy::saved_part_label(part);
}

// ---- story progress ---------------------------------------------------------------------------

bool SaveManager::save_story_progress(std::int64_t slot, const json& progress_data) {
    ensure_save_directory();
    const WriteResult written = _storage.write_atomic(story_progress_file(slot), to_save_text(progress_data));
    if (!written) {
        _log.error("无法保存剧情进度: " + written.cause());
        return false;
    }
    _log.info(strf("剧情进度已保存到槽位 %lld", ll(slot)));
    return true;
}

json SaveManager::load_story_progress(std::int64_t slot) {
    const std::string rel = story_progress_file(slot);
    if (!_storage.exists(rel)) return json::object();
    const auto text = _storage.read(rel);
    std::string why = "无法读取";
    auto parsed = text ? parse_save_text(*text, &why) : std::nullopt;
    if (parsed && parsed->is_object()) return std::move(*parsed);
    if (parsed) why = "顶层不是对象";
    // Aside before the next story save writes a fresh file over it.
    keep_damaged_aside(rel, "剧情进度: " + why);
    return json::object();
}

bool SaveManager::has_story_progress(std::int64_t slot) const {
    return _storage.exists(story_progress_file(slot));
}

// ---- global configuration and consent -------------------------------------------------------

json SaveManager::get_global_config(const std::string& key, const json& def) const {
    auto it = _global_config.find(key);
    return it == _global_config.end() ? def : *it;
}

void SaveManager::set_global_config(const std::string& key, const json& value) {
    _global_config[key] = value;
    const WriteResult written = _storage.write_atomic(GLOBAL_CONFIG_FILE, to_save_text(_global_config));
    if (!written) _log.error("无法保存全局配置: " + written.cause());
}

bool SaveManager::has_agreed_to_terms() const { return _storage.exists(CONSENT_FILE); }

void SaveManager::set_agreed_to_terms(bool agreed) {
    Storage& storage = _storage;
    if (agreed) {
        const WriteResult written = storage.write_atomic(CONSENT_FILE, "1");
        if (!written) _log.error("无法记录用户协议同意: " + written.cause());
    } else if (storage.exists(CONSENT_FILE)) {
        storage.remove(CONSENT_FILE);
    }
}

} // namespace sy
