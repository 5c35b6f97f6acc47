/*
 * Builds the services object every scene includes: a registry on the root and one child object for
 * each service added here. ServicesTemplate copies the settings once and returns a template whose
 * builder does the work each time it is instantiated. The builder adds the registry, then creates
 * each service, fills it from the shared settings and stores its address in the registry, so other
 * code can reach the services through that one component. The helpers above the builder handle the
 * services that need more than a few fields set.
 */
#include "game/scenes/ServicesTemplate.h"

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/ads/AdSettings.h"
#include "game/scenes/CharacterTemplate.h"
#include "game/scenes/ServicesSettings.h"
#include "game/services/CharacterContainer.h"
#include "game/services/CoinManager.h"
#include "game/services/ComfortManager.h"
#include "game/services/DailyRewardManager.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/NotificationManager.h"
#include "game/services/ServicesManager.h"
#include "game/services/ShareManager.h"
#include "game/services/SoundManager.h"

namespace Tarnwick {

namespace {

// A new player's balance: enough for the cheapest paid skin.
constexpr int kInitialCoins = 100;

// T appears only in the return type, so each call has to name it. The reference returned is to the
// component on the new child, which lets the caller set its fields and register its address.
template <class T>
T& AddService(engine::GameObject& root, const char* name) {
    return engine::CreateGameObject(name, &root.transform()).AddComponent<T>();
}

SoundManager& AddSoundManager(engine::GameObject& root, const ServicesSettings& settings) {
    auto& sound = AddService<SoundManager>(root, "SoundManager");
    engine::Transform& holder = sound.gameObject().transform();
    sound.soundSource =
        &engine::CreateGameObject("SoundSource", &holder).AddComponent<engine::AudioSource>();
    sound.musicSource =
        &engine::CreateGameObject("MusicSource", &holder).AddComponent<engine::AudioSource>();
    const auto& clips = settings.effectClips;
    // The map's at() throws std::out_of_range for a missing name, so an effect clip left out of
    // the settings stops the build here, when the template is instantiated, instead of leaving a
    // null clip.
    sound.button = clips.at("button");
    sound.collectCoinItem = clips.at("collect_coin_item");
    sound.enableMagnetMode = clips.at("enable_magnet_mode");
    sound.enableShieldMode = clips.at("enable_shield_mode");
    sound.shieldBlock = clips.at("shield_block");
    sound.addPencilBody = clips.at("add_pencil_body");
    sound.removePencilBody = clips.at("remove_pencil_body");
    sound.reachedFinishLine = clips.at("reached_finish_line");
    sound.playerDied = clips.at("player_died");
    sound.levelCompleted = clips.at("level_completed");
    sound.levelFailed = clips.at("level_failed");
    sound.rewarded = clips.at("rewarded");
    sound.tick = clips.at("tick");
    sound.unlock = clips.at("unlock");
    return sound;
}

CharacterContainer& AddCharacterContainer(engine::GameObject& root,
                                          const ServicesSettings& settings) {
    auto& container = AddService<CharacterContainer>(root, "CharacterContainer");
    container.characterConfigurations = settings.characterConfigurations;
    // Templates are appended in roster order, the same order as the configurations copied above,
    // so a character's position matches in both lists. Keep the two in step when changing either.
    for (const CharacterConfiguration& character : settings.characterConfigurations) {
        container.characterInforControllers.push_back(CharacterTemplate(character));
    }
    return container;
}

LeaderboardManager& AddLeaderboardManager(engine::GameObject& root,
                                          const ServicesSettings& settings) {
    auto& leaderboard = AddService<LeaderboardManager>(root, "LeaderboardManager");
    leaderboard.maxUserAmount = 100;
    leaderboard.baseAddress = settings.leaderboardBaseAddress;
    leaderboard.leaderboardPrivateCode = settings.leaderboardPrivateCode;
    leaderboard.leaderboardPublicCode = settings.leaderboardPublicCode;
    return leaderboard;
}

}  // namespace

engine::Template ServicesTemplate(const ServicesSettings& settings) {
    // The builder outlives this call, so it captures a shared pointer to its own copy instead of
    // the caller's reference. Copies of the lambda share that one object, and changes the caller
    // makes to its settings afterwards have no effect.
    auto shared = std::make_shared<const ServicesSettings>(settings);
    return {"Services", [shared](engine::GameObject& root) {
                // Hides the outer parameter of the same name on purpose: that reference may no
                // longer be valid when the builder runs.
                const ServicesSettings& settings = *shared;
                // The registry first: it must wake before its services, to stop a later copy.
                auto& services = root.AddComponent<ServicesManager>();
                services.soundManager = &AddSoundManager(root, settings);

                auto& coins = AddService<CoinManager>(root, "CoinManager");
                coins.initialCoins = kInitialCoins;
                coins.minRewardedCoins = 100;
                coins.maxRewardedCoins = 150;
                services.coinManager = &coins;

                auto& share = AddService<ShareManager>(root, "ShareManager");
                share.appUrl = settings.appUrl;
                services.shareManager = &share;

                services.characterContainer = &AddCharacterContainer(root, settings);

                auto& daily = AddService<DailyRewardManager>(root, "DailyRewardManager");
                daily.dailyRewardConfigurations = settings.dailyRewardConfigurations;
                services.dailyRewardManager = &daily;

                services.leaderboardManager = &AddLeaderboardManager(root, settings);
                services.notificationManager =
                    &AddService<NotificationManager>(root, "NotificationManager");
                // The ad settings add the ad manager to the root themselves and return it, so this
                // service doesn't go through AddService here.
                services.adManager = &settings.ads.AddTo(root);
                services.comfortManager = &AddService<ComfortManager>(root, "ComfortManager");
            }};
}

}  // namespace Tarnwick
