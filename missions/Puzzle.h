#pragma once
#include "engine/core/Prefab.h"
#include "missions/SnapPiece.h"

namespace pet {

// A piece that stays on its slot once accepted, grown by `SnappedScale`; with an effect
// template it shows the effect at the slot for 2 s and resumes the frozen "Puzzle" cutscene.
class SnapToSlot : public SnapPiece {
public:
    engine::Prefab snapEffectPrefab;  // optional; without it the cutscene is not resumed
    engine::Vector3 effectOffset{0, 0, 0};

protected:
    void Accept() override;
    virtual float SnappedScale() const = 0;
};

// A piece of the errand's puzzle.
class Puzzle : public SnapToSlot {
protected:
    float SnappedScale() const override { return 1.2f; }
};

// A piece of the post office's shape board.
class Shape : public SnapToSlot {
protected:
    float SnappedScale() const override { return 2.7f; }
};

}  // namespace pet
