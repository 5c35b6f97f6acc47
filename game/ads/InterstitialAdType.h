#pragma once

namespace Tarnwick {

// A network that can show an interstitial (note: not BannerAdType's order).
enum class InterstitialAdType : int { UNITY, ADMOB };

}  // namespace Tarnwick
