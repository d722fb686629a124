// The window places and screen size of the dialog platform, for the back
// ends that hold places as an origin and a size and know no system metric
// but the primary screen's size.
#ifndef ZELVORA_UI_SCREEN_GEOMETRY_H_
#define ZELVORA_UI_SCREEN_GEOMETRY_H_

#include <cstdint>

#include "ui/dialog_platform.h"
#include "ui/win_constants.h"

namespace zelvora {

// The window rectangle of the place at (`left`, `top`) of that size.
constexpr WindowRect RectFromOrigin(std::int32_t left, std::int32_t top,
                                    std::int32_t width, std::int32_t height) {
  return {left, top, left + width, top + height};
}

// What GetSystemMetrics answers for `index` on a primary screen of that
// size: its width and height, and 0 for every other metric.
constexpr std::int32_t ScreenSizeMetric(int index, std::int32_t width,
                                        std::int32_t height) {
  switch (index) {
    case SM_CXSCREEN:
      return width;
    case SM_CYSCREEN:
      return height;
    default:
      return 0;
  }
}

}  // namespace zelvora

#endif  // ZELVORA_UI_SCREEN_GEOMETRY_H_
