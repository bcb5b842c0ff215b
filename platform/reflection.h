// SPDX-License-Identifier: MIT
// Reflection: each component class declares its fields and operations once, in a static
// `bind(TypeBuilder<T>&)`. Scene loading, templates, messages, delayed calls, UI buttons and the
// scenario runner all go through this table.
//
//   static void bind(TypeBuilder<GameManager>& t) {
//       t.field("isCompleted", &GameManager::isCompleted)
//        .field("instance", &GameManager::instance)      // a static
//        .op("LevelComplete", &GameManager::LevelComplete)
//        .op("waitlevelComplete", &GameManager::waitlevelComplete);  // a routine, by name
//   }
#pragma once

#include "platform/behaviour.h"
#include "platform/name.h"
#include "platform/value.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace o17 {

template <class F>
struct FieldTraits;

/// How a field is written in a scene file. Each field type's `FieldTraits` names its kind once; a
/// type that names none is an enumeration (its value's name or number, checked by the field).
enum class FieldKind { Bool, Int, Mask, Float, String, Vec2, Vec3, Color, Quat, Reference, Event, Enumeration, List };

/// One reflected field: its name, type text and how to read and write it.
/// A rule a field's new value must meet (scene files and scenarios set fields through it); false
/// with `error` saying what was expected. A value of another kind is left to the field's own check.
using FieldRule = std::function<bool(const Value& value, std::string& error)>;
/// A number above 0 (sizes, font sizes).
FieldRule aboveZero();
/// A size: no component below 0 and not all of them 0 (flat shapes, such as planes, have one 0).
FieldRule sizeRule();
/// A whole number from `lo` to `hi` (counts a scene gives), or a list of such numbers.
FieldRule countRule(int lo, int hi);
/// The size of a piece of ground: x and z above 0, y (its relief) not below 0, none above `max`.
FieldRule groundSizeRule(float max);
/// A text that is empty or one of `names` (what they are is said in the error: `what`).
FieldRule emptyOrOneOf(std::vector<std::string> names, std::string what);

struct FieldInfo {
    std::string name;
    std::string typeName;
    bool isStatic = false;
    std::function<Value(const Object&)> get;
    /// Writes the value; on a type mismatch returns false and describes it in `error`.
    std::function<bool(Object&, const Value&, std::string& error)> set;
    NameId id;  ///< `name`, interned
    FieldKind kind = FieldKind::Enumeration;
    FieldKind itemKind = FieldKind::Enumeration;  ///< of a list's items
    /// Holds the game's state as it runs (bound with `state`): a scene file may not set it.
    bool isState = false;
};

namespace detail {
template <class F>
constexpr FieldKind kindOf() {
    if constexpr (requires { FieldTraits<F>::kind; }) return FieldTraits<F>::kind;
    else return FieldKind::Enumeration;
}
template <class F>
constexpr FieldKind itemKindOf() {
    if constexpr (requires { typename FieldTraits<F>::Item; }) return kindOf<typename FieldTraits<F>::Item>();
    else return FieldKind::Enumeration;
}
}  // namespace detail

/// One reflected operation (button handlers, messages, routines started by name).
struct OpInfo {
    std::string name;
    std::vector<std::string> argTypes;
    bool isRoutine = false;
    /// Calls it; on a bad argument returns false and describes it in `error`.
    std::function<bool(Object&, const std::vector<Value>&, std::string& error)> call;
    NameId id;  ///< `name`, interned
};

enum HookFlag : unsigned {
    kHookStart = 1u << 0,
    kHookUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookFixedUpdate = 1u << 3,
    kHookTriggerEnter = 1u << 4,
    kHookGUI = 1u << 5,
    kHookGizmos = 1u << 6,
};

class TypeInfo {
public:
    std::string name;
    const TypeInfo* base = nullptr;
    std::type_index cppType{typeid(void)};
    bool isBehaviour = false;
    unsigned hooks = 0;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;  ///< own fields; `field()` also searches the bases
    std::vector<OpInfo> ops;

    const FieldInfo* field(const std::string& n) const;
    const OpInfo* op(const std::string& n) const;
    /// The operation of that id, own or a base's; null when none.
    const OpInfo* op(NameId n) const;
    bool isA(const TypeInfo& other) const;
    /// Every field, bases first.
    std::vector<const FieldInfo*> allFields() const;
    std::vector<const OpInfo*> allOps() const;
};

/// All registered types, by name and by C++ type.
class Registry {
public:
    static Registry& get();

    template <class T>
    TypeInfo& add(const std::string& name);
    const TypeInfo* find(const std::string& name) const;
    const TypeInfo* find(const std::type_index& t) const;
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

private:
    TypeInfo& insert(std::unique_ptr<TypeInfo> t);
    std::vector<std::unique_ptr<TypeInfo>> types_;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// A field: an instance member of T (or of a base of T) or a static.
    template <class F, class C>
    TypeBuilder& field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f{name, FieldTraits<F>::typeName(), false, nullptr, nullptr, NameId(name),
                    detail::kindOf<F>(), detail::itemKindOf<F>()};
        f.get = [member](const Object& o) { return FieldTraits<F>::toValue(static_cast<const T&>(o).*member); };
        f.set = [member](Object& o, const Value& v, std::string& err) {
            return FieldTraits<F>::fromValue(v, static_cast<T&>(o).*member, err);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    template <class F>
    TypeBuilder& field(const char* name, F* staticMember) {
        FieldInfo f{name, FieldTraits<F>::typeName(), true, nullptr, nullptr, NameId(name),
                    detail::kindOf<F>(), detail::itemKindOf<F>()};
        f.get = [staticMember](const Object&) { return FieldTraits<F>::toValue(*staticMember); };
        f.set = [staticMember](Object&, const Value& v, std::string& err) {
            return FieldTraits<F>::fromValue(v, *staticMember, err);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    /// A field that holds the game's state as it runs (what the AI saw last, a timer, a flag it
    /// keeps), not a setting: read and written like any field (`outpost types` lists it with its
    /// default, scenarios `expect` and `set` it), but a scene file that sets it is refused.
    template <class F, class C>
    TypeBuilder& state(const char* name, F C::*member) {
        field(name, member);
        info_.fields.back().isState = true;
        return *this;
    }

    /// A rule the field bound last must meet.
    TypeBuilder& check(FieldRule rule) {
        FieldInfo& f = info_.fields.back();
        f.set = [set = std::move(f.set), rule = std::move(rule)](Object& o, const Value& v, std::string& err) {
            return rule(v, err) && set(o, v, err);
        };
        return *this;
    }

    /// Calls `hook` on the object after each write of the field bound last through the table
    /// (scene files, scenarios, instantiation), for a class that tells others of its changes.
    template <class C>
    TypeBuilder& afterWrite(void (C::*hook)()) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo& f = info_.fields.back();
        f.set = [set = std::move(f.set), hook](Object& o, const Value& v, std::string& err) {
            if (!set(o, v, err)) return false;
            (static_cast<T&>(o).*hook)();
            return true;
        };
        return *this;
    }

    /// An operation; one returning Routine starts that routine under the operation's name. Binding a
    /// name twice with different argument counts makes one operation that picks by the count.
    template <class R, class C, class... A>
    TypeBuilder& op(const char* name, R (C::*fn)(A...)) {
        static_assert(std::is_base_of_v<C, T>);
        OpInfo op;
        op.name = name;
        op.id = NameId(name);
        op.argTypes = {FieldTraits<std::decay_t<A>>::typeName()...};
        op.isRoutine = std::is_same_v<R, Routine>;
        std::string opName = name;
        op.call = [fn, opName](Object& o, const std::vector<Value>& args, std::string& err) {
            return invokeMember<R>(static_cast<T&>(o), fn, opName, args, err, std::index_sequence_for<A...>{});
        };
        for (OpInfo& same : info_.ops)
            if (same.id == op.id) {
                overload(same, std::move(op.call), sizeof...(A));
                return *this;
            }
        info_.ops.push_back(std::move(op));
        return *this;
    }

private:
    using OpCall = std::function<bool(Object&, const std::vector<Value>&, std::string&)>;
    /// A second operation under the same name is an overload told apart by its argument count.
    static void overload(OpInfo& existing, OpCall added, size_t addedArity) {
        existing.call = [earlier = std::move(existing.call), added = std::move(added), addedArity](
                            Object& o, const std::vector<Value>& args, std::string& err) {
            return args.size() == addedArity ? added(o, args, err) : earlier(o, args, err);
        };
    }

    template <class R, class Fn, size_t... I>
    static bool invokeMember(T& self, Fn fn, const std::string& name, const std::vector<Value>& args,
                             std::string& err, std::index_sequence<I...>) {
        using Args = std::tuple<std::decay_t<std::tuple_element_t<I, typename ArgsOf<Fn>::type>>...>;
        if (args.size() != sizeof...(I)) {
            err = name + " takes " + std::to_string(sizeof...(I)) + " argument(s), got " + std::to_string(args.size());
            return false;
        }
        Args values;
        bool ok = (FieldTraits<std::tuple_element_t<I, Args>>::fromValue(args[I], std::get<I>(values), err) && ...);
        if (!ok) return false;
        if constexpr (std::is_same_v<R, Routine>) {
            static_cast<Behaviour&>(self).startRoutine((self.*fn)(std::get<I>(values)...), name);
        } else {
            (self.*fn)(std::get<I>(values)...);
        }
        return true;
    }

    template <class Fn>
    struct ArgsOf;
    template <class R, class C, class... A>
    struct ArgsOf<R (C::*)(A...)> {
        using type = std::tuple<A...>;
    };

    TypeInfo& info_;
};

namespace detail {
template <class T>
unsigned hookFlags() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        unsigned f = 0;
        if (!std::is_same_v<decltype(&T::onStart), void (Behaviour::*)()>) f |= kHookStart;
        if (!std::is_same_v<decltype(&T::onUpdate), void (Behaviour::*)()>) f |= kHookUpdate;
        if (!std::is_same_v<decltype(&T::onLateUpdate), void (Behaviour::*)()>) f |= kHookLateUpdate;
        if (!std::is_same_v<decltype(&T::onFixedUpdate), void (Behaviour::*)()>) f |= kHookFixedUpdate;
        if (!std::is_same_v<decltype(&T::onTriggerEnter), void (Behaviour::*)(Collider&)>) f |= kHookTriggerEnter;
        if (!std::is_same_v<decltype(&T::onGUI), void (Behaviour::*)()>) f |= kHookGUI;
        if (!std::is_same_v<decltype(&T::onDrawGizmos), void (Behaviour::*)()>) f |= kHookGizmos;
        return f;
    }
}
}  // namespace detail

/// Registers T under `name`. T::bind(TypeBuilder<T>&) declares its own fields; a class whose
/// reflected base is another registered class (not Behaviour or Component) names it as
/// `using Base = ...;` and that base is registered first.
template <class T>
TypeInfo& Registry::add(const std::string& name) {
    auto t = std::make_unique<TypeInfo>();
    t->name = name;
    t->cppType = std::type_index(typeid(T));
    t->isBehaviour = std::is_base_of_v<Behaviour, T>;
    t->hooks = detail::hookFlags<T>();
    if constexpr (!std::is_abstract_v<T>) t->create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (requires { typename T::Base; }) t->base = find(std::type_index(typeid(typename T::Base)));
    else if constexpr (std::is_base_of_v<Behaviour, T> && !std::is_same_v<Behaviour, T>) t->base = find(typeid(Behaviour));
    else if constexpr (!std::is_same_v<Component, T>) t->base = find(typeid(Component));
    TypeInfo& info = insert(std::move(t));
    TypeBuilder<T> builder(info);
    if constexpr (requires { T::bind(builder); }) T::bind(builder);
    return info;
}

// ---- field traits: how each field type maps to a Value ----

template <>
struct FieldTraits<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static std::string typeName() { return "bool"; }
    static Value toValue(bool b) { return Value(b); }
    static bool fromValue(const Value& v, bool& out, std::string& err);
};
template <>
struct FieldTraits<int> {
    static constexpr FieldKind kind = FieldKind::Int;
    static std::string typeName() { return "int"; }
    static Value toValue(int i) { return Value(i); }
    static bool fromValue(const Value& v, int& out, std::string& err);
};
template <>
struct FieldTraits<float> {
    static constexpr FieldKind kind = FieldKind::Float;
    static std::string typeName() { return "float"; }
    static Value toValue(float f) { return Value(f); }
    static bool fromValue(const Value& v, float& out, std::string& err);
};
/// Bit masks (layer masks): stored as an int holding the same 32 bits; -1 is every bit.
template <>
struct FieldTraits<unsigned> {
    static constexpr FieldKind kind = FieldKind::Mask;
    static std::string typeName() { return "mask"; }
    static Value toValue(unsigned u) { return Value(static_cast<int>(u)); }
    static bool fromValue(const Value& v, unsigned& out, std::string& err) {
        if (v.kind() != Value::Kind::Int) {
            err = "expected an integer mask";
            return false;
        }
        out = static_cast<unsigned>(v.asInt());
        return true;
    }
};
template <>
struct FieldTraits<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
    static std::string typeName() { return "string"; }
    static Value toValue(const std::string& s) { return Value(s); }
    static bool fromValue(const Value& v, std::string& out, std::string& err);
};
template <>
struct FieldTraits<Vec3> {
    static constexpr FieldKind kind = FieldKind::Vec3;
    static std::string typeName() { return "Vec3"; }
    static Value toValue(const Vec3& v) { return Value(v); }
    static bool fromValue(const Value& v, Vec3& out, std::string& err);
};
template <>
struct FieldTraits<Vec2> {
    static constexpr FieldKind kind = FieldKind::Vec2;
    static std::string typeName() { return "Vec2"; }
    static Value toValue(const Vec2& v) { return Value(Vec3(v.x, v.y, 0.0f)); }
    static bool fromValue(const Value& v, Vec2& out, std::string& err);
};
template <>
struct FieldTraits<Vec4> {
    static constexpr FieldKind kind = FieldKind::Color;
    static std::string typeName() { return "Color"; }
    static Value toValue(const Vec4& v);
    static bool fromValue(const Value& v, Vec4& out, std::string& err);
};
template <>
struct FieldTraits<Quat> {
    static constexpr FieldKind kind = FieldKind::Quat;
    static std::string typeName() { return "Quat"; }
    static Value toValue(const Quat& q) { return Value(q); }
    static bool fromValue(const Value& v, Quat& out, std::string& err);
};

namespace detail {
/// Resolves a reference value to an object of the wanted C++ type: a scene object, or the first
/// component of that type on the referenced object.
Object* resolveRef(const Value& v, const std::type_info& want, bool wantObject, std::string& err);
std::string typeNameOf(const std::type_info& t);
}  // namespace detail

template <class T>
struct FieldTraits<Handle<T>> {
    static constexpr FieldKind kind = FieldKind::Reference;
    static std::string typeName() {
        if constexpr (std::is_same_v<T, GameObject>) return "GameObject";
        else return detail::typeNameOf(typeid(T));
    }
    static Value toValue(const Handle<T>& h) { return Value::ref(h.get()); }
    static bool fromValue(const Value& v, Handle<T>& out, std::string& err) {
        if (v.isNone()) {
            out = nullptr;
            return true;
        }
        Object* o = detail::resolveRef(v, typeid(T), std::is_same_v<T, GameObject>, err);
        if (!o && !err.empty()) return false;
        out = static_cast<T*>(o);
        return true;
    }
};

template <class F>
struct FieldTraits<std::vector<F>> {
    static constexpr FieldKind kind = FieldKind::List;
    using Item = F;
    static std::string typeName() { return "list<" + FieldTraits<F>::typeName() + ">"; }
    static Value toValue(const std::vector<F>& l) {
        std::vector<Value> items;
        items.reserve(l.size());
        for (const auto& x : l) items.push_back(FieldTraits<F>::toValue(x));
        return Value::list(std::move(items));
    }
    static bool fromValue(const Value& v, std::vector<F>& out, std::string& err) {
        if (v.kind() != Value::Kind::List) {
            err = "expected a list";
            return false;
        }
        std::vector<F> items(v.asList().size());
        for (size_t i = 0; i < items.size(); ++i)
            if (!FieldTraits<F>::fromValue(v.asList()[i], items[i], err)) {
                err = "item " + std::to_string(i) + ": " + err;
                return false;
            }
        out = std::move(items);
        return true;
    }
};

/// Where a call of an operation on `target` goes: to the component itself when it has the
/// operation, else (for an object, or a component without it) to the first living component of the
/// object that has it. Scene events, the scene loader's checks and the scenario runner all ask here.
struct OpTarget {
    Component* receiver = nullptr;
    const OpInfo* op = nullptr;
    explicit operator bool() const { return op != nullptr; }
};
OpTarget findOperation(Object& target, NameId op);

/// Registers the engine's own component types (transform-less UI, physics, audio...).
void registerEngineTypes();

}  // namespace o17
