#pragma once

namespace Tarnwick {

// The items of one planned platform.
class ItemParams {
public:
    int CoinItemAmount() const { return coinItemAmount_; }
    int PencilItemAmount() const { return pencilItemAmount_; }
    // Chances (0...1) of a magnet and of a shield, copied from the level configuration.
    float MagnetItemFrequency() const { return magnetItemFrequency_; }
    float ShieldItemFrequency() const { return shieldItemFrequency_; }

    void SetCoinItemAmount(int amount) { coinItemAmount_ = amount; }
    void SetPencilItemAmount(int amount) { pencilItemAmount_ = amount; }
    void SetMagnetItemFrequency(float frequency) { magnetItemFrequency_ = frequency; }
    void SetShieldItemFrequency(float frequency) { shieldItemFrequency_ = frequency; }

private:
    int coinItemAmount_ = 0;
    int pencilItemAmount_ = 0;
    float magnetItemFrequency_ = 0.0f;
    float shieldItemFrequency_ = 0.0f;
};

}  // namespace Tarnwick
