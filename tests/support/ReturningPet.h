#pragma once
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "tests/support/BuiltPet.h"

namespace cattest {

// The real "Pet" (testsupport::BuiltPet) for a returning player (the intro and the tutorial
// seen, 20 coins), two frames in, one physics step a frame.
struct ReturningPet : ::testing::Test, testsupport::BuiltPet {
    ReturningPet() : BuiltPet(0.02) {
        store.SetInt("Checker", 1);
        store.SetInt("Cloud", 1);
        store.SetInt("TotalCash", 20);
        Load(0);
        Frames(2);
    }
    void Run(double seconds) { Play(seconds); }
};

}  // namespace cattest
