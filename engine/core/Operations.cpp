/*
 * Keeps one record per component class name and runs a class's operations by name. ClassInfoFor
 * derives the short name, registers the record and fills in its operations on first use; FindClass
 * and ClassInfo::Find then lead from strings to an Operation. CallOperation turns a loosely typed
 * argument into the type that operation expects before calling it. Records stay in one
 * function-local registry, in a map for lookup and a list for registration order.
 */
#include "engine/core/Operations.h"

#include <cxxabi.h>

#include <charconv>
#include <cstdlib>
#include <map>

#include "engine/core/Component.h"

namespace engine {

const Operation* ClassInfo::Find(std::string_view op) const {
    // The first operation added under a name wins. The pointer goes stale if a later Add grows the
    // vector.
    for (auto& o : operations)
        if (o.name == op) return &o;
    return nullptr;
}

namespace {
struct Registry {
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName;
    std::vector<const ClassInfo*> all;
};
Registry& TheRegistry() {
    static Registry r;
    return r;
}

bool ParseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole string must be used up: "-12" passes, while "", "12a", "+5" and numbers too big
    // for an int fail.
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::string detail::ShortClassName(const std::type_info& type) {
    int status = 0;
    char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = (status == 0 && d) ? d : type.name();
    std::free(d);
    // Drop namespaces, but not inside template arguments.
    int depth = 0;
    // Start of the last name part outside template arguments: "a::b::C" moves it to 3, then 6,
    // giving "C", while "a::Box<b::C>" stops at 3 and gives "Box<b::C>".
    size_t start = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        if (full[i] == '<') ++depth;
        else if (full[i] == '>') --depth;
        else if (depth == 0 && full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':') start = i + 2;
    }
    return full.substr(start);
}

ClassInfo& detail::RegisterClass(std::string name) {
    auto& r = TheRegistry();
    auto it = r.byName.find(name);
    if (it != r.byName.end()) return *it->second;
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    ClassInfo& ref = *info;
    r.byName.emplace(std::move(name), std::move(info));
    // The record is on the heap, so this pointer and the returned reference survive growth of the
    // map and the list.
    r.all.push_back(&ref);
    return ref;
}

const ClassInfo* FindClass(std::string_view name) {
    auto& r = TheRegistry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second.get();
}

const std::vector<const ClassInfo*>& AllClasses() { return TheRegistry().all; }

// The wrappers made by OperationTable read the argument with std::get, which throws on another
// type, so each case must pass exactly the type its kind names. On failure the operation isn't
// called.
bool CallOperation(Component& target, const Operation& op, const OpArg& arg, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = std::string(why);
        return false;
    };
    switch (op.kind) {
        case OpArgKind::None:
            if (!std::holds_alternative<std::monostate>(arg)) return fail("takes no argument");
            op.call(target, arg);
            return true;
        case OpArgKind::Int:
            if (auto* i = std::get_if<int>(&arg)) {
                op.call(target, *i);
                return true;
            }
            if (auto* s = std::get_if<std::string>(&arg)) {
                int v;
                if (ParseInt(*s, v)) {
                    op.call(target, v);
                    return true;
                }
            }
            return fail("takes an int");
        case OpArgKind::Float:
            if (auto* f = std::get_if<float>(&arg)) {
                op.call(target, *f);
                return true;
            }
            if (auto* i = std::get_if<int>(&arg)) {
                op.call(target, static_cast<float>(*i));
                return true;
            }
            return fail("takes a number");
        case OpArgKind::String:
            if (auto* s = std::get_if<std::string>(&arg)) {
                op.call(target, *s);
                return true;
            }
            if (auto* i = std::get_if<int>(&arg)) {
                op.call(target, std::to_string(*i));
                return true;
            }
            return fail("takes a string");
    }
    // Reached only when kind holds a value outside the enum.
    return fail("unknown argument kind");
}

}  // namespace engine
