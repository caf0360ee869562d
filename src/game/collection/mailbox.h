#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/json.h"

namespace sy {

class GameManager;
class Log;
class SaveManager;

// A mail as the mailbox shows it, read with the defaults of a missing field.
struct MailView {
    std::string title;   // "无标题" when missing
    std::string content; // may hold line breaks
    bool claimed = false;
    // "  银两：500" per bundle key in listing order, or the one line "  无奖励".
    std::vector<std::string> reward_lines;
    bool has_rewards = false; // false: the "  无奖励" line
};

// The mails of the player record's "mailbox", oldest first, and what a player does with
// them: claim one (credit its bundle, mark it, save the slot) or delete a claimed one.
// Mails are named by their index in the list and looked up anew on every call, since a
// load replaces the record and senders append to the list.
class Mailbox {
public:
    Mailbox(GameManager& gm, SaveManager& saves, Log& log) : _gm(gm), _saves(saves), _log(log) {}

    std::size_t size() const;
    // The stored record, or an empty object past the end.
    const json& mail(std::size_t index) const;
    MailView view(std::size_t index) const;
    static MailView view_of(const json& mail);

    struct ClaimResult {
        bool claimed = false; // false: no such mail, or claimed before
        bool saved = false;   // the slot file was written after the claim
    };
    // The mail is marked claimed before anything is paid, so no save made on the way (a
    // level-up's title check saves) can hold the rewards beside an unclaimed mail.
    ClaimResult claim(std::size_t index);
    // Removes a claimed mail; an unclaimed one stays. Saved by the next save.
    bool remove(std::size_t index);

private:
    const json* mail_at(std::size_t index) const;

    GameManager& _gm;
    SaveManager& _saves;
    Log& _log;
};

} // namespace sy
