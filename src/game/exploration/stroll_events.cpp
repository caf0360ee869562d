/*
 * Turns a stroll into a location, an event, the popup for that event and finally a payout. Control
 * runs from pick_location through _trigger_random_event and popup to _on_choice_pressed, which
 * decides between an egg payout, a mini game, another dialogue stage, a silent end and an ordinary
 * payout. popup and _on_choice_pressed fall back to the same first stage when the stage id is
 * unknown, so the stage paid is the stage shown. Payouts go through the GameManager, which also
 * keeps the egg marks that later condition checks and greetings read. The draws share one
 * generator, so an added or dropped draw shifts the ones after it.
 */
#include "game/exploration/stroll_events.h"

#include <cmath>

#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/random.h"

namespace sy {

// The result is a reference into the loaded content, and _trigger_random_event relies on that when
// it keeps pointers to a location and its events instead of copies.
const json& StrollEvents::locations() const {
    return get_list(get_object(_data.stroll_data, ZONE), "locations");
}

std::optional<std::string> StrollEvents::pick_location() {
    const json& locs = locations();
    // This test also protects the modulo below, which would divide by zero with n = 0.
    if (locs.empty()) {
        _log.info("没有可用的闲逛地点");
        return std::nullopt;
    }
    const auto n = static_cast<std::int64_t>(locs.size());
    // The double modulo folds whatever number the generator returns into 0..n-1, negatives
    // included: with n = 3, -1 becomes (-1 + 3) % 3 = 2.
    const std::int64_t i = ((_rng.randi_range(0, n - 1) % n) + n) % n;
    std::string id = get_text(locs[static_cast<std::size_t>(i)], "id", "");
    _log.info(strf("随机选择地点: %s", id.c_str()));
    return id;
}

std::string StrollEvents::location_name(const std::string& location_id) const {
    for (const json& l : locations())
        if (get_text(l, "id", "") == location_id) return get_text(l, "name", "未知地点");
    return "未知地点";
}

// Two independent vetoes, and an event with neither field passes. A day_condition other than
// FRIDAY does not restrict the event, and the weekday is taken from local time, so the event opens
// and closes at local midnight.
bool StrollEvents::_check_event_conditions(const json& event) const {
    if (get_text(event, "day_condition") == FRIDAY &&
        _clock.local_at(_clock.unix_now()).weekday != FRIDAY_WEEKDAY)
        return false;
    // The once-a-day limit is kept per egg type, so two eggs of the same type block each other for
    // the day. An egg without a type has no such limit.
    const std::string egg = get_text(event, "easter_egg_type");
    if (get_bool(event, "is_easter_egg") && !egg.empty() && _gm.strolls().is_easter_egg_triggered_today(egg))
        return false;
    return true;
}

// Each weight takes a slice of [0, total) as long as itself. Weights {1, 3} give total 4: r = 0
// picks index 0, and r = 1, 2 or 3 picks index 1.
std::optional<std::size_t> StrollEvents::weighted_pick(const std::vector<std::int64_t>& weights) {
    std::int64_t total = 0;
    for (auto w : weights)
        total = saturating_add(total, w);
    if (total <= 0) return std::nullopt;
    const std::int64_t r = _rng.randi_range(0, total - 1);
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        sum = saturating_add(sum, weights[i]);
        // The comparison must stay strict: with >=, r = 0 would pick a leading entry of weight 0,
        // which here can't be drawn.
        if (sum > r) return i;
    }
    return std::nullopt;
}

std::optional<json> StrollEvents::_trigger_random_event(const std::string& location_id) {
    const json* location = nullptr;
    for (const json& l : locations())
        if (get_text(l, "id", "") == location_id) {
            location = &l;
            break;
        }
    if (!location) {
        _log.info(strf("未找到地点数据: %s", location_id.c_str()));
        return std::nullopt;
    }
    const json& events = get_list(*location, "events");
    if (events.empty()) {
        _log.info("该地点没有事件");
        return std::nullopt;
    }
    // Filtering comes before weighting, so the weights of barred events don't dilute the draw. The
    // vector holds pointers into the content, and only the event finally picked is copied out.
    std::vector<const json*> valid;
    for (const json& e : events)
        if (e.is_object() && _check_event_conditions(e)) valid.push_back(&e);
    if (valid.empty()) {
        _log.info("没有符合条件的事件");
        return std::nullopt;
    }
    std::vector<std::int64_t> weights;
    for (const json* e : valid)
        weights.push_back(get_int(*e, "weight", 1));
    const auto pick = weighted_pick(weights);
    // When the weights add up to 0 or less there is no draw, and the first valid event in content
    // order is taken. valid is known to be non-empty here, so index 0 exists.
    return *valid[pick.value_or(0)];
}

// Matches by the stage_id field, not by position in the list. The key must be present, so a stage
// without an id can't match through a default number. The returned pointer lives only as long as
// stages does.
const json* StrollEvents::find_stage(const json& stages, std::int64_t stage_id) {
    for (const json& s : stages)
        if (s.is_object() && has_key(s, "stage_id") && get_int(s, "stage_id") == stage_id) return &s;
    return nullptr;
}

bool StrollEvents::is_friday_egg(const json& event) const {
    return get_bool(event, "is_easter_egg") && get_text(event, "easter_egg_type") == FRIDAY;
}

// The first greeting is fixed and draws nothing from the generator, while a repeat greeting draws
// one of four texts on every call.
std::string StrollEvents::friday_greeting(bool first_time) {
    const std::string name = get_text(_gm.get_player_data(), "nickname", "打手");
    if (first_time)
        return strf(
            "%s，谢谢你一路陪着霜雨江湖走到今天！又是一个周五，这点心意请收下，愿你在江湖里玩得开心。",
            name.c_str());
    switch (_rng.randi_range(0, 3)) {
    case 0:
        return strf("%s，又见面了！周五的老地方，还是老规矩。", name.c_str());
    case 1:
        return strf("哟，这不是老江湖%s嘛！今天也要闯出一番名堂！", name.c_str());
    case 2:
        return "呜哇哇哇——嘿嘿嘿！啦啦啦！";
    default:
        return strf("嘿，%s！周五好呀，来都来了，拿点东西再走~", name.c_str());
    }
}

// stage_id is both input and output: the caller has to keep the corrected value, since the next
// choice press is resolved against it. Eggs are handled before stages, so an egg's choices come
// from the event itself.
StrollEvents::Popup StrollEvents::popup(const json& event, std::int64_t& stage_id) {
    Popup p;
    p.event_name = get_text(event, "name", "未知事件");
    const bool staged = event.is_object() && event.contains("stages");
    if (staged) p.stage_indicator = strf("对话 %lld/%zu", ll(stage_id), get_list(event, "stages").size());
    if (get_bool(event, "is_easter_egg")) {
        // The first-time mark is only read here. It is set in egg_payout, so showing the popup
        // again before a choice is pressed still gives the first greeting.
        if (is_friday_egg(event)) p.text = friday_greeting(!_gm.strolls().is_easter_egg_triggered(FRIDAY));
        p.choices = get_list(event, "choices");
        return p;
    }
    if (staged) {
        const json& stages = get_list(event, "stages");
        if (stages.empty()) return p;
        const json* stage = find_stage(stages, stage_id);
        // An unknown id falls back to the first stage, and the indicator built above has to be
        // rebuilt because it still carries the old id. With ids 1 to 3, asking for 7 changes "7/3"
        // to "1/3".
        if (!stage) {
            stage = &stages[0];
            stage_id = get_int(*stage, "stage_id", 1);
            p.stage_indicator = strf("对话 %lld/%zu", ll(stage_id), stages.size());
        }
        p.text = get_text(*stage, "description");
        // A reward stage shows no choices of its own: one button takes what it gives.
        p.choices =
            has_key(*stage, "rewards") ? json::array({{{"text", "收下"}}}) : get_list(*stage, "choices");
        return p;
    }
    p.text = get_text(event, "description");
    p.choices = get_list(event, "choices");
    return p;
}

std::int64_t StrollEvents::multiplier_percent() const {
    // Rounding absorbs floating-point noise that a plain cut would turn into a lost percent: 0.29
    // * 100.0 is slightly below 29 in doubles.
    return saturate_to_int(std::round(_gm.strolls().get_stroll_reward_multiplier() * 100.0));
}

// An unknown key is returned as it stands, so a reward line still has a name when the content
// introduces a new currency.
std::string StrollEvents::_get_currency_name(const std::string& key) {
    if (key == "silver") return "银两";
    if (key == "fight_qi") return "斗气";
    if (key == "fame") return "名望";
    if (key == "soul_copper") return "魂铜";
    return key;
}

// Ids are searched across the categories and the first one holding the id decides. Both an unknown
// id and an item with an empty name come back as the id itself.
std::string StrollEvents::_get_collectible_name(const std::string& id) const {
    for (const auto& [cat, data] : _data.collectibles_data.items()) {
        const json& items = get_object(data, "items");
        if (items.contains(id)) {
            const std::string name = get_text(items[id], "name");
            return name.empty() ? id : name;
        }
    }
    return id;
}

std::vector<StrollEvents::CollectibleCategory> StrollEvents::collectibles_panel() {
    std::vector<CollectibleCategory> out;
    const json& catalogue = _data.collectibles_data;
    if (!catalogue.is_object()) return out;
    const json progress = _gm.collectibles().get_collectible_progress();
    const json& owned_all = get_object(_gm.get_player_data(), "collectibles");
    // Keys are taken from _collectible_keys instead of by iterating the object, because the
    // panel's order must follow its list. The items below use the same call with the path of their
    // category.
    for (const std::string& key : _gm.collectibles()._collectible_keys(catalogue, {})) {
        const json& cat = catalogue[key];
        if (!cat.is_object()) continue;
        CollectibleCategory c;
        c.name = get_text(cat, "name", key);
        c.description = get_text(cat, "description");
        c.collected = get_int(get_object(progress, key), "collected", 0);
        c.total = get_int(get_object(progress, key), "total", 0);
        const json& owned = get_list(owned_all, key);
        const json& items = get_object(cat, "items");
        for (const std::string& id : _gm.collectibles()._collectible_keys(items, {key, "items"})) {
            bool has = false;
            for (const json& o : owned)
                has = has || (o.is_string() && o == id);
            const std::string name = get_text(items[id], "name");
            c.items.push_back({name.empty() ? id : name, has});
        }
        out.push_back(std::move(c));
    }
    return out;
}

std::string StrollEvents::_get_mini_game_name(const std::string& id) {
    if (id == "guess_number") return "猜数字";
    if (id == "rhythm") return "节奏敲击";
    if (id == "memory_card") return "记忆翻牌";
    if (id == "box_pushing") return "推箱子";
    return id;
}

void StrollEvents::pay(const std::string& currency, std::int64_t amount, std::int64_t percent,
                       std::vector<RewardLine>& lines) {
    // Whole percent, truncated toward zero: 100 at 40% pays 40, 3 at 20% pays 0.
    const std::int64_t final_amount = saturate_to_int(std::trunc(double(amount) * double(percent) / 100.0));
    // An amount cut down to zero leaves no reward line, which matters to the callers: they choose
    // their closing message by whether the list is empty.
    if (final_amount == 0 || currency.empty()) return;
    _gm.add_currency(currency, final_amount);
    lines.push_back({_get_currency_name(currency), final_amount});
}

// A plain currency effect is paid at once, while the two random types first draw one option by
// weight. The nested flag also ends the recursion after one level, so an outcome can't open
// another random draw.
void StrollEvents::pay_effect(const json& effect, std::int64_t percent, std::vector<RewardLine>& lines,
                              bool nested) {
    const std::string type = get_text(effect, "type");
    if (type == "add_currency") {
        pay(get_text(effect, "currency"), get_int(effect, "amount", 0), percent, lines);
        return;
    }
    if (nested) return; // an outcome's options pay only plain currency effects
    if (type != "random_currency" && type != "random_outcome") return;
    const json& options = get_list(effect, "options");
    std::vector<std::int64_t> weights;
    for (const json& o : options)
        weights.push_back(get_int(o, "weight", 1));
    const auto pick = weighted_pick(weights);
    // With no options, or weights that sum to 0 or less, the effect pays nothing and adds no line.
    if (!pick) return;
    const json& option = options[*pick];
    if (type == "random_currency") {
        pay(get_text(option, "currency"), get_int(option, "amount", 0), percent, lines);
    } else {
        for (const json& e : get_list(option, "effects"))
            pay_effect(e, percent, lines, true);
    }
}

// An item already owned gives neither a second copy nor a line. The line's amount of 0 marks a
// reward that has no quantity.
void StrollEvents::grant_collectible(const json& holder, std::vector<RewardLine>& lines) {
    const std::string id = get_text(holder, "collectible");
    if (id.empty() || _gm.collectibles().has_collectible(id)) return;
    if (_gm.collectibles().add_collectible(id))
        lines.push_back({"【收集品】" + _get_collectible_name(id), 0});
}

// Egg amounts are fixed and bypass the stroll multiplier. The daily mark set here is what
// _check_event_conditions tests to keep the same egg type from coming up again that day.
StrollEvents::Outcome StrollEvents::egg_payout(const json& event) {
    Outcome out;
    const std::string type = get_text(event, "easter_egg_type");
    _gm.strolls().increment_stroll_times();
    _gm.strolls().set_easter_egg_triggered_today(type);
    if (type == FRIDAY) {
        // Must be read before the permanent mark is set below, since the greeting and all three
        // amounts depend on it.
        const bool first = !_gm.strolls().is_easter_egg_triggered(FRIDAY);
        out.message = friday_greeting(first);
        const std::int64_t silver = first ? 8888 : 100, qi = first ? 888 : 10, fame = first ? 888 : 20;
        _gm.add_currency("silver", silver);
        _gm.add_currency("fight_qi", qi);
        _gm.add_currency("fame", fame);
        out.rewards = {{"银两", silver}, {"斗气", qi}, {"名望", fame}};
        if (first) _gm.strolls().set_easter_egg_triggered(FRIDAY);
    } else {
        out.message = "你遇到了一件奇妙的小事，心里暖洋洋的。";
    }
    return out;
}

StrollEvents::Outcome StrollEvents::choice_payout(const json& choice) {
    Outcome out;
    // The percent is read before the stroll is counted, so this payout uses the multiplier as it
    // stood before the current stroll. stage_payout keeps the same order.
    const std::int64_t percent = multiplier_percent();
    _gm.strolls().increment_stroll_times();
    for (const json& e : get_list(choice, "effects"))
        pay_effect(e, percent, out.rewards, false);
    grant_collectible(choice, out.rewards);
    out.message = out.rewards.empty() ? "你四处闲逛，什么也没发生..." : "你获得了一些奖励！";
    return out;
}

StrollEvents::Outcome StrollEvents::stage_payout(const json& stage) {
    Outcome out;
    const std::int64_t percent = multiplier_percent();
    _gm.strolls().increment_stroll_times();
    for (const json& r : get_list(stage, "rewards"))
        if (get_text(r, "type") == "add_currency")
            pay(get_text(r, "currency"), get_int(r, "amount", 0), percent, out.rewards);
    grant_collectible(stage, out.rewards);
    out.message = out.rewards.empty() ? "你完成了这段对话..." : "你获得了一些奖励！";
    return out;
}

// The order of the tests is the priority: egg, mini game, stage change, reward stage, ordinary
// choice. The mini game, next stage and silent end return without paying or counting a stroll, so
// a long dialogue counts once, at its payout.
StrollEvents::Outcome StrollEvents::_on_choice_pressed(const json& event, std::int64_t stage_id,
                                                       const json& choice) {
    _log.info(strf("选择: %s", get_text(choice, "text", "选择").c_str()));
    if (get_bool(event, "is_easter_egg")) return egg_payout(event);
    if (choice.is_object() && choice.contains("trigger_mini_game")) {
        Outcome out;
        out.kind = Outcome::Kind::MiniGame;
        out.mini_game = get_text(choice, "trigger_mini_game");
        const json& rewards = get_object(choice, "rewards");
        out.mini_game_rewards = rewards.is_object() ? rewards : json::object();
        return out;
    }
    if (choice.is_object() && choice.contains("next_stage")) {
        const std::int64_t next = get_int(choice, "next_stage", 0);
        // A positive value moves on and -1 closes without a message. Other values, such as 0, fall
        // through to the payouts below.
        if (next > 0) {
            Outcome out;
            out.kind = Outcome::Kind::NextStage;
            out.next_stage = next;
            return out;
        }
        if (next == -1) {
            Outcome out;
            out.kind = Outcome::Kind::EndSilently;
            return out;
        }
    }
    if (event.is_object() && event.contains("stages")) {
        const json& stages = get_list(event, "stages");
        const json* stage = find_stage(stages, stage_id);
        // Same fallback as in popup. The single take button of a reward stage has no next_stage,
        // so pressing it arrives here and pays the stage, not the choice.
        if (!stage && !stages.empty()) stage = &stages[0];
        if (stage && has_key(*stage, "rewards")) return stage_payout(*stage);
    }
    return choice_payout(choice);
}

} // namespace sy
