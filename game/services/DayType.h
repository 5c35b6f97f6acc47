#pragma once

namespace Tarnwick {

// The labels of the days of the daily reward cycle; the screen shows DAY_n as "DAY n".
enum class DayType : int { DAY_1, DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7, DAY_8, DAY_9 };

}  // namespace Tarnwick
