/*
 * Converts between the program's 0x00BBGGRR colour integers and Qt colours, mapping kNoColor to
 * and from an invalid QColor.
 */
#include "ui/qt/ColorConvert.h"

#include <QPalette>

#include "model/LibItem.h"

namespace lumaplot {

QRgb RgbOf(int32_t color) {
  const auto bits = static_cast<uint32_t>(color);
  // Red comes from the low byte: 0x00FF8000 gives qRgb(0x00, 0x80, 0xFF), a light blue.
  return qRgb(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
              static_cast<int>((bits >> 16) & 0xFF));
}

QColor ToQColor(int32_t color) {
  if (color == kNoColor) return {};
  return QColor::fromRgb(RgbOf(color));
}

int32_t FromQColor(const QColor& color) {
  if (!color.isValid()) return kNoColor;
  // toRgb lets colours in other specs, such as HSV, be read as red, green and blue.
  const QColor rgb = color.toRgb();
  return static_cast<int32_t>(static_cast<uint32_t>(rgb.red()) |
                              static_cast<uint32_t>(rgb.green()) << 8 |
                              static_cast<uint32_t>(rgb.blue()) << 16);
}

QColor SwatchColor(int32_t color, const QPalette& palette) {
  return color == kNoColor ? palette.color(QPalette::Button) : ToQColor(color);
}

}  // namespace lumaplot
