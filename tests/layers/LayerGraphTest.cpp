// The layer graph written in engine/README.md holds for every #include of the tree.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Layers by number; a folder name maps to its layer.
struct Graph {
    // Folders written on one line share a number and so may include each other.
    std::map<std::string, int> layerOf;
    // Indexed by layer number, which is the order of the lines in the block.
    std::vector<std::vector<int>> below;  // the layers each builds on directly
    // Holding the layer itself is what allows includes within a layer without a special case.
    std::vector<std::set<int>> reach;     // itself and everything below it, transitively
};

// A path that cannot be opened gives an empty string, which ReadGraph then reports as a missing
// block.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits on runs of whitespace, so a blank line gives an empty list.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Reads the ```layers block of a markdown text. Empty error on success.
Graph ReadGraph(const std::string& markdown, std::string& error) {
    Graph g;
    // On an error the graph comes back half filled, with reach possibly empty, so callers must
    // look at the error before using it.
    error.clear();
    std::istringstream in(markdown);
    std::string line;
    bool inBlock = false, found = false;
    // The names to the right of the arrows are kept until the whole block is read, so a line may
    // refer to a folder defined further down.
    std::vector<std::vector<std::string>> deps;
    while (std::getline(in, line)) {
        if (!inBlock) {
            // The fence must start the line; the prose before it is skipped.
            if (line.rfind("```layers", 0) == 0) inBlock = found = true;
            continue;
        }
        // The first closing fence ends the reading, so a later block has no effect.
        if (line.rfind("```", 0) == 0) break;
        if (Words(line).empty()) continue;
        size_t arrow = line.find("->");
        if (arrow == std::string::npos) {
            error = "line without '->': " + line;
            return g;
        }
        // below and deps each grow by one entry per accepted line, which keeps their index equal
        // to the layer number.
        int layer = static_cast<int>(g.below.size());
        std::vector<std::string> names = Words(line.substr(0, arrow));
        if (names.empty()) {
            error = "line without a folder: " + line;
            return g;
        }
        for (const auto& name : names) {
            // emplace refuses a name already present, whether it came from an earlier line or from
            // this one.
            if (!g.layerOf.emplace(name, layer).second) {
                error = "folder named twice: " + name;
                return g;
            }
        }
        g.below.emplace_back();
        // Nothing after the arrow gives an empty list, which marks a layer that builds on no
        // other.
        deps.push_back(Words(line.substr(arrow + 2)));
    }
    if (!found) {
        error = "no ```layers block";
        return g;
    }
    for (size_t l = 0; l < deps.size(); ++l)
        for (const auto& name : deps[l]) {
            auto it = g.layerOf.find(name);
            if (it == g.layerOf.end()) {
                error = "unknown folder below a layer: " + name;
                return g;
            }
            g.below[l].push_back(it->second);
        }
    // Reach by depth-first search; meeting a layer on the current path is a cycle.
    const size_t n = g.below.size();
    g.reach.assign(n, {});
    std::vector<int> state(n, 0);  // 0 new, 1 on the path, 2 done
    // Returns false on a cycle. With a -> b and b -> a, visiting a marks it 1 and goes to b, which
    // comes back to a, finds the 1 and fails all the way up. A layer that names itself fails in
    // the same way one step earlier.
    std::function<bool(int)> visit = [&](int l) {
        if (state[static_cast<size_t>(l)] == 2) return true;
        if (state[static_cast<size_t>(l)] == 1) return false;
        state[static_cast<size_t>(l)] = 1;
        // This reference survives the recursion because reach got its full size beforehand and
        // does not grow here.
        auto& r = g.reach[static_cast<size_t>(l)];
        r.insert(l);
        for (int d : g.below[static_cast<size_t>(l)]) {
            if (!visit(d)) return false;
            // The layer below is done at this point, so its set is complete and one merge is
            // enough: if core reaches {0, 1}, ui as layer 2 ends with {0, 1, 2}.
            r.insert(g.reach[static_cast<size_t>(d)].begin(), g.reach[static_cast<size_t>(d)].end());
        }
        state[static_cast<size_t>(l)] = 2;
        return true;
    };
    // Starts from each layer in turn, since no single one need reach all others; those already
    // done return at once.
    for (size_t l = 0; l < n; ++l)
        if (!visit(static_cast<int>(l))) {
            error = "the graph has a cycle";
            return g;
        }
    return g;
}

// The folder a source path (relative to the root, '/'-separated) belongs to: the deepest folder
// holding it that the graph names (a named subfolder is a layer of its own); else
// "engine/<service>" inside the engine, else its top-level folder.
std::string FolderOf(const std::string& path, const Graph& g) {
    // Tries the longest folder first. With game/store named, game/store/Shop.h belongs to
    // game/store, while game/other/Deep.cpp falls back to game. The test slash > 0 also keeps
    // slash - 1 from wrapping around.
    for (size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0; slash = path.rfind('/', slash - 1)) {
        std::string folder = path.substr(0, slash);
        if (g.layerOf.count(folder)) return folder;
    }
    // Only paths without a named folder get here, and the result serves to name them in a message:
    // engine/sound/Mixer.cpp gives engine/sound, tools/Knife.cpp gives tools. A file directly in
    // the root or directly in engine gives an empty string.
    size_t first = path.find('/');
    if (first == std::string::npos) return "";
    std::string top = path.substr(0, first);
    if (top != "engine") return top;
    size_t second = path.find('/', first + 1);
    return second == std::string::npos ? "" : path.substr(0, second);
}

// Top-level folders that are not code of the game or the engine.
bool Skipped(const std::string& top) {
    // The test for empty comes first because top[0] is read right after it. The build prefix also
    // covers names such as build-debug.
    return top.empty() || top[0] == '.' || top == "tests" || top == "bench" || top == "scripts" ||
           top.rfind("build", 0) == 0;
}

bool IsSource(const fs::path& p) {
    auto ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inl";
}

// Every offence of the tree under root, one line each: "file:line: what".
std::vector<std::string> Check(const fs::path& root, const Graph& g) {
    // Matches quoted includes only, with spaces allowed around the '#'. Angle-bracket includes and
    // lines starting with // do not match.
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    // Skipped folders are listed here too, so that an include of tests/... is recognised as a path
    // from the root and reported.
    std::set<std::string> topLevels;
    for (const auto& e : fs::directory_iterator(root))
        if (e.is_directory()) topLevels.insert(e.path().filename().string());
    std::vector<std::string> offences;
    std::vector<std::string> files;
    for (const auto& top : topLevels) {
        if (Skipped(top)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / top))
            if (e.is_regular_file() && IsSource(e.path()))
                files.push_back(fs::relative(e.path(), root).generic_string());
    }
    // Directory iteration has no fixed order; sorting makes the list of offences repeatable, and
    // the tests below compare it in order.
    std::sort(files.begin(), files.end());
    std::set<std::string> unknown;
    for (const auto& file : files) {
        std::string folder = FolderOf(file, g);
        auto self = g.layerOf.find(folder);
        if (self == g.layerOf.end()) {
            // An unknown folder is reported once, with its first file in sorted order, and the
            // includes of its files are not examined. An empty folder name is replaced by the
            // file's path in the message.
            if (unknown.insert(folder).second)
                offences.push_back(file + ": folder " + (folder.empty() ? file : folder) +
                                   " is not in the layer graph (engine/README.md)");
            continue;
        }
        const auto& allowed = g.reach[static_cast<size_t>(self->second)];
        std::istringstream in(ReadFile(root / file));
        std::string line;
        // The count is raised in the loop header, so it stays right for lines left by continue.
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            std::string target = m[1].str();
            std::string top = target.substr(0, target.find('/'));
            if (target.find('/') == std::string::npos || !topLevels.count(top)) {
                // Not a path from the root: beside the including file, or a library's header.
                fs::path beside = (root / file).parent_path() / target;
                // Nothing beside the including file means a library's header, which the graph does
                // not cover.
                if (!fs::exists(beside)) continue;
                // Turns a relative target into a path from the root: "../ui/window/Draw.cpp" in
                // engine/core becomes engine/ui/window/Draw.cpp, which FolderOf can place.
                target = fs::relative(fs::weakly_canonical(beside), root).generic_string();
            }
            std::string to = FolderOf(target, g);
            auto dest = g.layerOf.find(to);
            // Unlike an unknown folder of the including file, an unknown target is reported for
            // each include of it.
            if (dest == g.layerOf.end()) {
                offences.push_back(file + ":" + std::to_string(number) + ": " + folder + " includes " + target +
                                   ", from a folder that is not in the layer graph");
            } else if (!allowed.count(dest->second)) {
                offences.push_back(file + ":" + std::to_string(number) + ": " + folder + " may not include " + to +
                                   " (" + target + ")");
            }
        }
    }
    return offences;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

TEST(LayerGraph, EveryIncludeOfTheTreeFollowsTheWrittenGraph) {
    // The macro has to be defined for the compilation and point at the root of the source tree.
    const fs::path root = PAW_SOURCE_DIR;
    std::string error;
    Graph g = ReadGraph(ReadFile(root / "engine/README.md"), error);
    // Stops here on a bad graph, because Check indexes reach by layer and a half-read graph may
    // not have it filled.
    ASSERT_EQ(error, "");
    std::vector<std::string> offences = Check(root, g);
    EXPECT_TRUE(offences.empty()) << Joined(offences);
}

// A small tree with its own graph, to show what the check catches.
class LayerFixture : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's tree. Tests
    // within one process share the path, hence the removal both before and after each.
    fs::path root = fs::temp_directory_path() / ("layer-graph-" + std::to_string(::getpid()));
    void SetUp() override { fs::remove_all(root); }
    void TearDown() override { fs::remove_all(root); }
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // Check reads it.
        std::ofstream(root / path) << text;
    }
    // The block must end with a newline, or the closing fence would be joined to its last line.
    Graph Read(const std::string& block) {
        std::string error;
        Graph g = ReadGraph("# doc\n```layers\n" + block + "```\n", error);
        // EXPECT and not ASSERT, as ASSERT needs a function returning void.
        EXPECT_EQ(error, "");
        return g;
    }
};

// Gives layers 0 to 4, with game and kitchen together as layer 3.
const char* kGraph =
    "engine/base ->\n"
    "engine/core -> engine/base\n"
    "engine/ui   -> engine/core\n"
    "game kitchen -> engine/ui\n"
    "scenes -> game\n";

TEST_F(LayerFixture, NamesTheFileAndLineOfEveryIncludeAFolderMayNotMake) {
    Write("engine/base/Log.h", "#pragma once\n");
    Write("engine/core/Runtime.h", "#pragma once\n#include \"engine/base/Log.h\"\n");
    Write("engine/ui/window/Draw.cpp", "#include \"engine/core/Runtime.h\"\n#include <vector>\n");
    // The include stands on the third line, after a comment and a blank one, and has spaces around
    // the '#', so both the count and the pattern are tried.
    Write("engine/base/Up.cpp", "// below everything\n\n  #  include \"engine/ui/window/Draw.cpp\"\n");
    // This header and kitchen/B.h include each other, which is allowed because the graph orders
    // layers and not files.
    Write("game/A.h", "#include \"kitchen/B.h\"\n#include \"engine/base/Log.h\"\n");
    Write("kitchen/B.h", "#include \"game/A.h\"\n#include \"scenes/S.h\"\n");
    Write("scenes/S.h", "#include \"kitchen/B.h\"\n#include \"Local.h\"\n");
    // Reached from S.h by its bare name, so it is resolved beside that file and found in the same
    // layer.
    Write("scenes/Local.h", "#include \"engine/ui/window/Draw.cpp\"\n");
    Write("engine/core/Cycle.cpp", "#include \"Sibling.h\"\n#include \"../ui/window/Draw.cpp\"\n");
    Write("engine/core/Sibling.h", "\n");
    Write("tests/T.cpp", "#include \"scenes/S.h\"\n");  // tests may include anything
    EXPECT_EQ(Check(root, Read(kGraph)),
              (std::vector<std::string>{
                  "engine/base/Up.cpp:3: engine/base may not include engine/ui (engine/ui/window/Draw.cpp)",
                  "engine/core/Cycle.cpp:2: engine/core may not include engine/ui (engine/ui/window/Draw.cpp)",
                  "kitchen/B.h:2: kitchen may not include scenes (scenes/S.h)",
              }));
}

TEST_F(LayerFixture, FoldersOutsideTheGraphFail) {
    Write("engine/base/Log.h", "#pragma once\n");
    Write("engine/sound/Mixer.cpp", "#include \"engine/base/Log.h\"\n");
    Write("tools/Knife.cpp", "#include \"engine/base/Log.h\"\n");
    // The tests folder is not scanned itself, yet game may not build on it, so the offence is
    // charged to the including line.
    Write("game/G.cpp", "#include \"tests/support/Helper.h\"\n");
    Write("tests/support/Helper.h", "\n");
    EXPECT_EQ(Check(root, Read(kGraph)),
              (std::vector<std::string>{
                  "engine/sound/Mixer.cpp: folder engine/sound is not in the layer graph (engine/README.md)",
                  "game/G.cpp:1: game includes tests/support/Helper.h, from a folder that is not in the layer graph",
                  "tools/Knife.cpp: folder tools is not in the layer graph (engine/README.md)",
              }));
}

// A subfolder the graph names sits in its own layer: its parent's other files may not include
// it unless their layer builds on it, and it may build on folders above its parent.
TEST_F(LayerFixture, ANamedSubfolderIsALayerOfItsOwn) {
    Write("engine/base/Log.h", "#pragma once\n");
    Write("game/Hub.h", "#include \"engine/base/Log.h\"\n");
    Write("game/Flags.h", "#include \"game/store/Shop.h\"\n");
    // Allowed on both lines: game/store builds on kitchen, and through it on game.
    Write("game/store/Shop.h", "#include \"game/Hub.h\"\n#include \"kitchen/Fridge.h\"\n");
    Write("game/other/Deep.cpp", "#include \"game/store/Shop.h\"\n");  // not named: game's
    Write("kitchen/Fridge.h", "#include \"game/Hub.h\"\n#include \"game/store/Shop.h\"\n");
    Write("scenes/S.cpp", "#include \"game/store/Shop.h\"\n");
    const Graph g = Read(
        "engine/base ->\n"
        "game -> engine/base\n"
        "kitchen -> game\n"
        "game/store -> kitchen\n"
        "scenes -> game/store\n");
    EXPECT_EQ(Check(root, g), (std::vector<std::string>{
                                  "game/Flags.h:1: game may not include game/store (game/store/Shop.h)",
                                  "game/other/Deep.cpp:1: game may not include game/store (game/store/Shop.h)",
                                  "kitchen/Fridge.h:2: kitchen may not include game/store (game/store/Shop.h)",
                              }));
}

TEST(LayerGraphText, BadGraphsAreRefused) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text has one kind of error. Names are checked while reading, dependencies after that
    // and cycles last, so an unknown folder is reported before any search for a cycle.
    const Case cases[] = {
        {"no block here\n", "no ```layers block"},
        {"```layers\na -> b\nb -> a\n```\n", "the graph has a cycle"},
        {"```layers\na -> a\n```\n", "the graph has a cycle"},
        {"```layers\na -> c\n```\n", "unknown folder below a layer: c"},
        {"```layers\na ->\na -> \n```\n", "folder named twice: a"},
        {"```layers\na b\n```\n", "line without '->': a b"},
    };
    for (const auto& c : cases) {
        std::string error;
        ReadGraph(c.text, error);
        EXPECT_EQ(error, c.error) << c.text;
    }
}

}  // namespace
