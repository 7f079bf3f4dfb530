#pragma once
#include "engine/physics/Collider.h"
#include "tools/HandheldTool.h"
#include "tools/ShampoPainters.h"

namespace pet {

// A shampoo or soap: keeps its rotation while held, strokes about its own Z axis, and each
// time its stroke sound starts on the cat body it has the painter put one blob of foam there.
// Without `sliceSound` it makes no foam at all.
template <class Painter>
class FoamTool : public SoundingTool {
protected:
    bool StrokesAboutZ() const override { return true; }
    void OnStrokeSoundStarted(engine::Collider& catBody) override {
        if (Painter* painter = Painter::Instance.get().get()) painter->SpawnFoam(catBody.transform());
    }
};

class ShampoGreen : public FoamTool<ShampoPainterGreen> {};
class ShampoPink : public FoamTool<ShampoPainterPink> {};
class ShampoYellow : public FoamTool<ShampoPainterYellow> {};
class SoapPink : public FoamTool<ShampoPainterPink> {};
class SoapRed : public FoamTool<ShampoPainterRed> {};

}  // namespace pet
