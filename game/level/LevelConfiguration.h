#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "game/level/ObstacleConfiguration.h"

namespace Tarnwick {

// One entry of the level table: everything that varies from one range of level numbers to the
// next. It serves the levels L with MinLevel() <= L < MaxLevel(). Every integer min / max pair
// is drawn with the integer RandomRange(min, max), max excluded, so (1, 1) and (1, 2) both
// always give 1.
//
// The entries come from content/levels.json through LevelTable, which is the only writer; a
// new entry holds the defaults below and serves no level at all (its range 1...1 is empty).
class LevelConfiguration {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    int MinLevel() const { return minLevel; }
    int MaxLevel() const { return maxLevel; }
    bool Serves(int level) const { return minLevel <= level && level < maxLevel; }

    // Written to the background material's "_TopColor" and "_BottomColor".
    const engine::Vec4& BackgroundTopColor() const { return backgroundTopColor; }
    const engine::Vec4& BackgroundBottomColor() const { return backgroundBottomColor; }
    // The colour of the lines both pencils draw.
    const engine::Vec4& PencilDrawColor() const { return pencilDrawColor; }
    const Clip& BackgroundMusicClip() const { return backgroundMusicClip; }

    int MinPlayerMovementSpeed() const { return minPlayerMovementSpeed; }
    int MaxPlayerMovementSpeed() const { return maxPlayerMovementSpeed; }
    int MinPlayerSteeringSpeed() const { return minPlayerSteeringSpeed; }
    int MaxPlayerSteeringSpeed() const { return maxPlayerSteeringSpeed; }
    // The rival's body length, handed to it at the finish.
    int MinEnemyLength() const { return minEnemyLength; }
    int MaxEnemyLength() const { return maxEnemyLength; }
    int MinCoinItemAmount() const { return minCoinItemAmount; }
    int MaxCoinItemAmount() const { return maxCoinItemAmount; }
    int MinPencilItemAmount() const { return minPencilItemAmount; }
    int MaxPencilItemAmount() const { return maxPencilItemAmount; }
    // Chances (0...1) that a platform carries a magnet or a shield.
    float MagnetItemFrequency() const { return magnetItemFrequency; }
    float ShieldItemFrequency() const { return shieldItemFrequency; }
    // Platforms of the whole path, and per straight run between two corners.
    int MinTotalPlatformAmount() const { return minTotalPlatformAmount; }
    int MaxTotalPlatformAmount() const { return maxTotalPlatformAmount; }
    int MinPlatformAmountPerPath() const { return minPlatformAmountPerPath; }
    int MaxPlatformAmountPerPath() const { return maxPlatformAmountPerPath; }
    // Gates per platform, and the segments one gate adds or removes.
    int MinBoosterAmount() const { return minBoosterAmount; }
    int MaxBoosterAmount() const { return maxBoosterAmount; }
    int MinBoostUpAmount() const { return minBoostUpAmount; }
    int MaxBoostUpAmount() const { return maxBoostUpAmount; }
    int MinDetractorAmount() const { return minDetractorAmount; }
    int MaxDetractorAmount() const { return maxDetractorAmount; }
    int MinDetractAmount() const { return minDetractAmount; }
    int MaxDetractAmount() const { return maxDetractAmount; }
    int MinObstacleAmount() const { return minObstacleAmount; }
    int MaxObstacleAmount() const { return maxObstacleAmount; }
    // The obstacle kinds of this range with their relative weights.
    const std::vector<ObstacleConfiguration>& ListObstacleConfiguration() const {
        return listObstacleConfiguration;
    }

private:
    friend class LevelTable;

    int minLevel = 1;
    int maxLevel = 1;
    engine::Vec4 backgroundTopColor{1, 1, 1, 1};
    engine::Vec4 backgroundBottomColor{1, 1, 1, 1};
    engine::Vec4 pencilDrawColor{0, 1, 0, 1};
    Clip backgroundMusicClip;
    int minPlayerMovementSpeed = 15, maxPlayerMovementSpeed = 35;
    int minPlayerSteeringSpeed = 15, maxPlayerSteeringSpeed = 20;
    int minEnemyLength = 5, maxEnemyLength = 15;
    int minCoinItemAmount = 1, maxCoinItemAmount = 5;
    int minPencilItemAmount = 1, maxPencilItemAmount = 1;
    float magnetItemFrequency = 0.1f;
    float shieldItemFrequency = 0.1f;
    int minTotalPlatformAmount = 30, maxTotalPlatformAmount = 60;
    int minPlatformAmountPerPath = 5, maxPlatformAmountPerPath = 8;
    int minBoosterAmount = 1, maxBoosterAmount = 1;
    int minBoostUpAmount = 1, maxBoostUpAmount = 2;
    int minDetractorAmount = 1, maxDetractorAmount = 1;
    int minDetractAmount = 1, maxDetractAmount = 2;
    int minObstacleAmount = 1, maxObstacleAmount = 1;
    std::vector<ObstacleConfiguration> listObstacleConfiguration;
};

}  // namespace Tarnwick
