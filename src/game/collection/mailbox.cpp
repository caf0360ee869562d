/*
 * Shows, claims and deletes the mails kept in the live player record. Reading falls back to empty
 * values for a bad index, while claim and remove go through mail_at and refuse unless a real mail
 * is there. A claim marks the mail, credits its bundle and then saves the slot, in that order.
 */
#include "game/collection/mailbox.h"

#include "game/collection/reward_bundle.h"
#include "game/core/game_manager.h"
#include "game/core/save_manager.h"
#include "platform/log.h"

namespace sy {

namespace {

// The mail's bundle as the log shows it.
std::string bundle_log_text(const json& mail) {
    if (!mail.contains("rewards")) return "{}";
    // Bytes that are not valid UTF-8 are replaced; by default dump would throw on them, and claim
    // would stop before marking the mail.
    return mail["rewards"].dump(-1, ' ', false, json::error_handler_t::replace);
}

} // namespace

std::size_t Mailbox::size() const { return get_list(_gm.get_player_data(), "mailbox").size(); }

const json& Mailbox::mail(std::size_t index) const {
    const json& list = get_list(_gm.get_player_data(), "mailbox");
    return index < list.size() ? list[index] : empty_object();
}

// Stricter than mail: an element that is not an object gives nullptr as well. The pointer leads
// into the live record, so it must not be used after the mailbox is changed.
const json* Mailbox::mail_at(std::size_t index) const {
    const PlayerRecord& rec = _gm.get_player_data();
    if (!rec.is_object() || !rec.contains("mailbox")) return nullptr;
    const json& list = rec["mailbox"];
    if (!list.is_array() || index >= list.size() || !list[index].is_object()) return nullptr;
    return &list[index];
}

MailView Mailbox::view(std::size_t index) const { return view_of(mail(index)); }

// Needs no mailbox, so a record from anywhere can be shown.
MailView Mailbox::view_of(const json& mail) {
    MailView v;
    v.title = get_text(mail, "title", "无标题");
    v.content = get_text(mail, "content");
    v.claimed = get_bool(mail, "is_claimed");
    const json& bundle = get_object(mail, "rewards");
    for (const std::string& key : reward_bundle_keys(bundle)) {
        v.reward_lines.push_back(strf("  %s：%lld", reward_key_name(key).c_str(), ll(get_int(bundle, key))));
    }
    // Must be read before the placeholder is added, or a mail without rewards would seem to have
    // one.
    v.has_rewards = !v.reward_lines.empty();
    if (!v.has_rewards) v.reward_lines.emplace_back("  无奖励");
    return v;
}

Mailbox::ClaimResult Mailbox::claim(std::size_t index) {
    ClaimResult result;
    const json* mail = mail_at(index);
    if (!mail || get_bool(*mail, "is_claimed")) return result;

    _log.info("[Mailbox] 领取邮件奖励: " + bundle_log_text(*mail));
    // A copy: paying may grow or replace what the mail lives in.
    const json bundle = get_object(*mail, "rewards");
    // From here on the mail pointer is no longer used; the payment works from the copied bundle.
    _gm.get_player_data().element("mailbox", index, [](json& m) {
        m["is_claimed"] = true;
        m["is_read"] = true;
    });
    result.claimed = true;

    for (const CreditedReward& paid : credit_reward_bundle(_gm, bundle)) {
        const std::string name = reward_key_name(paid.key);
        if (paid.key == "experience") {
            _log.info(strf("[Mailbox] 经验 +%lld", ll(paid.amount)));
        } else if (paid.key != "soul_copper") {
            _log.info(strf("[Mailbox] %s +%lld, 当前: %lld", name.c_str(), ll(paid.amount), ll(paid.total)));
        }
    }

    const std::int64_t slot = _gm.current_slot();
    // A failed save undoes nothing: the result then has claimed true and saved false, and the
    // rewards stay in the record in memory.
    result.saved = _saves.save_game(slot, _gm.get_player_data());
    if (result.saved) {
        _log.info("[Mailbox] 存档已保存");
    } else {
        _log.warning(strf("[Mailbox] 存档失败（槽位 %lld），奖励已到账，将随下次保存写入", ll(slot)));
    }
    return result;
}

// Later mails move down by one: after removing index 1 of three, the former index 2 is index 1, so
// an index held by the caller must be renewed.
bool Mailbox::remove(std::size_t index) {
    const json* mail = mail_at(index);
    if (!mail || !get_bool(*mail, "is_claimed")) return false;
    _gm.get_player_data().edit("mailbox", [index](json& list) { list.erase(index); });
    _log.info("[Mailbox] 删除邮件");
    return true;
}

} // namespace sy
