// Keys and pad buttons by name: the names the settings file writes (a key by
// its place, named as on a US keyboard: "A", "Shift", "Esc", "F1", ";"; a pad
// button by its place on the pad: "a", "start", "left-shoulder",
// "dpad-up", "left-trigger"), and the names the Controls panel shows for
// pad buttons ("pad A", "pad Start", "LB", "RT", "d-pad up").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/contract/gfxrt.h"

namespace controls {

// A pad's inputs that can be bound: its buttons (RT_PAD_BUTTON_...) and its
// two triggers, which count as buttons pressed past half their travel.
inline constexpr int padLeftTrigger = RT_PAD_BUTTON_COUNT;
inline constexpr int padRightTrigger = RT_PAD_BUTTON_COUNT + 1;
inline constexpr int padInputCount = RT_PAD_BUTTON_COUNT + 2;

// The settings file's name of a key code; empty for a code of no key.
[[nodiscard]] std::string_view keyName(int code);
// The code of a key name (any case); none for a name of no key.
[[nodiscard]] std::optional<int> keyCode(std::string_view name);

// The settings file's name of a pad input; empty for none.
[[nodiscard]] std::string_view padName(int input);
// The pad input of a name (any case); none for a name of no input.
[[nodiscard]] std::optional<int> padInput(std::string_view name);
// The Controls panel's name of a pad input.
[[nodiscard]] std::string_view padLabel(int input);

// A key's name as a US keyboard prints it: the panel's and the hints' names
// when the display module gives none.
[[nodiscard]] std::string usKeyLabel(int code);

}  // namespace controls
