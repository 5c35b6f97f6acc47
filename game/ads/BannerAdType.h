#pragma once

namespace Tarnwick {

// Which network shows the banner.
enum class BannerAdType : int { NONE, ADMOB, UNITY };

}  // namespace Tarnwick
