#pragma once
// The program's fonts (FontSpec and its kFont... style bits) and Qt's QFont. Pure
// functions; GUI thread only, as QFont is.
#include <QFont>

#include "util/FontSpec.h"

namespace lumaplot {

// A QFont of `font`'s face (the default face for an empty name) with the kFont...
// `style` bits, without a size: the caller chooses points or pixels.
QFont FaceOf(const FontSpec& font, int32_t style);

// The kFont... style bits of `font`.
int32_t StyleOf(const QFont& font);

}  // namespace lumaplot
