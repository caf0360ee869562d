/*
 * Reads the game's JSON tables from storage, logs what fails and keeps the results as members for
 * lookup. read_ahead can do the reading on background threads beforehand; load_all_data then
 * collects that result into _taken, and the load functions draw from it through read, which goes
 * to storage for whatever is not there. The same load code thus serves both ways. Logging and the
 * filling of members happen in the load, not in the background. When the tables are in place,
 * load_all_data emits data_loaded.
 */
#include "game/core/data_manager.h"

#include <algorithm>
#include <utility>

#include "game/core/crop_table_receiver.h"
#include "game/core/encyclopedia_tables.h"
#include "game/core/monster_factory.h"
#include "game/core/profession_factory.h"
#include "platform/log.h"
#include "platform/storage.h"

namespace sy {

namespace {

// Records only the first syntax error; everything else is accepted and dropped.
class ErrorOnlySax final : public nlohmann::json_sax<json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        // The position counts characters read, the offending one included, which is what line_at
        // expects. Returning false ends the parse.
        _position = position;
        _message = ex.what();
        return false;
    }

    std::size_t _position = 0;
    std::string _message;
};

std::int64_t line_at(std::string_view text, std::size_t position) {
    const std::size_t end = std::min(position == 0 ? 0 : position - 1, text.size());
    return 1 +
           static_cast<std::int64_t>(std::count(text.begin(), text.begin() + static_cast<long>(end), '\n'));
}

// type is the name callers pass, stem names both the file and the key in equipment_data, and array
// is the list inside that file. For 护盾 the rows are at equipment_data["hudun"]["shields"].
struct EquipmentSlot {
    const char* type;
    const char* stem;
    const char* array;
};

// The tables' single files, each named here once.
constexpr const char* SEASONS_FILE = DataManager::SEASONS_FILE;
constexpr const char* COLLECTIBLES_FILE = DataManager::COLLECTIBLES_FILE;
constexpr const char* ITEMS_FILE = "data/items/items.json";
constexpr const char* WEATHER_TYPES_FILE = "data/weather/weather_types.json";
constexpr const char* ABYSS_FLOORS_FILE = "data/abyss/floors.json";
constexpr const char* ABYSS_REWARDS_FILE = "data/abyss/rewards.json";
constexpr const char* BOUNTY_CONFIG_FILE = "data/bounties/bounty_config.json";
constexpr const char* BLACK_MARKET_FILE = "data/bounties/black_market.json";
constexpr const char* OFFICIAL_BOUNTY_FILE = "data/bounties/official_bounty.json";
constexpr const char* ENCOUNTER_RULES_FILE = "data/encounters/encounter_rules.json";
constexpr const char* ZONE_POOLS_FILE = "data/encounters/zone_pools.json";
constexpr const char* MAP_L1_FILE = "data/map/map-L1.json";
constexpr const char* AFK_REWARDS_FILE = "data/martial_arts/afk_rewards.json";
constexpr const char* DAILY_LIMITS_FILE = "data/martial_arts/daily_limits.json";
constexpr const char* GAMES_CONFIG_FILE = "data/martial_arts/games_config.json";
constexpr const char* STROLL_EVENTS_FILE = "data/encounters/stroll_events.json";

constexpr EquipmentSlot kEquipmentSlots[] = {
    {"主武器", "zhuwuqi", "main_weapons"}, {"副武器", "fuwuqi", "sub_weapons"}, {"护盾", "hudun", "shields"},
    {"服饰", "fushi", "clothing"},         {"饰品", "peishi", "accessories"},
};

// Files some table of which is read in file order.
bool keeps_key_order(const std::string& rel) {
    // json sorts object keys, so load_json_file keeps the written order just for the files named
    // here; a new table that depends on its order must be added.
    return rel == SEASONS_FILE || rel == COLLECTIBLES_FILE || rel == CROPS_FILE;
}

std::string equipment_file(const EquipmentSlot& slot) {
    return std::string("data/items/") + slot.stem + ".json";
}

// Every file a full load reads, the class folder aside.
std::vector<std::string> table_files() {
    // A file left out of this list still loads, since DataManager::read falls back to storage, but
    // it gains nothing from read_ahead.
    std::vector<std::string> files = {MonsterFactory::MONSTERS_FILE, ITEMS_FILE};
    for (const EquipmentSlot& slot : kEquipmentSlots)
        files.push_back(equipment_file(slot));
    for (const char* rel : {SEASONS_FILE, WEATHER_TYPES_FILE, ABYSS_FLOORS_FILE, ABYSS_REWARDS_FILE,
                            BOUNTY_CONFIG_FILE, BLACK_MARKET_FILE, OFFICIAL_BOUNTY_FILE, ENCOUNTER_RULES_FILE,
                            ZONE_POOLS_FILE, MAP_L1_FILE, AFK_REWARDS_FILE, DAILY_LIMITS_FILE,
                            GAMES_CONFIG_FILE, STROLL_EVENTS_FILE, COLLECTIBLES_FILE, CROPS_FILE})
        files.emplace_back(rel);
    return files;
}

// The rows of a list that carry a non-empty text id, keyed by it; later rows win.
void index_by_id(const json& rows, json& into, std::vector<std::string>* order) {
    if (!rows.is_array()) return;
    for (const auto& row : rows) {
        const std::string id = get_text(row, "id");
        if (id.empty()) continue;
        // An id takes its place in the order at its first row, so the test must come before the
        // row is stored. A repeat replaces the row but keeps that place: rows with ids a, b, a
        // give the order a, b, with the third row stored under a.
        if (order && !into.contains(id)) order->push_back(id);
        into[id] = row;
    }
}

} // namespace

std::optional<json> parse_content_object(std::string_view text, JsonReadError& error) {
    if (auto parsed = parse_json(text)) {
        if (parsed->is_object()) return parsed;
        error.message = "顶层不是JSON对象";
        error.line = 1;
        return std::nullopt;
    }
    ErrorOnlySax sax;
    json::sax_parse(text.begin(), text.end(), &sax);
    error.message = sax._message.empty() ? "无法解析" : sax._message;
    error.line = line_at(text, sax._position);
    return std::nullopt;
}

ContentFile read_content_file(Storage& storage, const std::string& rel, bool keep_order) {
    ContentFile file;
    if (!storage.content_exists(rel)) return file;
    const std::optional<std::string> text = storage.read_content(rel);
    if (!text) {
        file.status = ContentFile::Status::Unreadable;
        return file;
    }
    if (keep_order) {
        // The last argument turns exceptions off, so bad syntax comes back as a discarded value
        // and falls through to the second parse.
        auto parsed = nlohmann::ordered_json::parse(text->begin(), text->end(), nullptr, false);
        if (!parsed.is_discarded() && parsed.is_object()) {
            file.status = ContentFile::Status::Ok;
            // The sorted copy must be made before adopt takes parsed over.
            file.object = json(parsed);
            file.key_order.adopt(std::move(parsed));
            return file;
        }
        // A broken file is parsed again below, for the error's message and line.
    }
    if (std::optional<json> parsed = parse_content_object(*text, file.error)) {
        file.status = ContentFile::Status::Ok;
        file.object = std::move(*parsed);
    } else {
        file.status = ContentFile::Status::Malformed;
    }
    return file;
}

ContentFolder read_content_folder(Storage& storage, const std::string& dir) {
    ContentFolder folder;
    folder.exists = storage.content_dir_exists(dir);
    if (!folder.exists) return folder;
    for (const std::string& name : storage.list_content(dir)) {
        const std::string rel = dir + "/" + name;
        if (storage.content_dir_exists(rel)) continue;
        // The size test guards the subtraction: for a name shorter than five characters size() - 5
        // would wrap around.
        if (name.size() < 5 || name.compare(name.size() - 5, 5, ".json") != 0) continue;
        folder.files.push_back({rel, read_content_file(storage, rel)});
    }
    return folder;
}

void DataManager::read_ahead() {
    // A read already under way or not yet collected is kept, so repeated calls start no second
    // one.
    if (_ahead.valid()) return;
    // The task captures the storage and not this, so it touches no other member while the caller
    // goes on; the result travels back through the future alone. The storage is then used from two
    // background threads at once and has to outlive both.
    Storage& storage = _storage;
    _ahead = std::async(std::launch::async, [&storage] {
        // The monster file and its tables are some half of the work: they get a thread of
        // their own.
        struct Monsters {
            ContentFile file;
            MonsterIndex index;
            std::optional<MonsterTables> tables;
        };
        std::future<Monsters> monsters_ahead = std::async(std::launch::async, [&storage] {
            Monsters m;
            m.file = read_content_file(storage, MonsterFactory::MONSTERS_FILE);
            const json& monsters = m.file.object;
            if (monsters.contains("monsters"))
                index_by_id(monsters["monsters"], m.index.rows, &m.index.order);
            if (m.file.status == ContentFile::Status::Ok) m.tables = build_monster_tables(monsters);
            return m;
        });
        ReadAhead r;
        r.class_folder = read_content_folder(storage, ProfessionFactory::CLASSES_DIR);
        for (const std::string& rel : table_files()) {
            if (rel == MonsterFactory::MONSTERS_FILE) continue;
            r.files.emplace(rel, read_content_file(storage, rel, keeps_key_order(rel)));
        }
        r.encyclopedia = build_encyclopedia_tables();
        // Waits for the monster thread; an exception thrown there is thrown again here and reaches
        // load_all_data through _ahead.
        Monsters m = monsters_ahead.get();
        r.files.emplace(MonsterFactory::MONSTERS_FILE, std::move(m.file));
        r.monsters = std::move(m.index);
        r.monster_tables = std::move(m.tables);
        return r;
    });
}

ContentFile DataManager::read(const std::string& rel) {
    if (_taken) {
        if (auto it = _taken->files.find(rel); it != _taken->files.end()) {
            // An entry is handed out once: it is moved from and erased, so a later read of the
            // same file in this load goes to storage instead of getting the emptied one.
            ContentFile file = std::move(it->second);
            _taken->files.erase(it);
            return file;
        }
    }
    return read_content_file(_storage, rel, keeps_key_order(rel));
}

json DataManager::load_json_file(const std::string& file_path) {
    ContentFile file = read(file_path);
    report_content_file(file_path, file);
    if (keeps_key_order(file_path)) _key_orders[file_path] = std::move(file.key_order);
    return std::move(file.object);
}

void DataManager::report_content_file(const std::string& file_path, const ContentFile& file) {
    const std::string shown = _storage.content_path(file_path);
    switch (file.status) {
    case ContentFile::Status::Ok:
        break;
    case ContentFile::Status::Missing:
        _log.error(strf("文件不存在: %s", shown.c_str()));
        break;
    case ContentFile::Status::Unreadable:
        _log.error(strf("无法打开文件: %s", shown.c_str()));
        break;
    case ContentFile::Status::Malformed:
        _log.error(strf("JSON解析错误: %s (行 %lld)", file.error.message.c_str(),
                        static_cast<long long>(file.error.line)));
        break;
    }
}

void DataManager::load_all_data() {
    // get() waits for the background work and leaves _ahead invalid, which lets read_ahead start
    // anew later. Without a read ahead _taken stays empty and the functions below read from
    // storage.
    if (_ahead.valid()) _taken = _ahead.get();
    load_classes(_taken ? std::optional<ContentFolder>(std::move(_taken->class_folder)) : std::nullopt);
    load_monsters();
    load_items();
    load_equipment();
    load_weather();
    load_abyss();
    load_bounties();
    load_encounters();
    load_map();
    load_martial_arts();
    load_strolls();
    load_collectibles();
    load_farming();
    if (_taken)
        use_encyclopedia(std::move(_taken->encyclopedia));
    else
        init_encyclopedia_data();
    _taken.reset(); // a later load reads and builds afresh
    // Set before the signal goes out, so a listener that checks it sees the data as loaded.
    _data_loaded = true;
    data_loaded.emit();
    _log.info("DataManager: 所有数据加载完成");
}

void DataManager::load_classes(std::optional<ContentFolder> read_before) {
    classes_data = json::object();
    const std::string dir = ProfessionFactory::CLASSES_DIR;
    Storage& storage = _storage;
    _class_folder = read_before ? std::move(*read_before) : read_content_folder(storage, dir);
    if (!_class_folder.exists) {
        _log.error(strf("无法打开职业数据目录: %s", storage.content_path(dir).c_str()));
        return;
    }
    for (const ContentFolder::Entry& entry : _class_folder.files) {
        report_content_file(entry.rel, entry.file);
        const json& record = entry.file.object;
        const std::string id = get_text(record, "id");
        // A record with no content or no id is skipped; of two files with the same id the later
        // one wins.
        if (record.empty() || id.empty()) continue;
        _log.info(strf("加载职业: %s", get_text(record, "name", id).c_str()));
        classes_data[id] = record;
    }
    _log.info(strf("职业数据加载完成，共 %d 个职业", static_cast<int>(classes_data.size())));
}

void DataManager::load_monsters() {
    // Emptied first, so the early return for a file without a monsters list leaves no rows of an
    // earlier load.
    monsters_data = json::object();
    _monster_order.clear();
    _monster_file = read(MonsterFactory::MONSTERS_FILE);
    // Assigned before the early return, so tables of an earlier load do not linger. A load without
    // read_ahead leaves them empty, and take_monster_tables then answers nullopt.
    _monster_tables = _taken ? std::move(_taken->monster_tables) : std::nullopt;
    report_content_file(MonsterFactory::MONSTERS_FILE, _monster_file);
    const json& file = _monster_file.object;
    if (!file.contains("monsters")) return;
    // The background thread ran the same index_by_id over this file, so both branches give the
    // same rows and order.
    if (_taken) {
        monsters_data = std::move(_taken->monsters.rows);
        _monster_order = std::move(_taken->monsters.order);
    } else {
        index_by_id(file["monsters"], monsters_data, &_monster_order);
    }
    _log.info(strf("怪物数据加载完成，共 %d 个怪物", static_cast<int>(monsters_data.size())));
}

void DataManager::load_items() {
    items_data = json::object();
    const json file = load_json_file(ITEMS_FILE);
    if (!file.contains("items")) return;
    index_by_id(file["items"], items_data, nullptr);
    _log.info(strf("物品数据加载完成，共 %d 个物品", static_cast<int>(items_data.size())));
}

void DataManager::load_equipment() {
    equipment_data = json::object();
    for (const EquipmentSlot& slot : kEquipmentSlots) {
        const std::string rel = equipment_file(slot);
        // A slot may lack its file: the test keeps load_json_file from logging an error for it and
        // leaves its key out of equipment_data.
        if (!_storage.content_exists(rel)) continue;
        equipment_data[slot.stem] = load_json_file(rel);
    }
    _log.info("装备数据加载完成");
}

void DataManager::load_weather() {
    weather_data["seasons"] = load_json_file(SEASONS_FILE);
    weather_data["weather_types"] = load_json_file(WEATHER_TYPES_FILE);
    _log.info("天气数据加载完成");
}

void DataManager::load_abyss() {
    abyss_data["floors"] = load_json_file(ABYSS_FLOORS_FILE);
    abyss_data["rewards"] = load_json_file(ABYSS_REWARDS_FILE);
    _log.info("深渊数据加载完成");
}

void DataManager::load_bounties() {
    bounty_data["config"] = load_json_file(BOUNTY_CONFIG_FILE);
    bounty_data["black_market"] = load_json_file(BLACK_MARKET_FILE);
    bounty_data["official"] = load_json_file(OFFICIAL_BOUNTY_FILE);
    _log.info("悬赏数据加载完成");
}

void DataManager::load_encounters() {
    encounter_data["rules"] = load_json_file(ENCOUNTER_RULES_FILE);
    encounter_data["zone_pools"] = load_json_file(ZONE_POOLS_FILE);
    _log.info("遭遇数据加载完成");
}

void DataManager::load_map() {
    map_data["L1"] = load_json_file(MAP_L1_FILE);
    _log.info("地图数据加载完成");
}

void DataManager::load_martial_arts() {
    martial_arts_data["afk_rewards"] = load_json_file(AFK_REWARDS_FILE);
    martial_arts_data["daily_limits"] = load_json_file(DAILY_LIMITS_FILE);
    martial_arts_data["games_config"] = load_json_file(GAMES_CONFIG_FILE);
    _log.info("体术数据加载完成");
}

void DataManager::load_strolls() {
    stroll_data = load_json_file(STROLL_EVENTS_FILE);
    _log.info("闲逛数据加载完成");
}

void DataManager::load_collectibles() {
    collectibles_data = load_json_file(COLLECTIBLES_FILE);
    _log.info("收集品数据加载完成");
}

void DataManager::load_farming() {
    farming_data = load_json_file(CROPS_FILE);
    // An empty table is not passed on, so the farm then keeps whatever it was given before.
    if (!farming_data.empty()) {
        // Crops are looked up over the season groups in the order the file lists them.
        _farming.load_farming_data(farming_data, _key_orders[CROPS_FILE].keys(farming_data, {}));
    }
    _log.info("种植数据加载完成");
}

void DataManager::init_encyclopedia_data() { use_encyclopedia(build_encyclopedia_tables()); }

void DataManager::use_encyclopedia(json tables) {
    encyclopedia_data = std::move(tables);
    _log.info("图鉴数据初始化完成");
}

std::optional<MonsterTables> DataManager::take_monster_tables() {
    // Moves the tables out and leaves nullopt, so a second call gets nothing until the next load
    // that follows a read_ahead.
    return std::exchange(_monster_tables, std::nullopt);
}

const FileKeyOrder* DataManager::key_order(const std::string& rel) const {
    const auto it = _key_orders.find(rel);
    return it == _key_orders.end() ? nullptr : &it->second;
}

FileKeyOrder DataManager::key_order_or_read(const std::string& rel) const {
    // A copy of the kept order is handed out; without one the file is read, on each such call,
    // because nothing is stored here.
    if (const FileKeyOrder* kept = key_order(rel)) return *kept;
    FileKeyOrder order;
    order.load(_storage, rel);
    return order;
}

const json& DataManager::get_encyclopedia_item(const std::string& category,
                                               const std::string& item_name) const {
    for (const auto& row : get_list(encyclopedia_data, category)) {
        // Asking for the key itself keeps a row without a name from matching an empty item_name.
        // The reference returned points into encyclopedia_data and is not to be held across a
        // rebuild of it.
        if (get_text(row, "name") == item_name && row.contains("name")) return row;
    }
    return empty_object();
}

std::int64_t DataManager::get_equipment_durability(const std::string& equipment_type,
                                                   const std::string& item_name) const {
    for (const EquipmentSlot& slot : kEquipmentSlots) {
        // A known type is searched in its own list alone. The answer is 100 for an unknown type,
        // an unknown item or a record without the value.
        if (equipment_type != slot.type) continue;
        for (const auto& record : get_list(get_object(equipment_data, slot.stem), slot.array)) {
            if (record.is_object() && record.contains("name") && get_text(record, "name") == item_name) {
                return get_int(record, "durability", 100);
            }
        }
        return 100;
    }
    return 100;
}

// This lookup and the two below give copies, so a caller may change the result without touching
// the tables.
json DataManager::get_class_data(const std::string& class_id) const {
    return get_object(classes_data, class_id);
}
json DataManager::get_monster_data(const std::string& monster_id) const {
    return get_object(monsters_data, monster_id);
}
json DataManager::get_item_data(const std::string& item_id) const { return get_object(items_data, item_id); }

} // namespace sy
