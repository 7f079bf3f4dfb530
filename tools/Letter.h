#pragma once
#include "tools/LetterSort.h"

namespace pet {

// The letter of the step "Port_Mid": a right drop moves the errand on to "Port_End".
class Letter : public LetterSort {
public:
    static void Operations(engine::OperationTable<Letter>& ops) { ops.Add("CelebCall", &Letter::CelebCall); }

protected:
    const char* StepDone() const override { return "Port_Mid"; }
    const char* StepNext() const override { return "Port_End"; }
};

}  // namespace pet
