#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Tarnwick {

class AdManager;
class CharacterContainer;
class CoinManager;
class ComfortManager;
class DailyRewardManager;
class LeaderboardManager;
class NotificationManager;
class ShareManager;
class SoundManager;

// The one long-lived registry through which every scene reaches the game's services:
//
//     ServicesManager::Instance()->CoinManager()->AddCollectedCoins(1);
//
// Every scene carries a copy (ServicesTemplate), so any scene can be started by itself. The
// first registry to wake becomes the Instance and survives scene loads with its services; a
// later copy destroys its own object at once while waking, so its services never start.
class ServicesManager : public engine::Component {
public:
    // The service components, set by the template on the registry's object tree; the registry
    // never creates, replaces or checks them.
    Tarnwick::SoundManager* soundManager = nullptr;
    Tarnwick::CoinManager* coinManager = nullptr;
    Tarnwick::ShareManager* shareManager = nullptr;
    Tarnwick::CharacterContainer* characterContainer = nullptr;
    Tarnwick::DailyRewardManager* dailyRewardManager = nullptr;
    Tarnwick::LeaderboardManager* leaderboardManager = nullptr;
    Tarnwick::NotificationManager* notificationManager = nullptr;
    Tarnwick::AdManager* adManager = nullptr;
    // The comfort switches (reduced motion, vibration) and the haptics behind them.
    Tarnwick::ComfortManager* comfortManager = nullptr;

    // The registry in force; null before the first one wakes (and after the engine is gone).
    static ServicesManager* Instance() { return instance_.Get(); }

    Tarnwick::SoundManager* SoundManager() const { return soundManager; }
    Tarnwick::CoinManager* CoinManager() const { return coinManager; }
    Tarnwick::ShareManager* ShareManager() const { return shareManager; }
    Tarnwick::CharacterContainer* CharacterContainer() const { return characterContainer; }
    Tarnwick::DailyRewardManager* DailyRewardManager() const { return dailyRewardManager; }
    Tarnwick::LeaderboardManager* LeaderboardManager() const { return leaderboardManager; }
    Tarnwick::NotificationManager* NotificationManager() const { return notificationManager; }
    Tarnwick::AdManager* AdManager() const { return adManager; }
    Tarnwick::ComfortManager* ComfortManager() const { return comfortManager; }

protected:
    void Awake() override;

private:
    static inline engine::Ref<ServicesManager> instance_;
};

}  // namespace Tarnwick
