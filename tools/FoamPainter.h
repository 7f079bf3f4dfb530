#pragma once
#include "engine/core/Component.h"
#include "engine/core/LaunchStatic.h"
#include "engine/core/Prefab.h"

namespace pet {

// Puts foam blobs on a cat body's foam spots: its first ten children, in child order. A spot
// with no children is free; a blob becomes its only child.
class FoamPainter : public engine::Component {
public:
    static constexpr int kFoamSpots = 10;

    engine::Prefab foamPrefab;  // the blob

    // One blob on the first free spot of `catBody`, upright in the world; none when the visited
    // spots are all taken.
    void SpawnFoam(engine::Transform* catBody);
};

// A painter of one colour, registered as its class's single instance before its first frame
// (of two, the one that starts last is the one called).
template <class Self>
class FoamPainterOf : public FoamPainter {
public:
    static inline engine::LaunchStatic<engine::Ref<Self>> Instance{};

    void Start() override { Instance = engine::Ref<Self>(static_cast<Self*>(this)); }
};

}  // namespace pet
