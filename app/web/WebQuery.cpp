// The page's window into the game for its own tests: pawhouse.query("get KEY") in JavaScript
// answers the progress value, as the runner's `get` reads it.
#include <emscripten.h>

#include <string>
#include <string_view>

#include "engine/storage/Prefs.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* paw_query(const char* query) {
    static std::string answer;
    std::string_view q = query ? query : "";
    if (q.substr(0, 4) == "get " && q.size() > 4) {
        answer = std::to_string(engine::Prefs::GetInt(q.substr(4)));
    } else {
        answer = "error: the page answers only 'get KEY'";
    }
    return answer.c_str();
}
