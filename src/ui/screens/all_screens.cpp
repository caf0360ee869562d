/*
 * Ties screen names to screen classes by handing each pair to the host. The class is a template
 * argument and the name a run-time string, so this is the place where the two meet. Some names
 * come from a NAME constant of the class, the others are spelled out here and have to match the
 * text that callers use.
 */
#include "ui/screens/all_screens.h"

#include "ui/kit/screen_host.h"
#include "ui/screens/accessory_screen.h"
#include "ui/screens/announcement.h"
#include "ui/screens/battle/battle_screen.h"
#include "ui/screens/blacksmith.h"
#include "ui/screens/body_technique.h"
#include "ui/screens/challenges/abyss.h"
#include "ui/screens/challenges/bounty.h"
#include "ui/screens/challenges/luoxia_cave.h"
#include "ui/screens/character_creation.h"
#include "ui/screens/contact_developer.h"
#include "ui/screens/delete_save.h"
#include "ui/screens/equipment.h"
#include "ui/screens/exploration/exploration.h"
#include "ui/screens/farming/farming.h"
#include "ui/screens/farming/farming_entry.h"
#include "ui/screens/farming/farming_shop.h"
#include "ui/screens/health_advice.h"
#include "ui/screens/hero_archive.h"
#include "ui/screens/idle_rewards.h"
#include "ui/screens/illustrated_guide.h"
#include "ui/screens/intro_video.h"
#include "ui/screens/inventory.h"
#include "ui/screens/mailbox.h"
#include "ui/screens/main_game.h"
#include "ui/screens/mini_games.h"
#include "ui/screens/music_pages.h"
#include "ui/screens/my_shop.h"
#include "ui/screens/pawnshop.h"
#include "ui/screens/profession_potential.h"
#include "ui/screens/redeem_code.h"
#include "ui/screens/relics/gacha_shop.h"
#include "ui/screens/safe_house.h"
#include "ui/screens/save_select.h"
#include "ui/screens/settings.h"
#include "ui/screens/still_water_mind.h"
#include "ui/screens/story_page.h"
#include "ui/screens/stroll.h"
#include "ui/screens/supernatural_merchant.h"
#include "ui/screens/switch_pages.h"
#include "ui/screens/terms_agreement.h"
#include "ui/screens/tutorial.h"
#include "ui/screens/world_map_screen.h"

namespace sy::ui {

// Each class is named as a template argument, which is why its header is included above. A
// misspelt class stops the build, but a misspelt name compiles and only shows when something asks
// for that screen.
void register_all_screens(ScreenHost& host) {
    // A name written out here has no constant behind it in this call, so changing it means
    // searching for the same text wherever the screen is opened.
    host.register_screen<HealthAdviceScreen>("health_advice");
    host.register_screen<IntroVideoScreen>("intro_video");
    host.register_screen<SaveSelectScreen>("save_select");
    // With a NAME constant the registration follows the class: change the constant and this line
    // needs no edit.
    host.register_screen<CharacterCreationScreen>(CharacterCreationScreen::NAME);
    host.register_screen<DeleteSaveScreen>("delete_save");
    host.register_screen<TermsAgreementScreen>("terms_agreement");
    host.register_screen<SettingsScreen>("settings");
    // The accessory and announcement pages both go back to "main_game" by that text, so a new name
    // for the hub has to reach those callers too.
    host.register_screen<MainGameScreen>(MainGameScreen::NAME);
    host.register_screen<HeroArchiveScreen>("hero_archive");
    host.register_screen<ProfessionPotentialScreen>("profession_potential");
    host.register_screen<BodyTechniqueScreen>("body_technique");
    host.register_screen<StoryPageScreen>("story_page");
    host.register_screen<RedeemCodeScreen>(RedeemCodeScreen::NAME);
    host.register_screen<WorldMapScreen>(WorldMapScreen::NAME);
    host.register_screen<ExplorationScreen>(ExplorationScreen::NAME);
    host.register_screen<LuoxiaCaveScreen>(LuoxiaCaveScreen::NAME);
    host.register_screen<AbyssScreen>(AbyssScreen::NAME);
    host.register_screen<BountyScreen>(BountyScreen::NAME);
    host.register_screen<BattleScreen>(BattleScreen::NAME);
    host.register_screen<MyShopScreen>(MyShopScreen::NAME);
    host.register_screen<FarmingEntryScreen>(FarmingEntryScreen::NAME);
    host.register_screen<FarmingScreen>(FarmingScreen::NAME);
    host.register_screen<FarmingShopScreen>(FarmingShopScreen::NAME);
    host.register_screen<SupernaturalMerchantScreen>(SupernaturalMerchantScreen::NAME);
    host.register_screen<MailboxScreen>(MailboxScreen::NAME);
    host.register_screen<IdleRewardsScreen>(IdleRewardsScreen::NAME);
    host.register_screen<SafeHouseScreen>(SafeHouseScreen::NAME);
    host.register_screen<StillWaterMindScreen>(StillWaterMindScreen::NAME);
    host.register_screen<MiniGamesScreen>(MiniGamesScreen::NAME);
    host.register_screen<EquipmentScreen>(EquipmentScreen::NAME);
    host.register_screen<GachaShopScreen>(GachaShopScreen::NAME);
    host.register_screen<InventoryScreen>(InventoryScreen::NAME);
    host.register_screen<StrollScreen>(StrollScreen::NAME);
    host.register_screen<IllustratedGuideScreen>(IllustratedGuideScreen::NAME);
    host.register_screen<BlacksmithScreen>(BlacksmithScreen::NAME);
    host.register_screen<PawnshopScreen>(PawnshopScreen::NAME);
    // Registers under "accessory", the value of NAME in the class.
    host.register_screen<AccessoryScreen>(AccessoryScreen::NAME);
    // The tutorial's index and detail are two classes under two names, so each can be asked for by
    // itself.
    host.register_screen<TutorialIndexScreen>("tutorial");
    host.register_screen<TutorialDetailScreen>("tutorial_detail");
    // One name covers both the list of notices and a single notice, because AnnouncementScreen
    // switches between them by rebuilding itself and not by changing screens.
    host.register_screen<AnnouncementScreen>("announcement");
    host.register_screen<ContactDeveloperScreen>("contact_developer");
    host.register_screen<DevelopmentInfoScreen>("development_info");
    // These settings pages are separate screens with names of their own, so "settings" alone does
    // not reach them.
    host.register_screen<BackgroundSettingsScreen>("background_settings");
    host.register_screen<WeatherAudioSettingsScreen>("weather_audio_settings");
    host.register_screen<ClickSoundSettingsScreen>("click_sound_settings");
    host.register_screen<ParrySettingScreen>("parry_setting");
    host.register_screen<BgmSettingsScreen>("bgm_settings");
    host.register_screen<FloorBgmSettingsScreen>("floor_bgm_settings");
    host.register_screen<MusicAppreciationScreen>("music_appreciation");
}

} // namespace sy::ui
