// Any text typed into one of the fields the player names things in (the first byte picks
// the field). A text the field accepts is stored as its rule says and holds no control
// character, direction mark or U+FFFD; a text it refuses leaves the hero's record and the
// files byte for byte as they were.
#include "fuzz_support.h"
#include "game/collection/gift_codes.h"
#include "game/core/sensitive_word_manager.h"
#include "game/gear/own_shop.h"
#include "game/progression/character_creation_rules.h"
#include "game/training/safe_house.h"

using namespace sy;
using namespace sy::fuzz;

namespace {

constexpr char32_t BROKEN = 0xFFFD;

// The text as code points; a byte that starts no valid UTF-8 sequence reads as U+FFFD.
std::u32string decode(std::string_view s) {
    std::u32string out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        char32_t c = 0, min = 0;
        if (b < 0x80) {
            n = 1, c = b;
        } else if ((b & 0xE0) == 0xC0) {
            n = 2, c = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            n = 3, c = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            n = 4, c = b & 0x07, min = 0x10000;
        }
        bool ok = n > 0 && i + n <= s.size();
        for (std::size_t k = 1; ok && k < n; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            ok = (t & 0xC0) == 0x80;
            c = (c << 6) | (t & 0x3F);
        }
        ok = ok && c >= min && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        out.push_back(ok ? c : BROKEN);
        i += ok ? n : 1;
    }
    return out;
}

// What no stored name may hold: C0 and C1 controls, the marks that set or override the
// direction of text, and U+FFFD.
bool unfit(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == BROKEN;
}

bool fit(std::string_view text) {
    for (char32_t c : decode(text))
        if (unfit(c)) return false;
    return true;
}

bool white(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// The first n characters of a text, as bytes of the text itself.
std::string first_chars(std::string_view s, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t k = 0; k < n && i < s.size(); ++k) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t len = b < 0x80             ? 1
                                : (b & 0xE0) == 0xC0 ? 2
                                : (b & 0xF0) == 0xE0 ? 3
                                : (b & 0xF8) == 0xF0 ? 4
                                                     : 1;
        i = std::min(s.size(), i + len);
    }
    return std::string(s.substr(0, i));
}

// name is typed with only characters that drop(c) holds taken off its two ends, and
// neither end of name is such a character.
template <class Drop> bool trimmed_from(std::string_view name, std::string_view typed, Drop drop) {
    const std::u32string n = decode(name), t = decode(typed);
    if (n.empty() || drop(n.front()) || drop(n.back())) return false;
    const std::size_t at = t.find(n);
    if (at == std::u32string::npos) return false;
    for (std::size_t i = 0; i < t.size(); ++i)
        if ((i < at || i >= at + n.size()) && !drop(t[i])) return false;
    return true;
}

struct Typing {
    json hero;
    std::map<std::string, std::string> files;
    GiftCodeConfig codes;
};

Typing& typing() {
    static Typing t = [] {
        World& w = world();
        Typing out;
        w.game->game_manager().new_game();
        w.game->player().set("save_slot", 1);
        w.game->player().set("nickname", "旧名");
        w.game->player().set("silver", 1000);
        out.hero = w.game->player().view();
        check(w.game->save_manager().save_game(1, w.game->player()), "the hero does not save");
        out.files = w.storage.files;
        out.codes = GiftCodeConfig::load(w.storage, w.log);
        return out;
    }();
    return t;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    World& w = world();
    Typing& t = typing();
    GameManager& gm = w.game->game_manager();
    SensitiveWordManager& words = w.game->sensitive_word_manager();
    const std::string typed = as_text(data + 1, size - 1);
    gm.get_player_data() = t.hero;
    w.storage.files = t.files;
    CaptureLog log;
    bool accepted = false;

    switch (data[0] % 5) {
    case 0: { // the nickname at creation: trimmed, at most 10 characters
        const NicknameCheck c = check_nickname(words, typed);
        if (!c.ok) break;
        accepted = true;
        complete_creation(gm, w.game->abyss_system(), w.game->save_manager(), log,
                          {c.nickname, "武士", "warrior", FREE_CAMP});
        const std::string stored = get_text(gm.get_player_data(), "nickname");
        check(stored == c.nickname, "the nickname is not stored as checked");
        check(trimmed_from(stored, typed, white), "the nickname is not the typed text trimmed");
        check(decode(stored).size() <= 10, "the nickname is longer than 10 characters");
        check(fit(stored), "the nickname holds a control character");
        break;
    }
    case 1: { // the shop's name: exactly as typed, as far as the field's 10 characters
        OwnShop shop(gm.get_player_data());
        const auto named = shop._on_confirm_name(
            typed, [&](const std::string& name) { return words.contains_sensitive_word(name); });
        if (named != OwnShop::Naming::Named) break;
        accepted = true;
        const std::string stored = get_text(gm.get_player_data(), "shop_name");
        check(stored == first_chars(typed, 10), "the shop's name is not the text as typed");
        check(fit(stored), "the shop's name holds a control character");
        check(get_bool(gm.get_player_data(), "has_opened_shop"), "a named shop is not opened");
        break;
    }
    case 2: { // the rename: the field's 8 characters without blanks or controls at the ends
        if (rename_hero(gm, words, log, typed) != RenameResult::Renamed) break;
        accepted = true;
        const std::string stored = get_text(gm.get_player_data(), "nickname");
        check(trimmed_from(stored, first_chars(typed, 8), [](char32_t c) { return white(c) || unfit(c); }),
              "the new name is not the typed text trimmed");
        check(decode(stored).size() <= 8, "the new name is longer than 8 characters");
        check(fit(stored), "the new name holds a control character");
        check(get_int(gm.get_player_data(), "silver") == get_int(t.hero, "silver") - 100,
              "a rename does not cost 100");
        break;
    }
    case 3: { // a gift code: the pack's code is kept as spent
        GiftCodes codes(gm, w.game->data_manager(), log, t.codes);
        if (codes.redeem(typed).outcome != GiftCodes::Outcome::Redeemed) break;
        accepted = true;
        const json& used = get_list(gm.get_player_data(), "used_redeem_codes");
        check(!used.empty() && used.back().is_string(), "a redeemed code is not kept");
        const std::string stored = used.back().get<std::string>();
        check(t.codes.REDEEM_CODE_REWARDS.contains(stored), "the kept code is no pack's code");
        check(fit(stored), "the kept code holds a control character");
        break;
    }
    case 4: { // the console's password: trimmed, compared exactly, never stored
        GiftCodes codes(gm, w.game->data_manager(), log, t.codes);
        if (codes.check_console_password(typed))
            check(trimmed_from(t.codes.CONSOLE_PASSWORD, typed, white), "the console takes another password");
        break;
    }
    }
    if (!accepted) {
        check(gm.get_player_data().view() == t.hero, "a refused text changes the hero");
        check(w.storage.files == t.files, "a refused text changes the files");
    }
    return 0;
}
