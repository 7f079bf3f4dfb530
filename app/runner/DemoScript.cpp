#include "app/runner/Session.h"

namespace pet::runner {

const char* const kDemoScript = R"(# The built-in demo.
wait 1
)";

}  // namespace pet::runner
