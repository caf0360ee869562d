/*
 * Turns the running fight's timers, stacks and flags into the two buff lists, and opens and closes
 * the help on one buff. Each list is built afresh from BattleState and the battle clock, and
 * building it changes nothing in the state. Entries pass through EntryList, which drops finished
 * timed states and looks the name up in the catalogue to fill in kind, help text, label and
 * colour. The help side does change state: opening it ends a pending parry and the sequences, and
 * closing it may rebuild the view.
 */
#include "game/battle/battle_buffs.h"

#include "game/battle/battle_engine.h"
#include "game/battle/battle_time.h"
#include "platform/log.h"

namespace sy {

// Help texts say what the rules do; 无我, 恐惧领域, 诅咒, 饥饿, 风雪印记, 沙皇之鞭 and 袖箭伤
// are worded after their rules.
const std::array<BuffDescription, 32> BUFF_DESCRIPTIONS = {{
    {"蛇毒", true, "每秒受到最大生命值2%的伤害"},
    {"山贼毒箭", true, "每秒受到最大生命值2%的伤害"},
    {"瘟疫", true, "受到疫鬼攻击时伤害提升30%"},
    {"眩晕", true, "无法行动"},
    {"无我", false, "暴击伤害大幅提升，普攻冷却降至0.1秒，但每秒流失生命值"},
    {"恐惧领域", true, "敌人攻击力降低20%，自身防御力提升50%、暴击伤害提升80%"},
    {"真实伤害", false, "攻击造成真实伤害"},
    {"暴击率+15%", false, "暴击率提升15%"},
    {"透骨钉", false, "暴击伤害提升100%"},
    {"飞蝗石", false, "每次攻击恢复造成伤害30%的生命值"},
    {"三魂粉", false, "无敌状态，免疫所有伤害"},
    {"屏障", false, "吸收伤害的护盾"},
    {"袖箭伤", false, "每层使下次攻击的伤害加成提升25%"},
    {"连环扣", false, "技能伤害提升30%"},
    {"无敌", false, "免疫所有伤害"},
    {PENGUIN_INVINCIBLE_BUFF, false, "免疫所有伤害"},
    {PENGUIN_HUNGER_BUFF, true, "饥肠辘辘，每秒流失最大生命值5%，仍会出手"},
    {"跪伏", true, "无法行动"},
    {"铁蒺藜毒", true, "每秒受到最大生命值5%的伤害"},
    {"流血", true, "每秒受到流血伤害"},
    {"追魂钉流血", true, "每秒受到最大生命值9%的伤害"},
    {"沙皇之鞭", true, "每秒受到最大生命值3%的撕裂伤害"},
    {"风雪印记", true, "龙槌闪伤害翻倍，并使目标流血"},
    {"诅咒", true, "攻击力降低20%"},
    {"愤怒", false, "攻击力大幅提升"},
    {"杀意", false, "绝境振刀资源，最多20层"},
    {"破军", false, "下次攻击必定暴击"},
    {PIGEON_REWARD_BUFF, false, "看破鸠鸠的招式，对鸠鸠造成的伤害提升15%"},
    {"免疫", false, "免疫下次瘟疫标记"},
    {"传诏", false, "技能不消耗诏狱令"},
    {"剑心", false, "技能三不流失生命值（可叠加）"},
    {"家", false, "无敌状态"},
}};

// Names must match exactly, and the first matching row wins. The pointer aims into the static
// table, so it stays good for the whole run and is not the caller's to free.
const BuffDescription* find_buff_description(std::string_view name) {
    for (const BuffDescription& d : BUFF_DESCRIPTIONS)
        if (d.name == name) return &d;
    return nullptr;
}

namespace {
// Has to stay at 900 or above, because BuffEntry::timed() takes anything lower for a countdown.
constexpr double UNTIMED = 999.0;

// Collects one side's entries in the order of the calls, which is the order of the finished list.
// The hero flag only decides colours.
class EntryList {
public:
    EntryList(bool hero) : _hero(hero) {}

    void timed(std::string_view name, double remaining) {
        // Listed while the state runs, by the same allowance as the rules that end it.
        if (!battle_time::reached(0.0, remaining)) add(name, remaining, 0.0);
    }
    void untimed(std::string_view name, double value = 0.0) { add(name, UNTIMED, value); }
    // Moves the entries out, so this is the last call on a list.
    std::vector<BuffEntry> take() { return std::move(_out); }

private:
    void add(std::string_view name, double remaining, double value) {
        BuffEntry e;
        // Copied before the labels are made: %s needs a terminated string, which a string_view
        // does not promise.
        e.name = std::string(name);
        e.remaining = remaining;
        e.value = value;
        // A name without a row is still listed; it counts as no debuff and its help text stays
        // empty.
        const BuffDescription* row = find_buff_description(name);
        e.is_debuff = row && row->is_debuff;
        e.desc = row ? std::string(row->desc) : std::string();
        // Three label forms: 4.26 seconds left on 蛇毒 gives "蛇毒(4.3s)", a value of 3 on 樱花 gives
        // "樱花(3)", and a value of 0 leaves the bare name, as for 破军.
        if (e.timed())
            e.text = strf("%s(%.1fs)", e.name.c_str(), remaining);
        else if (value > 0.0)
            e.text = strf("%s(%.0f)", e.name.c_str(), value);
        else
            e.text = e.name;
        // The debuff test comes first, so a debuff is red on either side. After it the monster's
        // entries are all orange, and only the hero's are told apart by name.
        if (e.is_debuff)
            e.colour = BuffColour::Red;
        else if (!_hero)
            e.colour = BuffColour::Orange;
        else if (name == "樱花")
            e.colour = BuffColour::Pink;
        else if (name == "龙魂" || name == "龙体")
            e.colour = BuffColour::Gold;
        else
            e.colour = BuffColour::Purple;
        _out.push_back(std::move(e));
    }
    bool _hero;
    std::vector<BuffEntry> _out;
};

// A timed state with a rate runs while its rate is above 0 and its end lies ahead.
double running(double rate, double end, double t) { return rate > 0.0 ? end - t : 0.0; }
} // namespace

std::vector<BuffEntry> player_buff_entries(const BattleState& s) {
    const double t = s._battle_timer;
    EntryList list(true);
    // An entry with stacks is listed by its count and its end time is not looked at; one without
    // stacks goes by the time left on the battle clock.
    for (const auto& [name, r] : s._player_buffs.items()) {
        if (r.has_stacks)
            list.untimed(name, static_cast<double>(r.stacks));
        else
            list.timed(name, r.end_time - t);
    }
    // Both conditions count: a rate of 20 ending at 12.5 lists 2.5 seconds at clock 10.0, while a
    // rate of 0 gives 0.0 and no entry, even with the end still ahead.
    list.timed("蛇毒", running(static_cast<double>(s._player_poison_damage_per_second),
                               s._player_poison_end_time, t));
    list.timed("山贼毒箭", running(static_cast<double>(s._player_poison_arrow_damage_per_second),
                                   s._player_poison_arrow_end_time, t));
    list.timed("瘟疫", s._player_plague_end_time - t);
    // The flag and the end time must both hold, so clearing the flag takes the entry away before
    // its time is up.
    if (s._player_stunned) list.timed("眩晕", s._player_stun_end_time - t);
    list.timed("无我", s._no_self_end_time - t);
    list.timed("恐惧领域", s._fear_realm_end_time - t);
    list.timed("真实伤害", s._true_damage_end_time - t);
    list.timed("暴击率+15%", s._sub_weapon_crit_buff_end_time - t);
    list.timed("透骨钉", s._sub_weapon_bone_nail_crit_damage_buff_end_time - t);
    // 飞蝗石 heals at once when thrown, so no timed state stands behind its row.
    if (s._player_invincible) list.timed("三魂粉", s._player_invincible_end_time - t);
    if (s._home_buff_active) list.timed("家", s._home_buff_end_time - t);
    // Shown rounded to a whole number: 120.6 points of barrier read "屏障(121)".
    if (s._player_max_barrier > 0.0 && s._player_barrier > 0.0) list.untimed("屏障", s._player_barrier);
    if (s._sleeve_arrow_damage_stacks > 0)
        list.untimed("袖箭伤", static_cast<double>(s._sleeve_arrow_damage_stacks));
    if (s._chain_lock_skill_damage_stacks > 0)
        list.untimed("连环扣", static_cast<double>(s._chain_lock_skill_damage_stacks));
    if (s._kill_intent_stacks > 0) list.untimed("杀意", static_cast<double>(s._kill_intent_stacks));
    if (s._player_pojun_buff) list.untimed("破军");
    list.timed(PIGEON_REWARD_BUFF, s._pigeon_reward_end_time - t);
    if (s._player_plague_immune) list.untimed("免疫");
    return list.take();
}

std::vector<BuffEntry> monster_buff_entries(const BattleState& s) {
    const double t = s._battle_timer;
    EntryList list(false);
    // Unlike the hero's list, this one goes by end time alone and reads no stack counts.
    for (const auto& [name, r] : s._monster_buffs.items())
        list.timed(name, r.end_time - t);
    // One end time serves both names; only the label differs for this monster. Without a monster
    // the name is empty and the plain 无敌 is used.
    const bool penguin = s.monster_name() == "凑企鹅";
    list.timed(penguin ? PENGUIN_INVINCIBLE_BUFF : std::string_view("无敌"), s._monster_invincible_until - t);
    list.timed(PENGUIN_HUNGER_BUFF, s._monster_hunger_until - t);
    list.timed("跪伏", s._monster_kneeling_until - t);
    list.timed("眩晕", s._monster_stunned_until - t);
    // 缴械 has no catalogue row, so it shows in orange with an empty help text.
    list.timed("缴械", s._monster_attack_debuff_end_time - t);
    list.timed("铁蒺藜毒", running(s._monster_poison_damage_percent, s._monster_poison_end_time, t));
    list.timed("流血", running(s._bleed_damage_percent, s._bleed_end_time, t));
    list.timed("追魂钉流血", running(s._monster_bleed_damage_percent, s._monster_bleed_end_time, t));
    list.timed("沙皇之鞭", running(s._monster_whip_damage_percent, s._monster_whip_end_time, t));
    list.timed("风雪印记", s._wind_snow_mark_end_time - t);
    list.timed("诅咒", s._curse_end_time - t);
    if (s._monster_angry) list.untimed("愤怒");
    return list.take();
}

// The help opens over the running view and stops the clock. A parry answered under it
// would be won on a frozen clock, so a pending parry and the sequences end as a
// tear-down ends them.
void BattleEngine::_on_buff_clicked(const std::string& buff_name, const std::string& buff_desc,
                                    bool is_debuff) {
    s_._current_buff_detail = BuffDetail{buff_name, buff_desc, is_debuff};
    s_.popups._show_buff_detail_popup = true;
    _cancel_pending_parry();
    _abandon_parry_sequences();
}

// Closing when no help is open does nothing, so a repeated close cannot rebuild the view. The flag
// is cleared before _setup_ui, which then finds the help closed.
void BattleEngine::_on_buff_detail_close() {
    if (!s_.popups._show_buff_detail_popup) return;
    s_.popups._show_buff_detail_popup = false;
    // Drawn alone by the dispatcher, the help leaves no view behind: build it again.
    if (!s_._ui_created) _setup_ui();
}

} // namespace sy
