/*
 * Loads characters and chapters from JSON content, plays a chapter scene by scene and keeps the
 * player's story progress. A cursor of chapter id and scene index drives everything: starting,
 * advancing, choosing or jumping moves it, and _show_current_scene then applies the scene's
 * effects and emits it, or ends the chapter once the index has run past the last scene. Completed
 * acts are stored as lists among the story flags, under a prefix plus the chapter id, so they are
 * saved with the other flags. Signals are emitted in the middle of these steps, and listeners may
 * call back in, which is why scenes and effects are copied first.
 */
#include "game/story/story_manager.h"

#include <cmath>

#include <algorithm>

#include "game/core/currency.h"
#include "game/core/game_manager.h"
#include "game/core/save_manager.h"
#include "game/exploration/zones.h"
#include "platform/log.h"
#include "platform/storage.h"

namespace sy {

namespace {

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. An empty search text would match at every position and never finish, hence
// the early return.
std::string replace_all(std::string s, const std::string& from, const std::string& to) {
    if (from.empty()) return s;
    std::size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
        s.replace(pos, from.size(), to);
        pos += to.size();
    }
    return s;
}

// "第2幕" -> "2": acts are matched on their bare number.
std::string strip_act_marks(const std::string& act) {
    return replace_all(replace_all(act, "第", ""), "幕", "");
}

bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string scene_act(const json& scene) { return get_text(scene, "act"); }

// A scene is a choice scene only with a real list of choices; an empty or broken list would
// leave a scene that no tap and no button can leave.
bool is_choice_scene(const json& scene) {
    const json& choices = get_list(scene, "choices");
    return !choices.empty();
}

// Only a string counts as a link; a null or numeric "next" is treated as absent and the story goes
// on in list order.
bool has_next(const json& rec) { return rec.is_object() && rec.contains("next") && rec["next"].is_string(); }

bool list_contains(const json& list, const std::string& value) {
    if (!list.is_array()) return false;
    return std::any_of(list.begin(), list.end(),
                       [&](const json& v) { return v.is_string() && v.get<std::string>() == value; });
}

} // namespace

// ---- loading -----------------------------------------------------------------------------

StoryManager::StoryFile StoryManager::read_story_file(Storage& storage, const std::string& rel) {
    StoryFile file;
    file.rel = rel;
    // A missing file returns with the status the struct starts with; nothing is logged while
    // reading, as the load functions report the outcome later.
    if (!storage.content_exists(rel)) return file;
    const auto text = storage.read_content(rel);
    if (!text) {
        file.status = StoryFile::Status::Unreadable;
        return file;
    }
    file.parsed = parse_json(*text);
    file.status = file.parsed ? StoryFile::Status::Ok : StoryFile::Status::Malformed;
    return file;
}

StoryManager::StoryFiles StoryManager::read_story_files(Storage& storage) {
    StoryFiles files;
    files.characters = read_story_file(storage, CHARACTERS_FILE);
    read_chapter_files(storage, files);
    return files;
}

void StoryManager::read_chapter_files(Storage& storage, StoryFiles& files) {
    files.chapters_dir = storage.content_dir_exists(CHAPTERS_DIR);
    if (!files.chapters_dir) return;
    for (const std::string& name : storage.list_content(CHAPTERS_DIR)) {
        // Other files in the directory are passed over, and the check below also drops a directory
        // whose own name ends in ".json".
        if (!ends_with(name, ".json")) continue;
        const std::string rel = std::string(CHAPTERS_DIR) + "/" + name;
        if (storage.content_dir_exists(rel)) continue;
        files.chapters.push_back(read_story_file(storage, rel));
    }
}

// Starts the file reading on another thread so that init_systems can collect the result. A second
// call while a result is waiting does nothing. The task holds a reference to the storage, which
// therefore has to outlive the read; the manager's own fields are touched only when the result is
// loaded.
void StoryManager::read_ahead() {
    if (_ahead.valid()) return;
    Storage& storage = _storage;
    _ahead = std::async(std::launch::async, [&storage] { return read_story_files(storage); });
}

// Waits for the read started by read_ahead if there is one, else reads on the spot. Taking the
// result with get() leaves the future invalid.
void StoryManager::init_systems() {
    // A later call reads afresh.
    StoryFiles files = _ahead.valid() ? _ahead.get() : read_story_files(_storage);
    load_characters(std::move(files.characters));
    load_chapters(files);
}

void StoryManager::load_characters(StoryFile file) {
    // A missing or unreadable file leaves the character table as it was, while content that does
    // not parse to an object resets it to an empty one.
    switch (file.status) {
    case StoryFile::Status::Missing:
        _log.warning("角色配置文件不存在: " + _storage.content_path(CHARACTERS_FILE));
        return;
    case StoryFile::Status::Unreadable:
        _log.error("无法打开角色配置文件");
        return;
    case StoryFile::Status::Malformed:
    case StoryFile::Status::Ok:
        break;
    }
    if (!file.parsed || !file.parsed->is_object()) {
        _log.error(std::string("角色配置解析错误: ") + (file.parsed ? "不是对象" : "无效的JSON") + " (" +
                   CHARACTERS_FILE + ")");
        _characters = json::object();
        return;
    }
    _characters = std::move(*file.parsed);
    _log.info(strf("角色配置加载完成，共 %d 个角色", static_cast<int>(_characters.size())));
}

void StoryManager::load_chapters() {
    StoryFiles files;
    read_chapter_files(_storage, files);
    load_chapters(files);
}

void StoryManager::load_chapters(StoryFiles& files) {
    if (!files.chapters_dir) {
        _log.error("剧情目录不存在: " + _storage.content_path(CHAPTERS_DIR));
        return;
    }
    // Each file is judged on its own: a bad one is logged and skipped, and the rest still load.
    for (StoryFile& file : files.chapters) {
        const std::string& rel = file.rel;
        if (file.status == StoryFile::Status::Missing) {
            _log.error("文件不存在: " + rel);
            continue;
        }
        if (file.status == StoryFile::Status::Unreadable) {
            _log.error("无法打开文件: " + rel);
            continue;
        }
        if (!file.parsed) {
            _log.error("JSON解析错误: " + rel);
            continue;
        }
        json& parsed = *file.parsed;
        if (!parsed.is_object()) {
            _log.error("剧情章节格式错误: " + rel);
            continue;
        }
        // The id is taken as a copy before the document is moved into the table, since it is still
        // needed for the entry and the log line.
        const std::string id = get_text(parsed, "chapter_id");
        if (id.empty()) {
            _log.warning("剧情章节缺少chapter_id: " + rel);
            continue;
        }
        if (json* existing = find_chapter(id)) {
            *existing = std::move(parsed); // a later file wins, the first keeps its place
        } else {
            _chapters.push_back({id, std::move(parsed)});
        }
        _log.info("章节加载成功: " + id);
    }
    _log.info(strf("剧情章节加载完成，共 %d 章", static_cast<int>(_chapters.size())));
}

// The pointer leads into the table itself, so it must not be kept across a reload of the chapters.
json* StoryManager::find_chapter(const std::string& chapter_id) {
    for (auto& entry : _chapters) {
        if (entry.id == chapter_id) return &entry.chapter;
    }
    return nullptr;
}

const json* StoryManager::find_chapter(const std::string& chapter_id) const {
    for (const auto& entry : _chapters) {
        if (entry.id == chapter_id) return &entry.chapter;
    }
    return nullptr;
}

// Gives an empty array when no chapter is current or the id is unknown, so callers need only a
// bounds check. The reference points into the chapter table; copy a scene before emitting
// anything.
const json& StoryManager::current_scenes() const {
    const json* chapter = find_chapter(_current_chapter);
    return chapter ? get_list(*chapter, "scenes") : empty_array();
}

// ---- the cursor --------------------------------------------------------------------------

bool StoryManager::start_chapter(const std::string& chapter_id) {
    // The revision goes up on calls that may change the story state, even if they then fail, and
    // nested calls raise it several times. Compare it for inequality and do not read it as a count
    // of changes.
    ++_revision;
    if (_chapters.empty()) {
        _log.warning("章节未加载，尝试重新加载...");
        load_chapters();
    }
    if (!find_chapter(chapter_id)) {
        _log.error("章节不存在: " + chapter_id);
        return false;
    }
    // The cursor is set before story_started is emitted, so a listener already sees the new
    // chapter, while the first scene follows only afterwards.
    _current_chapter = chapter_id;
    _current_scene_index = 0;
    story_started.emit(chapter_id);
    _show_current_scene();
    return true;
}

// Looks for the first scene of the act in two passes. The first compares the text as given and in
// its "第2幕" form; the second compares bare numbers, so "act2" also finds a scene whose act is
// plain "2". An act that is not found starts the chapter at scene 0 and still returns true.
bool StoryManager::start_from_act(const std::string& chapter_id, const std::string& act_id, bool is_recall) {
    ++_revision;
    _recall_mode = is_recall;
    const json* chapter = find_chapter(chapter_id);
    if (!chapter) {
        _log.error("章节不存在: " + chapter_id);
        return false;
    }
    const json& scenes = get_list(*chapter, "scenes");
    const std::string spelled = replace_all(act_id, "act", "第") + "幕"; // act2 -> 第2幕
    std::int64_t start = -1;
    for (std::size_t i = 0; i < scenes.size() && start < 0; ++i) {
        const std::string act = scene_act(scenes[i]);
        if (act == act_id || act == spelled) start = static_cast<std::int64_t>(i);
    }
    if (start < 0) {
        const std::string bare = strip_act_marks(replace_all(act_id, "act", ""));
        for (std::size_t i = 0; i < scenes.size() && start < 0; ++i) {
            const std::string act = scene_act(scenes[i]);
            // Scenes without an act are left out because an act id of just "act" strips down to ""
            // and would otherwise match them.
            if (!act.empty() && strip_act_marks(act) == bare) start = static_cast<std::int64_t>(i);
        }
    }
    if (start < 0) {
        _log.warning(strf("未找到幕: %s，从头开始", act_id.c_str()));
        start = 0;
    }
    _current_chapter = chapter_id;
    _current_scene_index = start;
    story_started.emit(chapter_id);
    _show_current_scene();
    return true;
}

void StoryManager::_show_current_scene() {
    ++_revision;
    if (_current_chapter.empty()) {
        _log.error("错误: 当前章节为空");
        return;
    }
    const json& scenes = current_scenes();
    if (_current_scene_index < 0) {
        // A cursor read from a damaged save: replay the chapter from its start.
        _log.warning(strf("场景索引无效: %lld，从头开始", ll(_current_scene_index)));
        _current_scene_index = 0;
    }
    // This is also the normal way a chapter finishes: with 5 scenes, stepping on from index 4
    // gives 5, which ends it. A chapter without scenes ends at once.
    if (_current_scene_index >= static_cast<std::int64_t>(scenes.size())) {
        _log.info("场景索引超出范围，结束章节");
        end_chapter();
        return;
    }
    // A copy: listeners may start or end chapters while they run.
    const json scene = scenes[static_cast<std::size_t>(_current_scene_index)];
    // Effects run before the scene is announced, so listeners of scene_changed find its flags
    // already set. They run again whenever the same scene is shown again.
    apply_effects(get_list(scene, "effects"));
    scene_changed.emit(scene);
    if (is_choice_scene(scene)) choice_presented.emit(scene["choices"]);
}

// Sets the flags the effects ask for and passes every effect object on through the signal,
// set_flag included. Entries that are not objects are skipped.
void StoryManager::apply_effects(const json& effects) {
    ++_revision;
    const json list = effects; // a listener may replace the chapter table
    for (const json& effect : list) {
        if (!effect.is_object()) continue;
        if (get_text(effect, "type") == "set_flag") {
            const std::string key = get_text(effect, "key");
            if (key.empty()) {
                _log.warning("剧情标记缺少key");
            } else {
                // Without a "value" the flag is stored as null. It then exists, so get_story_flag
                // returns that null and not the caller's default.
                _story_flags[key] = effect.contains("value") ? effect["value"] : json(nullptr);
            }
        }
        effect_triggered.emit(effect);
    }
}

// Moves on after a plain scene: to the linked scene if there is one, else to the next in the list.
// A choice scene stays put, since only select_choice may leave it.
void StoryManager::advance_scene() {
    if (_current_chapter.empty()) return;
    const json scene = get_current_scene();
    if (is_choice_scene(scene)) return;
    if (has_next(scene)) {
        jump_to(scene["next"].get<std::string>());
        return;
    }
    step_forward();
}

void StoryManager::select_choice(std::int64_t choice_index) {
    if (_current_chapter.empty()) return;
    const json scene = get_current_scene();
    if (!is_choice_scene(scene)) return;
    const json& choices = scene["choices"];
    // An index outside the list is ignored and the scene keeps waiting for a valid choice.
    if (choice_index < 0 || choice_index >= static_cast<std::int64_t>(choices.size())) return;
    // Copied because listeners run during apply_effects, and the choice's link is still read after
    // that.
    const json choice = choices[static_cast<std::size_t>(choice_index)];
    apply_effects(get_list(choice, "effects"));
    if (_current_chapter.empty()) return; // a listener ended the chapter
    if (has_next(choice)) {
        jump_to(choice["next"].get<std::string>());
    } else {
        step_forward();
    }
}

// Completes an act when the step leaves it. With acts 1, 1, 2 the step from index 0 marks nothing
// and the step from index 1 marks act 1. The last scene closes its act too, and so does a
// following scene that has no act, unlike in jump_to.
void StoryManager::step_forward() {
    ++_revision;
    const json& scenes = current_scenes();
    const std::int64_t i = _current_scene_index;
    if (i >= 0 && i < static_cast<std::int64_t>(scenes.size())) {
        const std::string act = scene_act(scenes[static_cast<std::size_t>(i)]);
        if (!act.empty()) {
            const bool last = i + 1 >= static_cast<std::int64_t>(scenes.size());
            if (last || scene_act(scenes[static_cast<std::size_t>(i + 1)]) != act) {
                mark_act_completed(_current_chapter, act);
            }
        }
    }
    // The index may now equal the number of scenes; _show_current_scene takes that as the end of
    // the chapter.
    _current_scene_index = i + 1;
    _show_current_scene();
}

void StoryManager::jump_to(const std::string& scene_id) {
    ++_revision;
    const json& scenes = current_scenes();
    std::int64_t target = -1;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        // The has_key test keeps a scene without an id from matching an empty link. If an id
        // occurs twice, the first scene is taken.
        if (get_text(scenes[i], "id") == scene_id && has_key(scenes[i], "id")) {
            target = static_cast<std::int64_t>(i);
            break;
        }
    }
    // A link to an unknown scene goes on with the following one, so the story does not get stuck
    // on it.
    if (target < 0) {
        _log.warning("场景不存在: " + scene_id);
        _current_scene_index += 1;
        _show_current_scene();
        return;
    }
    // Read before the cursor moves, since get_current_act looks at the scene under the cursor.
    const std::string act = get_current_act();
    const json& dest = scenes[static_cast<std::size_t>(target)];
    // Only a target that names its act closes the act being left.
    if (!act.empty() && has_key(dest, "act") && scene_act(dest) != act)
        mark_act_completed(_current_chapter, act);
    _current_scene_index = target;
    _show_current_scene();
}

// Finishes the current chapter and records it as completed, except in recall mode, where neither
// the completed list nor the file is touched. The id and the mode are copied first because both
// are reset before they are last used.
void StoryManager::end_chapter() {
    ++_revision;
    if (_current_chapter.empty()) return;
    const std::string id = _current_chapter;
    const bool was_recall = _recall_mode;
    if (!was_recall && !has_completed_chapter(id)) _completed_chapters.push_back(id);
    // The cursor is cleared before the file is written, so the file holds no position inside the
    // finished chapter. The signal comes last, so a listener can start another chapter without
    // having its cursor wiped here.
    _current_chapter.clear();
    _current_scene_index = -1;
    _recall_mode = false;
    // Completion goes to the progress file at once, so a later load cannot take it back.
    if (!was_recall) write_progress_file();
    story_ended.emit(id);
}

// Leaves the chapter without completing it and without writing the file. A position saved earlier
// stays there, and get_story_progress can still find it.
void StoryManager::exit_chapter() {
    ++_revision;
    if (_current_chapter.empty()) return;
    const std::string id = _current_chapter;
    _current_chapter.clear();
    _current_scene_index = -1;
    _recall_mode = false;
    story_ended.emit(id);
}

// Saving must come first: exit_chapter clears the cursor, and saving afterwards would write an
// empty position that cannot be resumed.
void StoryManager::leave_for_exploration() {
    save_progress();
    exit_chapter();
    set_current_zone(_gm.get_player_data(), STORY_EXIT_ZONE);
}

// ---- queries -----------------------------------------------------------------------------

json StoryManager::get_character(const std::string& char_id) const {
    // An unknown character still gets a usable entry, with the id as its name and white as its
    // color.
    if (_characters.is_object()) {
        const auto it = _characters.find(char_id);
        if (it != _characters.end() && it->is_object()) return *it;
    }
    return json{{"name", char_id}, {"color", "#FFFFFF"}};
}

const json& StoryManager::get_chapter_info(const std::string& chapter_id) const {
    const json* chapter = find_chapter(chapter_id);
    return chapter ? *chapter : empty_object();
}

bool StoryManager::has_completed_chapter(const std::string& chapter_id) const {
    return list_contains(_completed_chapters, chapter_id);
}

// Lists each act once, in the order of first appearance, with the title taken from the first scene
// that carries it. Scenes with acts 1, 1, 2, 1 give 1, 2. This order is what the unlocking rules
// and mark_acts_before_current go by.
json StoryManager::get_chapter_acts(const std::string& chapter_id) const {
    json acts = json::array();
    const json* chapter = find_chapter(chapter_id);
    if (!chapter) return acts;
    std::vector<std::string> seen;
    for (const json& scene : get_list(*chapter, "scenes")) {
        const std::string act = scene_act(scene);
        if (act.empty() || std::find(seen.begin(), seen.end(), act) != seen.end()) continue;
        seen.push_back(act);
        acts.push_back({{"act", act}, {"act_title", get_text(scene, "act_title")}});
    }
    return acts;
}

// A chapter is startable unless it is unknown or its player_level condition fails; a missing
// condition or one of another type does not block it. With a needed value of 10, a player at level
// 7 is refused and level 10 passes. The two level fields are present only on a refusal for level.
json StoryManager::can_start_chapter(const std::string& chapter_id) const {
    json result = {{"can_start", true}, {"reason", ""}};
    const json* chapter = find_chapter(chapter_id);
    if (!chapter) {
        result["can_start"] = false;
        result["reason"] = "章节不存在";
        return result;
    }
    const json& cond = get_object(*chapter, "unlock_condition");
    if (get_text(cond, "type") == "player_level") {
        const std::int64_t need = get_int(cond, "value", 0);
        const std::int64_t level = get_int(_gm.get_player_data(), "level", 1);
        if (level < need) {
            result["can_start"] = false;
            result["reason"] = strf("需要等级达到%lld级", ll(need));
            result["required_level"] = need;
            result["current_level"] = level;
        }
    }
    return result;
}

json StoryManager::get_completed_acts(const std::string& chapter_id) const {
    json out = json::array();
    for (const json& v : get_list(_story_flags, COMPLETED_ACTS_PREFIX + chapter_id)) {
        if (v.is_string()) out.push_back(v);
    }
    return out;
}

// Compares the exact text, so the act must be spelled as in the scenes; the loose matching of
// start_from_act does not apply here.
bool StoryManager::is_act_completed(const std::string& chapter_id, const std::string& act_id) const {
    return list_contains(get_list(_story_flags, COMPLETED_ACTS_PREFIX + chapter_id), act_id);
}

void StoryManager::mark_act_completed(const std::string& chapter_id, const std::string& act_id) {
    ++_revision;
    const std::string key = COMPLETED_ACTS_PREFIX + chapter_id;
    // The subscript creates a null entry for a chapter with no marks yet, and the next line turns
    // that, or any other value that is not a list, into an empty array.
    json& list = _story_flags[key];
    if (!list.is_array()) list = json::array();
    if (!list_contains(list, act_id)) list.push_back(act_id);
}

// An act is open if the chapter or the act itself is completed, if it is the chapter's first, if
// the player's position is in it or in a later act, or if all acts before it are completed. For
// acts 1, 2, 3 and a position in act 2, acts 1 and 2 are open at once, while act 3 needs both 1
// and 2 completed.
bool StoryManager::is_act_unlocked(const std::string& chapter_id, const std::string& act_id) {
    if (has_completed_chapter(chapter_id)) return true;
    if (is_act_completed(chapter_id, act_id)) return true;
    // This call can merge completed acts from the progress file into the flags, and the last loop
    // below then counts them.
    const json progress = get_story_progress();
    const json acts = get_chapter_acts(chapter_id);
    std::int64_t asked = -1;
    for (std::size_t i = 0; i < acts.size(); ++i) {
        if (get_text(acts[i], "act") == act_id) {
            asked = static_cast<std::int64_t>(i);
            break;
        }
    }
    if (asked < 0) return false;
    if (asked == 0) return true;
    const std::int64_t index = get_int(progress, "scene_index", -1);
    if (get_text(progress, "chapter") == chapter_id && index >= 0) {
        const json& scenes = get_list(get_chapter_info(chapter_id), "scenes");
        if (index < static_cast<std::int64_t>(scenes.size())) {
            const std::string here = scene_act(scenes[static_cast<std::size_t>(index)]);
            // The search runs from the asked act to the end, so a match means the position has
            // reached or passed it.
            for (std::size_t i = static_cast<std::size_t>(asked); i < acts.size(); ++i) {
                if (get_text(acts[i], "act") == here) return true;
            }
        }
    }
    for (std::int64_t i = 0; i < asked; ++i) {
        if (!is_act_completed(chapter_id, get_text(acts[static_cast<std::size_t>(i)], "act"))) return false;
    }
    return true;
}

// Reports where the story can be resumed: the live cursor first, then the position in the slot's
// file, else an empty chapter with index -1. A position in a completed chapter is not offered. It
// is not a pure query, because reading from the file also merges that file's flags and completed
// chapters into memory.
json StoryManager::get_story_progress() {
    if (!_current_chapter.empty() && _current_scene_index >= 0 && !has_completed_chapter(_current_chapter)) {
        return {{"chapter", _current_chapter}, {"scene_index", _current_scene_index}};
    }
    const int slot = progress_slot();
    if (slot > 0) {
        const json record = _saves.load_story_progress(slot);
        if (has_key(record, "current_chapter") && has_key(record, "current_scene_index")) {
            const std::string chapter = get_text(record, "current_chapter");
            const std::int64_t index = get_int(record, "current_scene_index", -1);
            if (!chapter.empty() && index >= 0 && !has_completed_chapter(chapter)) {
                json without_cursor = record;
                // Both cursor fields are removed before merging; otherwise merely asking for the
                // progress would move the live cursor into the saved chapter.
                without_cursor.erase("current_chapter");
                without_cursor.erase("current_scene_index");
                merge_progress(without_cursor);
                return {{"chapter", chapter}, {"scene_index", index}};
            }
        }
    }
    return {{"chapter", ""}, {"scene_index", -1}};
}

// Returns a copy, or an empty object when the cursor points at no scene. An empty object has no
// act, choices or link, so callers need no separate check for it.
json StoryManager::get_current_scene() const {
    const json& scenes = current_scenes();
    if (_current_scene_index < 0 || _current_scene_index >= static_cast<std::int64_t>(scenes.size())) {
        return json::object();
    }
    return scenes[static_cast<std::size_t>(_current_scene_index)];
}

std::string StoryManager::get_current_act() const { return scene_act(get_current_scene()); }

json StoryManager::get_story_flag(const std::string& key, const json& def) const {
    // The contains test is required: on a const json object the subscript must not be used with a
    // key that is absent.
    if (_story_flags.is_object() && _story_flags.contains(key)) return _story_flags[key];
    return def;
}

void StoryManager::set_story_flag(const std::string& key, const json& value) {
    ++_revision;
    _story_flags[key] = value;
}

// ---- saving ------------------------------------------------------------------------------

json StoryManager::get_save_data() const {
    return {{"story_flags", _story_flags},
            {"completed_chapters", _completed_chapters},
            {"current_chapter", _current_chapter},
            {"current_scene_index", _current_scene_index}};
}

// Replaces the state field by field, in contrast to merge_progress. A field absent from the data
// keeps its current value, while one of the wrong type is reset. The cursor is only stored; no
// scene is shown and no signal is emitted.
void StoryManager::load_save_data(const json& data) {
    ++_revision;
    if (!data.is_object()) {
        _log.warning("剧情存档数据格式错误，已忽略");
        return;
    }
    if (data.contains("story_flags")) {
        if (data["story_flags"].is_object()) {
            _story_flags = data["story_flags"];
        } else {
            _log.warning("剧情存档字段类型错误: story_flags");
            _story_flags = json::object();
        }
        _log.info("加载story_flags: " + _story_flags.dump());
    }
    if (data.contains("completed_chapters")) {
        _completed_chapters = json::array();
        const json& list = data["completed_chapters"];
        if (!list.is_array()) _log.warning("剧情存档字段类型错误: completed_chapters");
        for (const json& v : get_list(data, "completed_chapters")) {
            // Keeps strings only and each one once: ["a", "a", 3] becomes ["a"].
            if (v.is_string() && !list_contains(_completed_chapters, v.get<std::string>()))
                _completed_chapters.push_back(v);
        }
    }
    if (data.contains("current_chapter")) _current_chapter = get_text(data, "current_chapter");
    if (data.contains("current_scene_index")) _current_scene_index = get_int(data, "current_scene_index", -1);
}

// Adds a saved record to the state in memory without taking back any completion. Completed acts
// and chapters are united, so acts ["1"] in memory and ["2"] in the record give ["1", "2"]; any
// other flag takes the record's value. Chapters are merged before the cursor, so that the check on
// the cursor knows the record's completions as well.
void StoryManager::merge_progress(const json& record) {
    ++_revision;
    const json& flags = get_object(record, "story_flags");
    if (record.contains("story_flags")) _log.info("加载story_flags: " + flags.dump());
    for (auto it = flags.begin(); it != flags.end(); ++it) {
        const std::string& key = it.key();
        if (key.rfind(COMPLETED_ACTS_PREFIX, 0) == 0) {
            json& mine = _story_flags[key];
            if (!mine.is_array()) mine = json::array();
            for (const json& act : get_list(flags, key)) {
                if (act.is_string() && !list_contains(mine, act.get<std::string>())) mine.push_back(act);
            }
        } else {
            _story_flags[key] = it.value();
        }
    }
    for (const json& v : get_list(record, "completed_chapters")) {
        if (v.is_string() && !has_completed_chapter(v.get<std::string>())) _completed_chapters.push_back(v);
    }
    if (has_key(record, "current_chapter") || has_key(record, "current_scene_index")) {
        // If only one of the two cursor fields is in the record, the other keeps its current
        // value.
        const std::string chapter = get_text(record, "current_chapter", _current_chapter);
        // A position inside a chapter finished since that file was written is stale.
        if (chapter.empty() || !has_completed_chapter(chapter)) {
            _current_chapter = chapter;
            _current_scene_index = get_int(record, "current_scene_index", _current_scene_index);
        }
    }
}

// Gives the slot whose file holds the progress, or 0 when there is none; callers must treat 0 as
// "do not read or write".
int StoryManager::progress_slot() const {
    // Only a whole number names a file: a slot of 2.5 is no slot, never slot 2.
    const json& player = _gm.get_player_data();
    if (has_key(player, "save_slot") && player["save_slot"].is_number_float()) {
        const double v = player["save_slot"].get<double>();
        if (v != std::trunc(v)) return 0;
    }
    const std::int64_t slot = _gm.current_slot();
    return SaveManager::is_valid_slot(slot) ? static_cast<int>(slot) : 0;
}

// Marks the acts listed ahead of the current one as completed, which covers acts that were passed
// over by a jump or by starting from a later act. In act 3 of 1, 2, 3 it marks 1 and 2; the
// current act stays unmarked. Without a current act it does nothing.
void StoryManager::mark_acts_before_current() {
    const std::string act = get_current_act();
    if (act.empty()) return;
    for (const json& entry : get_chapter_acts(_current_chapter)) {
        const std::string each = get_text(entry, "act");
        if (each == act) break;
        mark_act_completed(_current_chapter, each);
    }
}

// Writes the whole story state to the slot's file. On a false result the state in memory is
// unchanged, so a later call can try again.
bool StoryManager::write_progress_file() {
    const int slot = progress_slot();
    if (slot == 0) {
        _log.error("无效的存档槽位，剧情进度未保存");
        return false;
    }
    const bool ok = _saves.save_story_progress(slot, get_save_data());
    if (ok) {
        _log.info(strf("剧情进度已保存: 章节=%s, 场景索引=%lld, 槽位=%d", _current_chapter.c_str(),
                       ll(_current_scene_index), slot));
        _log.info("剧情标记: " + _story_flags.dump());
    } else {
        _log.error(strf("剧情进度保存失败: 槽位=%d", slot));
    }
    return ok;
}

bool StoryManager::save_progress() {
    // The marks are set before writing so that they are part of the file.
    mark_acts_before_current();
    return write_progress_file();
}

// Merges the slot's record into memory and shows no scene. An empty record counts as no save and
// returns false with the state untouched.
bool StoryManager::load_progress() {
    const int slot = progress_slot();
    const json record = slot > 0 ? _saves.load_story_progress(slot) : json::object();
    if (!record.is_object() || record.empty()) {
        _log.info(strf("没有找到剧情进度存档 (槽位 %d)", slot));
        return false;
    }
    merge_progress(record);
    _log.info(strf("剧情进度已加载: 章节=%s, 场景索引=%lld, 槽位=%d", _current_chapter.c_str(),
                   ll(_current_scene_index), slot));
    return true;
}

void StoryManager::_give_reward(const json& reward) {
    const std::string type = get_text(reward, "type");
    if (type == "silver") {
        // A silver reward without an amount adds 0.
        const std::int64_t amount = get_int(reward, "amount", 0);
        add_to_balance(_gm.get_player_data(), currency::SILVER, amount);
        _log.info(strf("获得银两: %lld", ll(amount)));
    } else if (type == "item") {
        _log.info(
            strf("获得物品: %s x%lld", get_text(reward, "id").c_str(), ll(get_int(reward, "count", 1))));
    } else if (type == "experience") {
        _log.info(strf("获得经验: %lld", ll(get_int(reward, "amount", 0))));
    }
}

} // namespace sy
