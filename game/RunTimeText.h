#pragma once

#include <string>

namespace game {

// A run's time as the screens show it: its updates in seconds, to two
// decimals ("14.45 s").
[[nodiscard]] std::string runTimeText(int updates);

}  // namespace game
