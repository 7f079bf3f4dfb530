#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>
#include <vector>

namespace engine {

class Component;
class GameObject;

// An argument for a named operation: none, an int, a float or a string.
using OpArg = std::variant<std::monostate, int, float, std::string>;

enum class OpArgKind { None, Int, Float, String };

struct Operation {
    std::string name;
    OpArgKind kind = OpArgKind::None;
    std::function<void(Component&, const OpArg&)> call;
};

// Everything the engine knows about one component class: its name, its named operations,
// and how to create one by name.
struct ClassInfo {
    std::string name;
    std::vector<Operation> operations;
    std::function<Component*(GameObject&)> addTo;  // empty for classes that are not default-constructible
    std::vector<Component*> instances;              // live instances, in creation order
    uint8_t pointerHooks = 0;                        // PointerHook bits, set when the class is first added

    const Operation* Find(std::string_view op) const;
};

// Calls `op` on `target`, converting the argument where the meaning is plain (an int for a
// float operation, digits in a string for an int one). Returns false with a reason otherwise.
bool CallOperation(Component& target, const Operation& op, const OpArg& arg, std::string* error = nullptr);

template <class T>
class OperationTable {
public:
    explicit OperationTable(ClassInfo& info) : info_(info) {}

    void Add(std::string name, void (T::*fn)()) {
        info_.operations.push_back({std::move(name), OpArgKind::None,
                                    [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); }});
    }
    void Add(std::string name, void (T::*fn)(int)) {
        info_.operations.push_back({std::move(name), OpArgKind::Int, [fn](Component& c, const OpArg& a) {
                                        (static_cast<T&>(c).*fn)(std::get<int>(a));
                                    }});
    }
    void Add(std::string name, void (T::*fn)(float)) {
        info_.operations.push_back({std::move(name), OpArgKind::Float, [fn](Component& c, const OpArg& a) {
                                        (static_cast<T&>(c).*fn)(std::get<float>(a));
                                    }});
    }
    void Add(std::string name, void (T::*fn)(std::string)) {
        info_.operations.push_back({std::move(name), OpArgKind::String, [fn](Component& c, const OpArg& a) {
                                        (static_cast<T&>(c).*fn)(std::get<std::string>(a));
                                    }});
    }
    void Add(std::string name, void (T::*fn)(const std::string&)) {
        info_.operations.push_back({std::move(name), OpArgKind::String, [fn](Component& c, const OpArg& a) {
                                        (static_cast<T&>(c).*fn)(std::get<std::string>(a));
                                    }});
    }

private:
    ClassInfo& info_;
};

namespace detail {
std::string ShortClassName(const std::type_info& type);  // "pet::GameManager" -> "GameManager"
ClassInfo& RegisterClass(std::string name);
}  // namespace detail

// The registry of component classes by name.
const ClassInfo* FindClass(std::string_view name);
// In registration order. Registering a class while iterating this list invalidates it.
const std::vector<const ClassInfo*>& AllClasses();

// The class record of T, made on first use. T's operations come from an optional
// `static void Operations(engine::OperationTable<T>&)`.
template <class T>
ClassInfo& ClassInfoFor() {
    static ClassInfo& info = [] () -> ClassInfo& {
        ClassInfo& ci = detail::RegisterClass(detail::ShortClassName(typeid(T)));
        if constexpr (requires(OperationTable<T>& t) { T::Operations(t); }) {
            OperationTable<T> table(ci);
            T::Operations(table);
        }
        return ci;
    }();
    return info;
}

}  // namespace engine
