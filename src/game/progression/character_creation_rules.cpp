/*
 * Holds the profession and camp tables and turns the values chosen during creation into a saved
 * hero. The detail pages are assembled once, while PROFESSION_DATA is initialised, and lookups
 * walk the tables by display name. The nickname check and the two rectangle functions work from
 * their arguments alone and touch no player record. The record_creation functions write one step
 * each as the player goes along, whereas complete_creation starts a new record and writes all four
 * keys again from the choice, so that choice has to be complete by then.
 */
#include "game/progression/character_creation_rules.h"

#include <algorithm>
#include <utility>

#include "game/core/game_manager.h"
#include "game/core/save_manager.h"
#include "game/core/sensitive_word_manager.h"
#include "game/progression/abyss_rebind.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/text.h"

namespace sy {

namespace {

// The values of the fourteen starting-attribute lines that differ by profession.
struct OwnAttributes {
    // Display texts with their unit, such as "65%" or "1.0米", pointing at string literals; no
    // number is parsed from them here.
    const char* hit;
    const char* evasion;
    const char* range;
};

// Title, gap, "独有技能:", the profession's own block (skills, mechanism and the gaps
// between them), gap, "初始属性：", the fourteen attributes and the closing gap.
std::vector<std::string> detail_page(const char* title, std::vector<std::string> own,
                                     const OwnAttributes& a) {
    std::vector<std::string> lines{title, "", "独有技能:"};
    lines.insert(lines.end(), own.begin(), own.end());
    lines.insert(lines.end(), {"", "初始属性："});
    // Eleven of the values are the same on each page; hit, evasion and range come from a. The
    // array size must match the rows: one row too many does not compile, but one too few leaves a
    // null label, which the string concatenation below must not receive.
    const std::array<std::pair<const char*, std::string>, 14> attributes{{
        {"基础生命", "100点"},
        {"基础攻击", "10点"},
        {"基础防御", "2点"},
        {"基础伤害减免", "5%"},
        {"基础伤害加成", "10%"},
        {"基础暴击率", "10%"},
        {"基础暴击伤害", "20%"},
        {"基础速度", "100"},
        {"基础命中", a.hit},
        {"基础闪避", a.evasion},
        {"基础眩晕概率", "5.5%"},
        {"基础攻击速度", "1.0"},
        {"基础战斗恢复", "0"},
        {"基础攻击范围", a.range},
    }};
    // A row becomes one line of the page, for example "· 基础命中：65%" for the first profession.
    for (const auto& [label, value] : attributes)
        lines.push_back(std::string("· ") + label + "：" + value);
    lines.emplace_back("");
    return lines;
}

} // namespace

// The skill lines tell what the battle does with each skill: its cost, effect, cooldown
// and multiplier.
const std::array<ProfessionEntry, 4> PROFESSION_DATA{{
    {"锦衣卫", "jinyiwei", "assets/images/jyw.jpg", "assets/images/jyw_bg.jpg",
     detail_page(
         "【锦衣卫】",
         {
             "· 【飞鱼突袭】：消耗1点诏狱令，一刺穿心，依眩晕概率令敌人眩晕5秒，冷却1秒，伤害倍率170%",
             "· 【绣春连斩】：消耗6点诏狱令，绣春刀连环三斩，每斩相隔1.6秒，出招间敌人无法行动，冷却1秒，"
             "伤害倍率150%/180%/210%",
             "· 【鸳鸯断魂】：消耗15点诏狱令，双刀出鞘，此后10秒内所有攻击化为真实伤害、诏狱令停止恢复，"
             "冷却1秒，伤害倍率400%；满级身着飞鱼锦绣袍可长按，消耗30点，真实伤害5秒，伤害倍率800%",
             "",
             "★诏狱·令系统：",
             "· 诏狱令每2.5秒恢复1点，每次普攻再回0.5点",
             "· 最多储存15点，开战时已满",
         },
         {"65%", "15%", "1.0米"})},
    {"武士", "warrior", "assets/images/ws.jpg", "assets/images/ws_bg.jpg",
     detail_page("【武士】",
                 {
                     "· 【居合·一闪】：无消耗，按住蓄力、松手拔刀，获得1点气，冷却15秒，伤害倍率200%；"
                     "蓄满3秒则无视防御，并为敌人附加风雪印记10秒",
                     "· 【龙槌闪】：无消耗，冷却2秒，伤害倍率200%；敌人身负风雪印记时倍率升至400%，"
                     "并令其流血3秒，每秒损失2%最大生命值",
                     "· 【心之一方】：耗尽全部气，进入无我状态，冷却40秒，伤害倍率350%",
                     "  · 无我持续20秒，暴击伤害+80%，普攻冷却降至0.1秒",
                     "  · 无我期间每秒流失8%最大生命值",
                     "",
                     "★气·刀意系统：",
                     "· 每次居合·一闪获得1点气，最多蓄积3点，不会自行消散",
                     "· 每点气令暴击伤害+50%（蓄满的居合除外）",
                 },
                 {"70%", "8%", "1.0米"})},
    {"特辖军", "texiagu", "assets/images/txj.jpg", "assets/images/txj_bg.jpg",
     detail_page(
         "【特辖军】",
         {
             "· 【钢铁之躯】：无消耗，筑起钢铁屏障，冷却15秒，屏障值为防御力的1000%，先于生命承受伤害",
             "· 【沙皇之鞭】：无消耗，鞭挞敌人并撕裂其血肉3秒，每秒损失3%最大生命值，冷却6秒，伤害倍率200%",
             "· 【血色红场】：无消耗，立即恢复50%最大生命值并展开恐惧领域8秒，冷却15秒，伤害倍率300%",
             "  · 领域内暴击伤害+80%",
             "  · 领域内怪物攻击力-20%，自身防御视为1.5倍",
             "  · 领域内普攻吸取所造成伤害的20%化为生命",
             "  · 领域内不会被普攻眩晕，被眩晕时仍可出手",
         },
         {"60%", "3%", "5.0米"})},
    {"符咒术士", "fuzhou_master", "assets/images/fzss.jpg", "assets/images/fzss_bg.jpg",
     detail_page(
         "【符咒术士】",
         {
             "灵力：上限100点，战斗之外缓慢恢复；符纸：最多随身携带10张，须事先绘制",
             "· 【定身符】：消耗20点灵力、1张符纸，定住敌人3秒，冷却10秒，伤害倍率150%",
             "· 【炎爆符】：消耗30点灵力、2张符纸，引爆烈焰灼烧敌人，冷却8秒，伤害倍率200%",
             "· 【百符缭乱·阴兵借道】：消耗60点灵力、5张符纸，百符齐发，借阴兵助阵，冷却30秒，伤害倍率350%",
             "",
             "★符纸绘制系统:",
             "· 于营中以灵力绘制符纸，每张耗费10点灵力",
             "· 所绘符纸品阶随机，品阶越高威力越大",
             "  · 黄符：寻常品阶，威力如常",
             "  · 紫符：稀有品阶，伤害额外提升50%",
         },
         {"80%", "5%", "20.0米"})},
}};

// The match is exact and on the display name, not on the id. The pointer leads into the static
// table, so the caller must not free it and has to test it for null.
const ProfessionEntry* profession_entry(const std::string& name) {
    for (const ProfessionEntry& e : PROFESSION_DATA) {
        if (name == e.name) return &e;
    }
    return nullptr;
}

// The rows hold vectors, so the table is filled at program start rather than at compile time; a
// global initialised in another source file cannot count on it being ready.
const std::array<CampRow, 4> PROFESSION_CAMP_CONFIG{{
    {"锦衣卫", {"为皇帝效力", FREE_CAMP}},
    {"武士", {"为幕府将军效力", FREE_CAMP}},
    {"特辖军", {"为军队效力", FREE_CAMP}},
    {"符咒术士", {FREE_CAMP}},
}};

std::vector<std::string> camps_of(const std::string& profession) {
    for (const CampRow& row : PROFESSION_CAMP_CONFIG) {
        // The iterator pair builds a fresh std::string from each table pointer, so the caller owns
        // the result and may change it without touching the table.
        if (profession == row.profession) return {row.camps.begin(), row.camps.end()};
    }
    // An empty profession lands here too, so a hero without one can still join FREE_CAMP and
    // nothing else.
    return {FREE_CAMP};
}

// The first failing test decides the message, and nickname stays empty on each refusal. The tests
// all see the trimmed name, which is also the text handed back, so what was checked is what gets
// stored.
NicknameCheck check_nickname(SensitiveWordManager& words, const std::string& typed) {
    NicknameCheck out;
    const std::string name = trim(typed);
    if (name.empty()) {
        out.message = NICKNAME_EMPTY;
    } else if (!is_fit_for_a_name(name)) {
        // Broken UTF-8 or control characters could slip a banned word past the check.
        out.message = NICKNAME_BANNED;
    } else if (code_point_count(name) > MAX_NICKNAME_LENGTH) {
        // The limit counts code points, not bytes: ten common Chinese characters pass although
        // they take 30 bytes in UTF-8, and an eleventh is refused.
        out.message = NICKNAME_TOO_LONG;
    } else if (words.contains_sensitive_word(name)) {
        out.message = NICKNAME_BANNED;
    } else {
        out.ok = true;
        out.nickname = name;
    }
    return out;
}

// The block measures 490 x 550, so its top left corner is at (25, 205). Index 3 gives column 1 and
// row 1, hence x = 25 + 290 = 315 and y = 205 + 300 = 505.
CanvasRect grid_cell_rect(std::size_t index) {
    // Two columns, two rows, the whole block centred on the 540 x 960 canvas.
    constexpr double block_w = 2 * GRID_CELL_W + GRID_GAP_X;
    constexpr double block_h = 2 * GRID_CELL_H + GRID_GAP_Y;
    constexpr double left = (540.0 - block_w) / 2.0;
    constexpr double top = (960.0 - block_h) / 2.0;
    const double col = static_cast<double>(index % 2);
    // The second modulo keeps the row at 0 or 1, so index 4 falls on the same cell as index 0
    // instead of below the block.
    const double row = static_cast<double>((index / 2) % 2);
    return {left + col * (GRID_CELL_W + GRID_GAP_X), top + row * (GRID_CELL_H + GRID_GAP_Y), GRID_CELL_W,
            GRID_CELL_H};
}

CanvasRect zoom_target(double natural_w, double natural_h) {
    double w = natural_w, h = natural_h;
    if (!(w > 0.0) || !(h > 0.0)) {
        w = 540.0;
        h = 675.0;
    }
    // The smallest ratio wins, so both sides fit and the proportions hold. For 540 x 675 the
    // ratios are about 0.926 and 1.037, giving 500 x 625 at (20, 167.5); a 200 x 100 picture is
    // held at 1.0 and stays as it is.
    const double r = std::min({500.0 / w, 700.0 / h, 1.0});
    return {(540.0 - w * r) / 2.0, (960.0 - h * r) / 2.0, w * r, h * r};
}

bool complete_creation(GameManager& gm, AbyssRebind& abyss, SaveManager& saves, Log& log,
                       const CreationChoice& choice) {
    // This has to come first: keys written to the record before it would be lost with the old
    // record.
    gm.new_game();
    // new_game replaced the record: look it up anew.
    PlayerRecord& rec = gm.get_player_data();
    rec.set("nickname", choice.nickname);
    rec.set("profession", choice.profession);
    rec.set("profession_id", choice.profession_id);
    rec.set("camp", choice.camp);
    // Bound before the save, so the file carries this hero's abyss progress and its week.
    abyss.reload_from_save();
    const std::int64_t slot = gm.current_slot();
    const bool saved = saves.save_game(slot, gm.get_player_data());
    if (!saved) {
        // The hero plays on in memory and the auto-save keeps trying; the player is told.
        log.error(strf("新角色存档失败: 槽位 %lld", static_cast<long long>(slot)));
        gm.report_save_failure();
    }
    // Reached after a failed save as well, so only the return value tells the caller which case it
    // was. The state is set before the scene change, so the new scene does not start under the old
    // state.
    gm.set_game_state("playing");
    gm.change_scene_to("main_game");
    return saved;
}

void record_creation_nickname(PlayerRecord& player, const std::string& nickname) {
    player.set("nickname", nickname);
}

// Name and id are written together so that the record never pairs one profession's name with
// another's id through this path.
void record_creation_profession(PlayerRecord& player, const std::string& profession, const std::string& id) {
    player.set("profession", profession);
    player.set("profession_id", id);
}

// Unlike join_camp, this does not consult camps_of, so the caller must pass a camp that the
// profession may serve.
void record_creation_camp(PlayerRecord& player, const std::string& camp) { player.set("camp", camp); }

} // namespace sy
