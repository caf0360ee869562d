// Any text as the gift-code file: the file rule of content loaders, and every pack it
// gives can be redeemed.
#include "fuzz_support.h"
#include "game/collection/gift_codes.h"

using namespace sy;
using namespace sy::fuzz;

namespace {
// check_content_rule loads this text again as a file, so each key here has to be the one
// GiftCodeConfig::load reads for that field.
std::string table_of(const GiftCodeConfig& c) {
    return dump_json(json{{"packs", c.REDEEM_CODE_REWARDS},
                          {"console_code", c.CONSOLE_CODE},
                          {"console_password", c.CONSOLE_PASSWORD}});
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = world();
    // Made once, on the first input and before any gift file is replaced; it is a copy, so later
    // redeeming cannot change it.
    static const json baseline = [&] {
        w.game->game_manager().new_game();
        return json(w.game->player().view());
    }();
    const std::string text = as_text(data, size);
    auto put = [&](const std::string* file) { w.put_content(GiftCodeConfig::FILE, file); };
    check_content_rule(text, [&](const std::string* file, CaptureLog& log) {
        put(file);
        return table_of(GiftCodeConfig::load(w.storage, log));
    });

    // For an accepted text, the rule check ends with the written-back table in storage, so the
    // input itself has to be put in again.
    put(&text);
    CaptureLog log;
    const GiftCodeConfig config = GiftCodeConfig::load(w.storage, log);
    // Without this reset, codes spent by an earlier input would still count as used.
    w.game->player() = baseline;
    GiftCodes codes(w.game->game_manager(), w.game->data_manager(), log, config);
    std::size_t tried = 0;
    for (const auto& [code, pack] : config.REDEEM_CODE_REWARDS.items()) {
        if (++tried > 8) break;
        (void)codes.redeem(code);
        // The first result is ignored because a pack may be refused; whichever way it went, the
        // second try must not pay out.
        check(codes.redeem(code).outcome != GiftCodes::Outcome::Redeemed, "a code redeems twice in a slot");
    }
    (void)codes.redeem(config.CONSOLE_CODE);
    (void)codes.check_console_password(config.CONSOLE_PASSWORD);
    return 0;
}
