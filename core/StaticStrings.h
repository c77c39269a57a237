#pragma once
// The game's constants: tuning values, store prices and labels, user-visible texts, preference
// key strings and advert placement names. Nothing writes them. The account settings (mediation
// app keys, attribution tokens, policy and terms addresses) are not constants of the code: they
// are read once from assets/settings.json, so that an account change never needs a rebuild.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace teko {

struct AccountSettings {
  std::string mediationAppKeyAndroid;           // 8 hexadecimal digits
  std::string mediationAppKeyAndroidPublisher;  // 9 hexadecimal digits
  std::string attributionTokenLevelStart;       // 6 lower-case letters and digits
  std::string attributionTokenLevelPassed;
  std::string attributionTokenLevelFailed;
  std::string privacyPolicyUrl;  // http or https
  std::string termsOfUseUrl;

  // Reads the settings document. Any fault gives one log line naming `source`: an unreadable
  // document leaves every value empty, a field of the wrong type or form leaves that field empty.
  // Empty values are the safe fallback: the services skip an empty key and an empty address is
  // never opened.
  static AccountSettings parse(std::string_view text, std::string_view source);
  // A missing or unreadable file: one log line and empty values.
  static AccountSettings load(const std::filesystem::path& file);
};

struct StaticStrings {
  // Gameplay tunables.
  static constexpr float UI_Alpha = 0.65f;
  static constexpr int ProtectLoops = 16;
  static constexpr bool EnableOnScreenControls = true;
  static constexpr int TargetFrameRate = 60;
  static constexpr int TimeForLevel = 300;
  static constexpr int AdditionalTimeBonus = 50;
  static constexpr int PlayHurryUpSoundWhenTime = 50;
  static constexpr bool minBoundsEnabled = false;
  static constexpr float MagnetBonusTime = 10.0f;
  static constexpr float blackScreenFadeTime = 0.3f;
  static constexpr int LevelsPerWorld = 20;
  static constexpr int increaseBulletsCount = 2;
  static constexpr int rewardForVideoOnGameOver = 50;
  static constexpr int rewardForVideoOnLevelFinish = 100;
  static constexpr std::array<int, 3> rewardGameFinishRandom{50, 100, 150};
  static constexpr std::array<int, 3> rewardPrincess{100, 150, 200};
  static constexpr int priceForOneShot = 50;
  static constexpr int bulletsOnGameStart = 0;
  static constexpr int howMuchLevelsInSessionToRewardUp = 8;
  static constexpr int paidSpinPrice = 300;
  static constexpr bool EnableRateDialog = true;
  static constexpr int ShowRateDialogEvery = 6;
  static constexpr bool unlimitedCoins = false;
  static constexpr bool isPlayerImmortal = false;
  static constexpr bool UnlockAllLevels = false;
  static constexpr int LevelsCount = 120;

  // Store prices and labels.
  static constexpr int StorePriceCoinsRewardForWatchVideo = 100;
  static constexpr int StorePriceStrawberry = 200;
  static constexpr int StorePriceLollipop = 250;
  static constexpr int StorePriceShield = 300;
  static constexpr int StorePriceTime = 200;
  static constexpr int StorePriceShowHidden = 300;
  static constexpr std::string_view StorePriceCharacterTeko = "Use";
  static constexpr int StorePriceCharacterZerer = 1000;
  static constexpr int StorePriceCharacterDavi = 10000;
  static constexpr int StorePriceCharacterVaz = 25000;
  static constexpr std::string_view StoreCoinsText = "Coins";
  static constexpr std::string_view StorePriceWatchVideo = "Watch Video";
  static constexpr std::string_view StorePriceStrawberryText = "Potion";
  static constexpr std::string_view StorePriceLollipopText = "5 Bullets";
  static constexpr std::string_view StorePriceTimeText = "60 Seconds";
  static constexpr int StoreTimeIncrease = 60;
  static constexpr std::string_view StorePriceShieldText = "Shield";
  static constexpr std::string_view StorePriceShowHiddenText = "Show hidden blocks";
  static constexpr std::string_view purchaseCompleteText = "Purchase complete!";
  static constexpr std::string_view purchaseFailedText = "Not enough coins!";

  // Texts of the level and the dialogs.
  static constexpr std::string_view getReadyText = "Get Ready!";
  static constexpr std::string_view pauseText = "PAUSED";
  static constexpr std::string_view touchControlsOnText = "TOUCH PAD: ON";
  static constexpr std::string_view touchControlsOffText = "TOUCH PAD: OFF";
  static constexpr std::string_view timeoutText = "TIMEOUT";
  static constexpr std::string_view gameOverText = "YOU DIED !";
  static constexpr std::string_view levelCompleteText = "LEVEL COMPLETE";
  static constexpr std::string_view gameFinishedText = "LEVEL COMPLETE";
  static constexpr std::string_view scoreLevelCompleteText = "Score:";
  static constexpr std::string_view highscoreText = "HIGHSCORE:";
  static constexpr std::string_view newHighscoreText = "NEW HIGHSCORE!!!";
  static constexpr std::string_view coinsText = "Coins:";
  static constexpr std::string_view hurryUpText = "Hurry Up!!!";
  static constexpr std::string_view RateDialogText =
      "Thank you for playing!\nWould you like to rate\nour game?";
  static constexpr std::string_view RateDialogOkText = "5";
  static constexpr std::string_view RateDialogLaterText = "Later";
  static constexpr std::string_view RateDialogNeverText = "1 - 4";
  static constexpr bool showCookiesDialog = true;
  static constexpr std::string_view cookiesDialogTitle = "Cookies";
  static constexpr std::string_view cookiesDialogMessage =
      "We use device IDs to personalize content and ads to offer functionality and analyze "
      "social media movement. Such identifiers and other information from your device we provide "
      "to social, advertising and analytical partners.";
  static const std::string& cookiesPolicyUrl() { return settings().privacyPolicyUrl; }
  static constexpr std::string_view cookiesReadMoreButton = "Read more";
  static constexpr std::string_view cookiesOkButton = "OK";
  static const std::string& termsOfUseUrl() { return settings().termsOfUseUrl; }

  // Preference keys (types, defaults and composed keys in core/PrefsKeys.h).
  static constexpr std::string_view PrefsCoins = "COINS";
  static constexpr std::string_view PrefsPoints = "POINTS";
  static constexpr std::string_view PrefsStars = "STARS";
  static constexpr std::string_view PrefsUnlockedLevels = "UNLOCKED_LEVELS";
  static constexpr std::string_view PrefsPlayerState = "PLAYER_STATE";
  static constexpr std::string_view PrefsMaxUnlockedLvl = "MAX_UNLOCKED_LVL";
  static constexpr std::string_view PrefsPlayerSoundEnabled = "SOUND_ENABLED";
  static constexpr std::string_view PrefsRateDialog = "RATE_DIALOG_SHOW_COUNT";
  static constexpr std::string_view PrefsRateWasDone = "RATE_WAS_DONE";
  static constexpr std::string_view PrefsCookiesDialogDisplayed = "COOKIES_DISPLAYED";
  static constexpr std::string_view PrefsLastSelectedLevelButtonPosition = "LAST_SELECTED_LEVEL";
  static constexpr std::string_view PrefsBulletsCount = "BULLETS";
  static constexpr std::string_view PrefsPotionCount = "POTIONS";
  static constexpr std::string_view PrefsCharacterUsedIndex = "USED_CHARACTER_INDEX";
  static constexpr std::string_view PrefsCharacterOwned = "OWNED_CHARACTERS";
  static constexpr std::string_view PrefsTutorial = "TUTORIAL_SHOWED";
  // 1: the player chose the on-screen controls (pause window); without it they appear with the
  // first touch of the screen.
  static constexpr std::string_view PrefsTouchControls = "TOUCH_CONTROLS";
  static constexpr std::string_view PrefsResumeFromCheckpointTutorial =
      "TUTORIAL_RESUME_CHECKPOINT_SHOWED";
  static constexpr std::string_view PrefsTutorial3xMoreCoins = "TUTORIAL_3x_MORE_COINS";
  static constexpr std::string_view PrefsFreeGiftEnabled = "FREE_GIFT_ENABLED";
  static constexpr std::string_view PrefstotalPlayTime = "TOTAL_PLAY_TIME";

  // Advert placement names.
  static constexpr std::string_view PlacementIDRewardedGamePotion = "PlacementRewardedGamePotion";
  static constexpr std::string_view PlacementIDRewardedGameBullet = "PlacementRewardedGameBullet";
  static constexpr std::string_view PlacementIDRewardedGameDynamite =
      "PlacementRewardedGameDynamite";
  static constexpr std::string_view PlacementIDRewardedGameShield = "PlacementRewardedGameShield";
  static constexpr std::string_view PlacementIDRewardedLevelFinishReward =
      "RewardedGameFinishReward";
  static constexpr std::string_view PlacementIDRewardedLevelFinishRandomRewardx3 =
      "GameFinishRandomReward";
  static constexpr std::string_view PlacementIDRewardedGameOverWindow = "RewardedGameOver";
  static constexpr std::string_view PlacementIDRewardedRevive = "RewardedRevive";
  static constexpr std::string_view PlacementIDRewardedPrincess_x3 = "RandomRewardPrincess_x3";
  static constexpr std::string_view PlacementIDRewardedPrincess = "RandomRewardPrincess";
  static constexpr std::string_view PlacementIDRewardedCoinsStore = "video_free_coins_store";
  static constexpr std::string_view PlacementIDRewardedFortuneWheel = "fortune_wheel_reward";
  static constexpr std::string_view PlacementIDInterstitialLevelFinish = "PlacementLevelFinish";
  static constexpr std::string_view PlacementIDInterstitialLevelFinishGoToMenu =
      "PlacementLevelFinishGoToMenu";
  static constexpr std::string_view PlacementIDInterstitialLevelRestart = "PlacementRestartLevel";
  static constexpr std::string_view PlacementIDInterstitialBackToMenu = "InterstitialBackToMenu";
  static constexpr std::string_view PlacementIDInterstitialPauseGame = "Pause";
  static constexpr std::string_view PlacementIDInterstitialGameOver = "Inlevel_game_over";
  static constexpr std::string_view PlacementIDInterstitialStore = "PlacementInterstitialStore";
  static constexpr std::string_view PlacementIDInterstitialRewardCancel =
      "PlacementInterstitialRewardCancel";
  static constexpr std::string_view PlacementIDBannerBottom = "DefaultBanner";

  // Service identifiers, from the account settings.
  static const std::string& MediationAppKeyAndroid() { return settings().mediationAppKeyAndroid; }
  static const std::string& MediationAppKeyAndroidPublisher() {
    return settings().mediationAppKeyAndroidPublisher;
  }
  static const std::string& AttributionTokenLevelStart() {
    return settings().attributionTokenLevelStart;
  }
  static const std::string& AttributionTokenLevelPassed() {
    return settings().attributionTokenLevelPassed;
  }
  static const std::string& AttributionTokenLevelFailed() {
    return settings().attributionTokenLevelFailed;
  }

  // The account settings, read from "settings.json" in the asset folder on first use.
  static const AccountSettings& settings();
  static constexpr std::string_view kSettingsFile = "settings.json";
};

}  // namespace teko
