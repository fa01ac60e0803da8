// Constants that the engine holds in single precision are used as their
// nearest float value widened to double: sp(1.2f) == 1.2000000476837158.
#pragma once

namespace torva {

constexpr double sp(float v) { return static_cast<double>(v); }

}  // namespace torva
