/*
 * Start arms a timer under the same name that Operations registers, and Destroy does nothing when
 * Bubble is unset.
 */
#include "tools/DestroySoapBubble.h"

#include "engine/core/SceneManager.h"

namespace pet {

void DestroySoapBubble::Operations(engine::OperationTable<DestroySoapBubble>& ops) {
    ops.Add("Destroy", &DestroySoapBubble::Destroy);
}

void DestroySoapBubble::Start() { Invoke("Destroy", kLifetime); }

void DestroySoapBubble::Destroy() {
    if (Bubble) engine::Destroy(Bubble.get());
}

}  // namespace pet
