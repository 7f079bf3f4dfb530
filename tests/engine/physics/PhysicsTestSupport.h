/*
 * Gives physics tests a runtime, short builders for colliders and bodies, and a journal of contact
 * hooks. A test places objects with the builders, attaches a ContactLog through Watch, advances
 * time with Steps and reads the hook lines with Take. The logs write into the fixture's journal
 * through a raw pointer, so the journal has to live longer than the runtime's objects.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/Recorder.h"

namespace physicstest {

using namespace engine;

constexpr double kStep = 0.02;  // one physics step per frame

// Writes every trigger and press hook it receives: "<label>.Enter <other object>".
class ContactLog : public Component {
public:
    // While this is null no line is written, but onEnter still runs.
    testsupport::Journal* journal = nullptr;
    std::string label;
    std::function<void(Collider&)> onEnter;  // runs after the line is written
    void OnTriggerEnter(Collider& other) override {
        Note("Enter", &other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider& other) override { Note("Stay", &other); }
    void OnTriggerExit(Collider& other) override { Note("Exit", &other); }
    void OnMouseDown() override { Note("MouseDown", nullptr); }
    void OnMouseUp() override { Note("MouseUp", nullptr); }

private:
    // Press hooks pass null, which leaves out the name: label "zone" gives "zone.Enter ball" or
    // just "zone.MouseDown".
    void Note(const char* what, Collider* other) {
        if (journal) journal->Add(label + "." + what + (other ? " " + other->gameObject()->name() : ""));
    }
};

struct PhysicsTest : ::testing::Test {
    testsupport::Journal journal;  // outlives the runtime
    Runtime rt;

    GameObject* Object(const std::string& name, Vector3 position, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetPosition(position);
        return go;
    }
    BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size = Vector3::one(),
                     Transform* parent = nullptr) {
        auto* box = Object(name, position, parent)->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    SphereCollider* Ball(const std::string& name, Vector3 position, float radius = 0.5f) {
        auto* s = Object(name, position)->AddComponent<SphereCollider>();
        s->SetRadius(radius);
        return s;
    }
    // The body goes on the collider's own object. By default it is dynamic and falls; tests that
    // need it to stay put pass kinematic as true.
    Rigidbody* Body(Collider* c, bool kinematic = false, bool gravity = true) {
        auto* rb = c->gameObject()->AddComponent<Rigidbody>();
        rb->SetIsKinematic(kinematic);
        rb->SetUseGravity(gravity);
        return rb;
    }
    ContactLog* Watch(GameObject* go, std::string label) {
        auto* log = go->AddComponent<ContactLog>();
        log->journal = &journal;
        log->label = std::move(label);
        return log;
    }
    // Each frame lasts exactly one step, so Steps(30) simulates 0.6 seconds.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(kStep);
    }
    // Clearing after the copy means a second call returns just the lines written since the first.
    std::vector<std::string> Take() {  // the lines so far, clearing them
        auto lines = journal.lines;
        journal.Clear();
        return lines;
    }
};

}  // namespace physicstest
