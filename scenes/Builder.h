#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/math/Vector.h"
#include "engine/render/Primitives.h"

namespace engine {
class Animator;
class AudioSource;
class AudioClip;
class Button;
class Image;
class PlayableDirector;
class RectTransform;
class Text;
}  // namespace engine

// Small helpers for building scenes in code. Every function creates under `parent` (a root
// object when null) and returns what it made, so scene code reads as a list of placements.
namespace pet::build {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// An empty object at a local position.
GameObject* Object(std::string name, GameObject* parent = nullptr, Vector3 localPosition = {});
// The active scene's first object of that name, active or not (for a table that watches objects
// other pieces made, such as the hints' steps); null when there is none.
GameObject* Named(const std::string& name);
// The object, switched off; scene objects that the game turns on start this way.
GameObject* Off(GameObject* object);
// A primitive shape at a local position with a local scale and a colour.
GameObject* Shape(engine::PrimitiveType type, std::string name, GameObject* parent, Vector3 localPosition,
                  Vector3 scale, engine::Color color);
// A made mesh (shared, never copied here) at a local position, in one colour; it never collides.
GameObject* Model(std::string name, GameObject* parent, std::shared_ptr<engine::Mesh> mesh, Vector3 localPosition,
                  engine::Color color);
// Where a detail goes on its parent: offset and size in world units relative to an unturned
// parent whatever the parent's scale, and a turn in degrees.
struct Spot {
    Vector3 at{};
    Vector3 size{};
    Vector3 turn{};
};
// A detail that draws and never collides.
GameObject* Detail(engine::PrimitiveType type, std::string name, GameObject* parent, const Spot& spot,
                   engine::Color color);
// A cutscene: a director that plays for `seconds` from the start each time the object wakes.
engine::PlayableDirector* Cutscene(std::string name, GameObject* parent, double seconds);
// A solid box collider (size in the object's local units; the object's scale applies).
GameObject* Solid(GameObject* object, Vector3 size = Vector3::one(), Vector3 center = {});
// A trigger volume tagged for the cat's zones and the dig spots.
GameObject* Zone(std::string name, GameObject* parent, const char* tag, Vector3 localPosition, Vector3 size);
// An animation controller on the object (parameters come into being when first set).
engine::Animator* Animated(GameObject* object);
// A looping sound source; `playNow` starts it whenever the object is switched on.
engine::AudioSource* Sound(GameObject* object, const engine::AudioClip& clip, bool loop, bool playNow);

// UI placement in canvas units: a point of the parent's rectangle (0..1 each way) that the
// element's centre is offset from, and the element's size.
struct Place {
    Vector2 anchor{0.5f, 0.5f};
    Vector2 offset;
    Vector2 size{100, 100};
};

// A UI element with its layout and no graphic.
engine::RectTransform* Element(std::string name, GameObject* parent, const Place& place);
// A UI element that covers its whole parent, with a plain image (a panel or a screen).
engine::Image* FullPanel(std::string name, GameObject* parent, engine::Color color);
engine::Image* Picture(std::string name, GameObject* parent, const Place& place, engine::Color color,
                       std::string sprite = "");
engine::Text* Label(std::string name, GameObject* parent, const Place& place, std::string text, int fontSize = 28);
// A button with a label child ("<name>Label") whose click runs `operation` on `target`.
engine::Button* ButtonTo(std::string name, GameObject* parent, const Place& place, std::string label,
                         engine::Component* target, std::string operation, engine::OpArg argument = {});
// Puts an icon (a picture name the window draws) on a control's face and returns it.
engine::Button* WithIcon(engine::Button* button, std::string icon);
// A button with a label whose click runs a plain listener (a scene control without an operation).
engine::Button* ButtonDoing(std::string name, GameObject* parent, const Place& place, std::string label,
                            std::function<void()> onClick);

}  // namespace pet::build
