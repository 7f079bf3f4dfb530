#pragma once
#include "tools/LetterSort.h"

namespace pet {

// The letter of the step "Post": a right drop ends the errand with "Hotel".
class Letter2 : public LetterSort {
public:
    static void Operations(engine::OperationTable<Letter2>& ops) { ops.Add("CelebCall", &Letter2::CelebCall); }

protected:
    const char* StepDone() const override { return "Post"; }
    const char* StepNext() const override { return "Hotel"; }
};

}  // namespace pet
