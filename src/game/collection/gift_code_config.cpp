/*
 * Supplies the gift packs, the console code and the console password, starting from built-in
 * values that a content file may replace key by key. A missing or unreadable file, or a key of the
 * wrong kind, leaves the built-in value standing. GiftCodes holds the loaded object by reference,
 * so it has to outlive every GiftCodes made from it.
 */
#include "game/collection/gift_code_config.h"

#include "platform/log.h"
#include "platform/storage.h"

namespace sy {

// In these nested braces a list made up of pairs with a text first becomes a JSON object, while
// {"铁盾"} becomes an array of one name, the form redeem walks for gear.
json GiftCodeConfig::default_packs() {
    return {
        {"KRVTPLM",
         {{"name", "Varnhold专属礼包"},
          {"description", "获得丰厚奖励"},
          {"rewards",
           {{"silver", 1000},
            {"fight_qi", 100},
            {"fame", 120},
            {"soul_copper", 200},
            {"shields", {"铁盾"}}}}}},
        {"HXQ3915",
         {{"name", "侠友专属礼包"},
          {"description", "获得丰厚奖励"},
          {"rewards", {{"silver", 10000}, {"fight_qi", 1000}, {"fame", 1200}, {"soul_copper", 5000}}}}},
        {"48590727",
         {{"name", "1.0.1更新礼包"},
          {"description", "获得丰厚奖励"},
          {"rewards", {{"silver", 2000}, {"fight_qi", 100}, {"fame", 100}}},
          {"special_message",
           "欢迎加入霜雨江湖玩家交流群，与各位侠友切磋心得！\n群号：暂无，开放后会在公告中告知"}}},
    };
}

GiftCodeConfig GiftCodeConfig::load(Storage& storage, Log& log) {
    GiftCodeConfig config;
    const auto text = storage.read_content(FILE);
    // A missing file is an ordinary case and gives the defaults without a log line; one that can't
    // be parsed is reported.
    if (!text) return config;
    const auto parsed = parse_json(*text);
    if (!parsed || !parsed->is_object()) {
        log.warning(strf("兑换码配置无法解析，使用默认配置: %s", FILE));
        return config;
    }
    const json& file = *parsed;
    if (file.contains("packs")) {
        if (file["packs"].is_object()) {
            // The file's packs replace the whole default table and are not merged with it: a file
            // with one pack leaves just that one redeemable.
            config.REDEEM_CODE_REWARDS = file["packs"];
        } else {
            log.warning(strf("兑换码配置 %s 的 packs 不是对象，使用默认礼包", FILE));
        }
    }
    if (file.contains("console_code")) {
        if (file["console_code"].is_string())
            config.CONSOLE_CODE = file["console_code"].get<std::string>();
        else
            log.warning(strf("兑换码配置 %s 的 console_code 不是文本，使用默认值", FILE));
    }
    if (file.contains("console_password")) {
        if (file["console_password"].is_string())
            config.CONSOLE_PASSWORD = file["console_password"].get<std::string>();
        else
            log.warning(strf("兑换码配置 %s 的 console_password 不是文本，使用默认值", FILE));
    }
    // This runs over the table in force, from the file or built in. It only reports: a pack that
    // is not an object stays, and redeeming it spends the code and pays nothing.
    for (const auto& [code, pack] : config.REDEEM_CODE_REWARDS.items()) {
        bool has_lower = false;
        for (char c : code)
            has_lower = has_lower || (c >= 'a' && c <= 'z');
        if (has_lower) log.warning(strf("兑换码含小写字母，永远无法兑换: %s", code.c_str()));
        if (!pack.is_object()) log.warning(strf("兑换码礼包不是对象，兑换时不发放奖励: %s", code.c_str()));
    }
    return config;
}

} // namespace sy
