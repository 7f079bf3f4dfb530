#include "engine/animation/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameManager.h"
#include "game/MusicPlaylist.h"
#include "game/OneCatInSight.h"
#include "scenes/Builder.h"
#include "scenes/pet/CatMotion.h"
#include "scenes/pet/Looks.h"
#include "scenes/pet/PetParts.h"

namespace pet::petscene {

using namespace build;
using engine::Color;
using engine::PrimitiveType;

void BuildCat(GameManager& gm) {
    GameObject* cat = Object("Cat", nullptr, {0, 0, 3});
    cat->SetTag("Player");
    auto* collider = cat->AddComponent<engine::CapsuleCollider>();
    collider->SetDirection(2);
    collider->SetRadius(0.3f);
    collider->SetHeight(1.1f);
    collider->SetCenter({0, 0.35f, 0.1f});
    auto* body = cat->AddComponent<engine::Rigidbody>();
    body->SetMass(4);
    // Walks upright; only the digging freezes it in place.
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    gm.Cat = body;
    BuildCatLook(cat);
    Animated(cat)->SetController(CatClips());
    // In the pool area the bath cat stands for the cat: one of the two is drawn at a time.
    auto* oneCat = cat->AddComponent<OneCatInSight>();
    oneCat->catLook = cat->transform()->Find("CatLook")->gameObject();
    if (gm.BathCat) oneCat->bathCatLook = gm.BathCat->transform()->Find("CatLook")->gameObject();
    Object("CatMouth", cat, {0, 0.55f, 0.65f});
    // The cat's own sounds, one after another with a pause between, for as long as it is there.
    auto* voice = Object("CatVoice", cat, {0, 0.6f, 0.5f})->AddComponent<MusicPlaylist>();
    voice->musicTracks = {engine::AudioClip("meow.wav", 0.8f), engine::AudioClip("purr.wav", 2.5f)};
    voice->playDuration = 12;

    // Foam blobs go under here while the cat is washed.
    gm.Particle = Object("Particle", cat, {0, 0.5f, 0});

    // The dig errand's three finds, shown when dug up.
    gm.Cap = Off(Shape(PrimitiveType::Cube, "Cap", cat, {0.4f, 1.1f, 0}, {0.3f, 0.15f, 0.3f}, {0.2f, 0.3f, 0.8f}));
    gm.Diam = Off(Shape(PrimitiveType::Sphere, "Diam", cat, {0, 1.1f, 0}, {0.2f, 0.2f, 0.2f}, {0.7f, 0.95f, 1}));
    gm.Ring = Off(Shape(PrimitiveType::Sphere, "Ring", cat, {-0.4f, 1.1f, 0}, {0.2f, 0.05f, 0.2f}, {1, 0.85f, 0.2f}));
}

}  // namespace pet::petscene
