/*
 * Turns lifecycle hooks into lines such as "A.Awake", in the order they arrive. Recorders that
 * share one journal show the order of hooks across objects.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace testsupport {

// A component that writes each lifecycle hook it receives into a shared journal.
struct Journal {
    std::vector<std::string> lines;
    void Add(std::string s) { lines.push_back(std::move(s)); }
    void Clear() { lines.clear(); }
};

class Recorder : public engine::Component {
public:
    // Not owned, so it must outlive the recorder. A hook that runs while this is still null leaves
    // no line.
    Journal* journal = nullptr;
    std::string label;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        if (journal) journal->Add(label + "." + hook);
    }
};

}  // namespace testsupport
