/*
 * Translates between a FontSpec with kFont style bits and a QFont, covering bold, italic,
 * underline and strike-out; size is left to the caller.
 */
#include "ui/qt/FontConvert.h"

#include <QStringList>

namespace lumaplot {

QFont FaceOf(const FontSpec& font, int32_t style) {
  QFont face;
  // An empty name keeps QFont's default family.
  if (!font.Name.empty()) face.setFamilies({QString::fromStdString(font.Name)});
  face.setBold((style & kFontBold) != 0);
  face.setItalic((style & kFontItalic) != 0);
  face.setUnderline((style & kFontUnderline) != 0);
  face.setStrikeOut((style & kFontStrikeOut) != 0);
  return face;
}

int32_t StyleOf(const QFont& font) {
  return (font.bold() ? kFontBold : 0) | (font.italic() ? kFontItalic : 0) |
         (font.underline() ? kFontUnderline : 0) | (font.strikeOut() ? kFontStrikeOut : 0);
}

}  // namespace lumaplot
