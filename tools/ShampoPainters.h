#pragma once
#include "tools/FoamPainter.h"

namespace pet {

// One painter per foam colour; only the template each is given differs.
class ShampoPainterGreen : public FoamPainterOf<ShampoPainterGreen> {};
class ShampoPainterPink : public FoamPainterOf<ShampoPainterPink> {};
class ShampoPainterRed : public FoamPainterOf<ShampoPainterRed> {};
class ShampoPainterYellow : public FoamPainterOf<ShampoPainterYellow> {};

}  // namespace pet
