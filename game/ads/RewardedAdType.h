#pragma once

namespace Tarnwick {

// A network that can show a rewarded video (note: not BannerAdType's order).
enum class RewardedAdType : int { UNITY, ADMOB };

}  // namespace Tarnwick
