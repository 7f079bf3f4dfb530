/*
 * Walks the spots in order and fills the first childless one, so the blobs themselves record what
 * is taken.
 */
#include "tools/FoamPainter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace pet {

void FoamPainter::SpawnFoam(engine::Transform* catBody) {
    if (!catBody || !foamPrefab) return;
    // A body with six children offers six spots.
    const int spots = std::min(kFoamSpots, catBody->childCount());
    for (int i = 0; i < spots; ++i) {
        engine::Transform* spot = catBody->GetChild(i);
        if (spot->childCount() > 0) continue;
        engine::Instantiate(foamPrefab, spot->position(), engine::Quaternion::identity(), spot);
        return;
    }
}

}  // namespace pet
