#pragma once

#include <optional>

#include "game/level/ItemParams.h"

namespace Tarnwick {

// The plan of one straight platform of the path, made when the level starts and never changed
// afterwards. A new record holds false, 0 and no ItemParams.
class PlatformParams {
public:
    // The first platform of the path only: it carries nothing.
    bool IsEmptyPlatform() const { return isEmptyPlatform_; }
    // The platform ends a straight run: a corner is laid right before the platform after it.
    bool IsLastPlatformOfPath() const { return isLastPlatformOfPath_; }
    // The items of the platform; none on a record that was never given any.
    const std::optional<Tarnwick::ItemParams>& ItemParams() const { return itemParams_; }
    int BoosterAmount() const { return boosterAmount_; }
    int MinBoostUpAmount() const { return minBoostUpAmount_; }
    int MaxBoostUpAmount() const { return maxBoostUpAmount_; }
    int DetractorAmount() const { return detractorAmount_; }
    int MinDetractAmount() const { return minDetractAmount_; }
    int MaxDetractAmount() const { return maxDetractAmount_; }
    int ObstacleAmount() const { return obstacleAmount_; }

    void SetEmptyPlatform(bool empty) { isEmptyPlatform_ = empty; }
    void SetIsLastPlatformOfPath(bool last) { isLastPlatformOfPath_ = last; }
    void SetItemParams(const Tarnwick::ItemParams& itemParams) { itemParams_ = itemParams; }
    void SetBoosterAmount(int amount) { boosterAmount_ = amount; }
    void SetMinBoostUpAmount(int amount) { minBoostUpAmount_ = amount; }
    void SetMaxBoostUpAmount(int amount) { maxBoostUpAmount_ = amount; }
    void SetDetractorAmount(int amount) { detractorAmount_ = amount; }
    void SetMinDetractAmount(int amount) { minDetractAmount_ = amount; }
    void SetMaxDetractAmount(int amount) { maxDetractAmount_ = amount; }
    void SetObstacleAmount(int amount) { obstacleAmount_ = amount; }

private:
    bool isEmptyPlatform_ = false;
    bool isLastPlatformOfPath_ = false;
    std::optional<Tarnwick::ItemParams> itemParams_;
    int boosterAmount_ = 0;
    int minBoostUpAmount_ = 0;
    int maxBoostUpAmount_ = 0;
    int detractorAmount_ = 0;
    int minDetractAmount_ = 0;
    int maxDetractAmount_ = 0;
    int obstacleAmount_ = 0;
};

}  // namespace Tarnwick
