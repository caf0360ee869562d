/*
 * Loads profession records from a folder of files and creates professions from them by id or name.
 * Set-up runs once, from the folder itself or from one already read, and both ways end in the same
 * loading step, which adds to the list and two indexes. Creation and the key lists read those
 * tables.
 */
#include "game/core/profession_factory.h"

#include "game/core/data_manager.h"
#include "platform/log.h"
#include "platform/storage.h"

namespace sy {

void ProfessionFactory::init_systems() {
    // The flag is set even when the folder was missing, so calling this again does not retry;
    // reload reads the folder regardless of the flag.
    if (_is_initialized) return;
    load_folder();
    _is_initialized = true;
}

void ProfessionFactory::init_systems(const ContentFolder& folder) {
    if (_is_initialized) return;
    load_folder(folder);
    _is_initialized = true;
}

void ProfessionFactory::reload() {
    // Loading appends to the list, so without this clearing a reload would hold the old records
    // twice. If the folder has gone, the tables stay empty.
    professions_data = json::array();
    professions_by_id = json::object();
    professions_by_name = json::object();
    load_folder();
    _log.info("职业数据已重新加载");
}

void ProfessionFactory::load_folder() { load_folder(read_content_folder(_storage, CLASSES_DIR)); }

void ProfessionFactory::load_folder(const ContentFolder& folder) {
    if (!folder.exists) {
        _log.info(strf("警告：职业数据目录 %s 不存在", _storage.content_path(CLASSES_DIR).c_str()));
        return;
    }
    for (const ContentFolder::Entry& entry : folder.files) {
        const std::string shown = _storage.content_path(entry.rel);
        const ContentFile& file = entry.file;
        // A file that cannot be parsed or opened is logged and skipped, and the others still load.
        if (file.status == ContentFile::Status::Malformed) {
            _log.info(strf("错误：解析JSON文件 %s 失败: %s", shown.c_str(), file.error.message.c_str()));
            continue;
        }
        if (file.status != ContentFile::Status::Ok) {
            _log.info(strf("错误：无法打开文件 %s", shown.c_str()));
            continue;
        }
        const json& record = file.object;
        if (record.empty()) continue;
        const std::string id = get_text(record, "id");
        const std::string name = get_text(record, "name");
        // Files sharing an id both remain in the list and in the final count, while the index
        // keeps the one loaded last.
        professions_data.push_back(record);
        if (!id.empty()) professions_by_id[id] = record;
        if (!name.empty()) professions_by_name[name] = record;
        _log.info(strf("成功加载职业: %s (ID: %s)", name.c_str(), id.c_str()));
    }
    _log.info(strf("成功加载 %d 个职业", static_cast<int>(professions_data.size())));
}

std::optional<Profession> ProfessionFactory::create_profession(const std::string& profession_id,
                                                               const std::string& profession_name) {
    const json* record = nullptr;
    // A given id decides alone: if it is unknown, the name is not tried.
    if (!profession_id.empty()) {
        if (auto it = professions_by_id.find(profession_id); it != professions_by_id.end()) record = &*it;
    } else if (!profession_name.empty()) {
        if (auto it = professions_by_name.find(profession_name); it != professions_by_name.end())
            record = &*it;
    }
    if (!record) {
        _log.info(
            strf("警告：找不到职业数据 (id=%s, name=%s)", profession_id.c_str(), profession_name.c_str()));
        return std::nullopt;
    }
    // The profession is built anew from the record, so its special resource starts full and
    // spending it leaves the stored record unchanged.
    return Profession(*record);
}

json ProfessionFactory::get_profession_ids() const {
    json out = json::array();
    for (auto it = professions_by_id.begin(); it != professions_by_id.end(); ++it)
        out.push_back(it.key());
    return out;
}

json ProfessionFactory::get_profession_names() const {
    json out = json::array();
    for (auto it = professions_by_name.begin(); it != professions_by_name.end(); ++it)
        out.push_back(it.key());
    return out;
}

} // namespace sy
