/*
 * Builds scene content in code: objects, coloured shapes and meshes, colliders, cutscenes, sounds
 * and screen elements. The helpers build on one another: Detail goes through Shape, Zone and
 * Cutscene through Object, Picture and Label through Element, and both kinds of button through
 * LabelledButton. A new object is created under its parent first and placed afterwards, so
 * positions are relative to that parent. The result is returned for the caller to nest children in
 * or add components to, and nothing is remembered between calls.
 */
#include "scenes/Builder.h"

#include "engine/animation/Animator.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Palette.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace pet::build {

namespace {

// Lets the creating helpers accept a null parent, which is passed on as a null transform.
Transform* Under(GameObject* parent) { return parent ? parent->transform() : nullptr; }

const engine::Color kButtonColour = engine::palette::kApricot;

}  // namespace

GameObject* Object(std::string name, GameObject* parent, Vector3 localPosition) {
    GameObject* go = GameObject::Create(std::move(name), Under(parent));
    go->transform()->SetLocalPosition(localPosition);
    return go;
}

// Gives the first match in the runtime's visiting order, or null. The visit goes on after a match,
// so each call costs a pass over the objects; keep the result when it is needed again.
GameObject* Named(const std::string& name) {
    GameObject* found = nullptr;
    engine::Runtime::current().ForEachObject(
        [&](GameObject& g) {
            if (!found && g.name() == name) found = &g;
        },
        true);
    return found;
}

// Hands the object back so that a creating call can be wrapped in it; the object must not be null.
GameObject* Off(GameObject* object) {
    object->SetActive(false);
    return object;
}

GameObject* Shape(engine::PrimitiveType type, std::string name, GameObject* parent, Vector3 localPosition,
                  Vector3 scale, engine::Color color) {
    GameObject* go = engine::CreatePrimitive(type, std::move(name), Under(parent));
    go->transform()->SetLocalPosition(localPosition);
    go->transform()->SetLocalScale(scale);
    // The name was moved into the new object, so the material takes its name from there.
    if (auto* r = go->GetComponent<engine::Renderer>()) r->SetMaterial(engine::Material::Create(go->name(), color));
    return go;
}

GameObject* Model(std::string name, GameObject* parent, std::shared_ptr<engine::Mesh> mesh, Vector3 localPosition,
                  engine::Color color) {
    GameObject* go = Object(std::move(name), parent, localPosition);
    // The mesh is held by shared pointer, so several models can use the same one.
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<engine::MeshRenderer>()->SetMaterial(engine::Material::Create(go->name(), color));
    return go;
}

// Takes position and size in world units and cancels the parent's scale. Under a parent scaled {2,
// 1, 4}, a size of {1, 1, 1} becomes a local scale of {0.5, 1, 0.25}. The parent must not be null
// and no component of its scale may be 0, because each is divided by.
GameObject* Detail(engine::PrimitiveType type, std::string name, GameObject* parent, const Spot& spot,
                   engine::Color color) {
    const Vector3 s = parent->transform()->lossyScale();
    auto div = [](Vector3 a, Vector3 b) { return Vector3{a.x / b.x, a.y / b.y, a.z / b.z}; };
    GameObject* part = Shape(type, std::move(name), parent, div(spot.at, s), div(spot.size, s), color);
    part->transform()->SetLocalEulerAngles(spot.turn);
    return part;
}

engine::PlayableDirector* Cutscene(std::string name, GameObject* parent, double seconds) {
    auto* director = Object(std::move(name), parent)->AddComponent<engine::PlayableDirector>();
    director->duration = seconds;
    // PortMission starts a cutscene just by activating its object, so the director has to play by
    // itself.
    director->playOnAwake = true;
    // Keeps the last frame in place after the duration, until the object is switched off.
    director->wrapMode = engine::DirectorWrapMode::Hold;
    return director;
}

// The box is left a non-trigger, so it blocks bodies where Zone lets them through.
GameObject* Solid(GameObject* object, Vector3 size, Vector3 center) {
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(center);
    return object;
}

GameObject* Zone(std::string name, GameObject* parent, const char* tag, Vector3 localPosition, Vector3 size) {
    GameObject* zone = Object(std::move(name), parent, localPosition);
    // Player chooses its reaction by this tag, so it must match one of the strings tested there
    // exactly.
    zone->SetTag(tag);
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    // A trigger reports contacts without stopping the cat.
    box->SetIsTrigger(true);
    return zone;
}

engine::Animator* Animated(GameObject* object) { return object->AddComponent<engine::Animator>(); }

engine::AudioSource* Sound(GameObject* object, const engine::AudioClip& clip, bool loop, bool playNow) {
    auto* source = object->AddComponent<engine::AudioSource>();
    source->clip = clip;
    source->loop = loop;
    source->playOnAwake = playNow;
    return source;
}

engine::RectTransform* Element(std::string name, GameObject* parent, const Place& place) {
    auto* rect = GameObject::Create(std::move(name), Under(parent))->AddComponent<engine::RectTransform>();
    // Both anchors at one point make sizeDelta the element's real size: {200, 60} stays 200 by 60
    // whatever the parent's size.
    rect->anchorMin = rect->anchorMax = place.anchor;
    rect->anchoredPosition = place.offset;
    rect->sizeDelta = place.size;
    return rect;
}

engine::Image* FullPanel(std::string name, GameObject* parent, engine::Color color) {
    auto* rect = GameObject::Create(std::move(name), Under(parent))->AddComponent<engine::RectTransform>();
    // Anchors in opposite corners with a zero sizeDelta make the panel fill its parent and follow
    // its size.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

// The picture's object is also the base of a button, whose face it becomes in LabelledButton.
engine::Image* Picture(std::string name, GameObject* parent, const Place& place, engine::Color color,
                       std::string sprite) {
    auto* image = Element(std::move(name), parent, place)->gameObject()->AddComponent<engine::Image>();
    image->color = color;
    image->sprite = std::move(sprite);
    return image;
}

engine::Text* Label(std::string name, GameObject* parent, const Place& place, std::string text, int fontSize) {
    auto* label = Element(std::move(name), parent, place)->gameObject()->AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->alignment = engine::TextAnchor::MiddleCenter;
    // Words on a control must not take its presses.
    label->raycastTarget = false;
    label->color = engine::Color::black();
    return label;
}

namespace {
engine::Button* LabelledButton(std::string name, GameObject* parent, const Place& place, std::string label) {
    // The name is copied here, not moved, because the next line still needs it: "Play" gives a
    // child called "PlayLabel".
    engine::Image* face = Picture(name, parent, place, kButtonColour);
    Label(name + "Label", face->gameObject(), {{0.5f, 0.5f}, {}, place.size}, std::move(label), 24);
    // The button sits on the object with the image, which takes the presses; the label on top lets
    // them through.
    return face->gameObject()->AddComponent<engine::Button>();
}
}  // namespace

// Replaces the sprite on the face only, so the label and the click calls stay as they were.
engine::Button* WithIcon(engine::Button* button, std::string icon) {
    if (auto* face = button->gameObject()->GetComponent<engine::Image>()) face->sprite = std::move(icon);
    return button;
}

// Binds the click to an operation by name, so the target's class must have added that name in its
// Operations, as PortMission does with "On_Continue". The argument is fixed when the button is
// built.
engine::Button* ButtonTo(std::string name, GameObject* parent, const Place& place, std::string label,
                         engine::Component* target, std::string operation, engine::OpArg argument) {
    engine::Button* button = LabelledButton(std::move(name), parent, place, std::move(label));
    button->onClick.AddCall(target, std::move(operation), std::move(argument));
    return button;
}

// For clicks that run a function instead of a named operation. The button keeps the function, so
// whatever it captures by reference or pointer must live as long as the button can be pressed.
engine::Button* ButtonDoing(std::string name, GameObject* parent, const Place& place, std::string label,
                            std::function<void()> onClick) {
    engine::Button* button = LabelledButton(std::move(name), parent, place, std::move(label));
    button->onClick.AddListener(std::move(onClick));
    return button;
}

}  // namespace pet::build
