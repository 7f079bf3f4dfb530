#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/LaunchStatic.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
class Material;
class Renderer;
}  // namespace engine

namespace pet {

// Makes its object selectable with a finger (touches only; the mouse does nothing). A touch
// beginning on it selects it (it pops up to `popUpScale` and shows `highlightMaterial`) and
// deselects every other such object; while that finger stays down the object slides over the
// surfaces of `dragPlaneMask` under the finger, keeping its height. Once moved, an object that
// is not selected stays where it was last dropped.
class SlctItemPopUpDrag : public engine::Component {
public:
    // Every live instance: each joins at its Awake and leaves when destroyed.
    static inline engine::LaunchStatic<std::vector<SlctItemPopUpDrag*>> allItems{};

    float popUpScale = 1.2f;  // scale factor while selected
    float popSpeed = 5;       // scale step fraction = frame time × popSpeed
    std::shared_ptr<engine::Material> highlightMaterial;  // none: the material never changes
    engine::LayerMask dragPlaneMask = engine::LayerMask::None();  // no layers: never moves

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Selects this object if the touch at `screenPosition` is on it, else deselects it.
    void TrySelect(engine::Vector2 screenPosition);
    // Moves the selected, dragged object to the surface point under `screenPosition`.
    void TryDrag(engine::Vector2 screenPosition);
    // Ends the drag; a moved object records where it was dropped. It stays selected.
    void EndDrag();
    // Scale, pinning and material; every frame.
    void UpdateVisualState();
    void Deselect();

    static void Operations(engine::OperationTable<SlctItemPopUpDrag>& ops);  // "Deselect"

    bool selected() const { return isSelected; }
    bool dragging() const { return isDragging; }
    bool moved() const { return hasBeenMoved; }
    engine::Vector3 droppedAt() const { return lastDroppedPosition; }

private:
    engine::Vector3 originalScale = engine::Vector3::one();
    engine::Ref<engine::Renderer> itemRenderer;
    std::shared_ptr<engine::Material> originalMaterial;
    engine::Vector3 dragOffset;  // object position minus the selecting ray's hit point
    engine::Vector3 currentDragPosition;
    engine::Vector3 lastDroppedPosition;
    bool hasBeenMoved = false;  // never cleared
    bool isSelected = false;
    bool isDragging = false;
    engine::Ref<engine::Camera> cam;
};

}  // namespace pet
