/*
 * Plays the built "Pet" scene for a while, then writes one text line per visited object, with its
 * path, transform and any animator states, to a file. The ZDUMP environment variable names that
 * file, and without it the test is skipped; ZT gives the seconds to play, 0.5 if unset. Prefs
 * points at a store local to the test, so the store has to outlive the runtime.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/base/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/Component.h"
#include "engine/storage/MemoryProgressStore.h"
#include "engine/storage/Prefs.h"
#include "scenes/Scenes.h"
namespace {
// Walks up from the object and puts each parent's name in front, so "Paw" under "Leg" under "Cat"
// gives "Cat/Leg/Paw". Siblings that share a name share a path.
std::string Path(engine::GameObject& g) {
    std::string p = g.name();
    for (auto* t = g.transform()->parent(); t; t = t->parent()) p = t->gameObject()->name() + "/" + p;
    return p;
}
TEST(ZDump, Dump) {
    const char* out = std::getenv("ZDUMP");
    if (!out) GTEST_SKIP();
    engine::MemoryProgressStore store;
    engine::Prefs::SetStore(&store);
    store.SetInt("Checker", 1);
    engine::Screen::SetSize(1280, 720);
    auto rt = std::make_unique<engine::Runtime>();
    pet::RegisterScenes(*rt);
    rt->LoadSceneNow("Pet");
    rt->RunFor(std::atof(std::getenv("ZT") ? std::getenv("ZT") : "0.5"), 1.0 / 60);
    std::vector<std::string> lines;
    rt->ForEachObject([&](engine::GameObject& g) {
        auto* t = g.transform();
        auto p = t->position(); auto q = t->rotation(); auto s = t->lossyScale();
        char buf[512];
        std::snprintf(buf, sizeof buf, " %d %.4f %.4f %.4f | %.4f %.4f %.4f %.4f | %.4f %.4f %.4f | idx %d", g.activeInHierarchy(), p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z, t->GetSiblingIndex());
        std::string extra;
        if (auto* a = g.GetComponent<engine::Animator>()) {
            extra += " anim";
            if (a->controller()) for (auto& st : a->controller()->states()) extra += " " + st.name;
            extra += " cur=" + a->currentState();
        }
        lines.push_back(Path(g) + buf + extra);
    }, true);
    // Sorted, the order depends on the text alone and not on the order of the visit, so two dumps
    // can be compared line by line.
    std::sort(lines.begin(), lines.end());
    std::ofstream f(out);
    for (auto& l : lines) f << l << "\n";
    // The runtime goes while Prefs still has its store; only then is the pointer cleared.
    rt.reset();
    engine::Prefs::SetStore(nullptr);
}
}
