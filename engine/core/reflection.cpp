// SPDX-License-Identifier: MIT
// Implements the reflection registry (platform/reflection.h): types, fields, operations and their values.
#include "platform/reflection.h"

#include "engine/core/world.h"
#include "platform/check.h"
#include "platform/event.h"
#include "platform/log.h"

#include <algorithm>
#include <cxxabi.h>

namespace o17 {

// Keeps one process-wide list of TypeInfo records and finds them by name or by C++ type; member
// lookups follow `base` links, so a type also offers what its bases declare. The FieldTraits
// conversions turn a Value into a C++ field and report a misfit through `err`. References resolve
// to a living component through the same registry, and an Event stores targets with operation
// names that findOperation matches to a receiver when the event is invoked. The rule makers at the
// end return checks that judge a Value by its content.
Registry& Registry::get() {
    static Registry r;
    return r;
}

// A second table under a known name is moved into the existing TypeInfo instead of being appended,
// so the object keeps its address and `base` pointers to it still hold. Names therefore stay
// unique in the list.
TypeInfo& Registry::insert(std::unique_ptr<TypeInfo> t) {
    for (auto& existing : types_)
        if (existing->name == t->name) {
            *existing = std::move(*t);  // re-registration (tests) replaces the table
            return *existing;
        }
    types_.push_back(std::move(t));
    return *types_.back();
}

const TypeInfo* Registry::find(const std::string& name) const {
    for (auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

const TypeInfo* Registry::find(const std::type_index& ti) const {
    for (auto& t : types_)
        if (t->cppType == ti) return t.get();
    return nullptr;
}

const TypeInfo& typeOf(const std::type_info& t) {
    const TypeInfo* info = Registry::get().find(std::type_index(t));
    if (!info) {
        static TypeInfo unknown;
        programmerError("type not registered: " + detail::typeNameOf(t));
        return unknown;
    }
    return *info;
}

// Searches the type itself before its bases, so a field redeclared in a derived type hides the
// base's field of the same name. Null when no level has it.
const FieldInfo* TypeInfo::field(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::op(const std::string& n) const { return op(NameId(n)); }

const OpInfo* TypeInfo::op(NameId n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& o : t->ops)
            if (o.id == n) return &o;
    return nullptr;
}

// An addressed component gets the first chance, so its own operation wins over one of the same
// name on a sibling. Otherwise the first living component of the object, in held order, that has
// the operation receives it. An empty OpTarget means nobody does.
OpTarget findOperation(Object& target, NameId op) {
    auto* comp = dynamic_cast<Component*>(&target);
    if (comp && comp->alive())
        if (const OpInfo* info = comp->type().op(op)) return {comp, info};
    GameObject* go = comp ? comp->gameObject() : static_cast<GameObject*>(&target);
    for (size_t i = 0; i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (!c->alive()) continue;
        if (const OpInfo* info = c->type().op(op)) return {c, info};
    }
    return {};
}

bool TypeInfo::isA(const TypeInfo& other) const {
    // Compares addresses, not names, which works because each registered type has a single
    // TypeInfo. A type counts as its own kind.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

// Base fields come first, then the type's own, in declaration order. Unlike field(), nothing is
// hidden: a name declared at two levels is listed twice.
std::vector<const FieldInfo*> TypeInfo::allFields() const {
    std::vector<const FieldInfo*> out;
    if (base) out = base->allFields();
    for (auto& f : fields) out.push_back(&f);
    return out;
}

std::vector<const OpInfo*> TypeInfo::allOps() const {
    std::vector<const OpInfo*> out;
    if (base) out = base->allOps();
    for (auto& o : ops) out.push_back(&o);
    return out;
}

// ---------------------------------------------------------------- scalar traits

namespace {
// Returns false every time, so a converter can fill `err` and fail in one return statement.
bool mismatch(const Value& v, const char* want, std::string& err) {
    err = std::string("expected ") + want + ", got " + Value::kindName(v.kind()) + " " + v.toString();
    return false;
}
}  // namespace

bool FieldTraits<bool>::fromValue(const Value& v, bool& out, std::string& err) {
    if (v.kind() != Value::Kind::Bool) return mismatch(v, "true or false", err);
    out = v.asBool();
    return true;
}

bool FieldTraits<int>::fromValue(const Value& v, int& out, std::string& err) {
    // Only the Int kind passes, so a fractional number is refused rather than cut off; the float
    // converter takes any number.
    if (v.kind() != Value::Kind::Int) return mismatch(v, "an integer", err);
    out = v.asInt();
    return true;
}

bool FieldTraits<float>::fromValue(const Value& v, float& out, std::string& err) {
    if (!v.isNumber()) return mismatch(v, "a number", err);
    out = v.asFloat();
    return true;
}

bool FieldTraits<std::string>::fromValue(const Value& v, std::string& out, std::string& err) {
    if (v.kind() != Value::Kind::String) return mismatch(v, "a string", err);
    out = v.asString();
    return true;
}

namespace {
// Reads exactly `n` numbers from a list of that length, or the first `n` parts of a Vec3 when n is
// at most 3. On false, `out` may be partly written, so callers pass a scratch array.
bool numbersOf(const Value& v, float* out, size_t n) {
    if (v.kind() == Value::Kind::Vec3 && n <= 3) {
        for (size_t i = 0; i < n; ++i) out[i] = v.asVec3()[static_cast<int>(i)];
        return true;
    }
    if (v.kind() != Value::Kind::List || v.asList().size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!v.asList()[i].isNumber()) return false;
        out[i] = v.asList()[i].asFloat();
    }
    return true;
}
}  // namespace

bool FieldTraits<Vec3>::fromValue(const Value& v, Vec3& out, std::string& err) {
    float f[3];
    if (!numbersOf(v, f, 3)) return mismatch(v, "a vector (x,y,z)", err);
    out = {f[0], f[1], f[2]};
    return true;
}

bool FieldTraits<Vec2>::fromValue(const Value& v, Vec2& out, std::string& err) {
    float f[3] = {0, 0, 0};
    // A Vec3 or a list of two matches the first try and a list of three the second; the third
    // number is dropped, so [4, 5, 6] gives (4, 5).
    if (!numbersOf(v, f, 2) && !numbersOf(v, f, 3)) return mismatch(v, "a vector (x,y)", err);
    out = {f[0], f[1]};
    return true;
}

bool FieldTraits<Vec4>::fromValue(const Value& v, Vec4& out, std::string& err) {
    float f[4];
    if (!numbersOf(v, f, 4)) return mismatch(v, "four numbers [r, g, b, a]", err);
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

Value FieldTraits<Vec4>::toValue(const Vec4& v) { return Value::list({v.x, v.y, v.z, v.w}); }

bool FieldTraits<Quat>::fromValue(const Value& v, Quat& out, std::string& err) {
    // A quaternion is taken as it is; three numbers are read as euler angles.
    if (v.kind() == Value::Kind::Quat) {
        out = v.asQuat();
        return true;
    }
    float f[3];
    if (!numbersOf(v, f, 3)) return mismatch(v, "euler angles (x,y,z)", err);
    out = math::euler(f[0], f[1], f[2]);
    return true;
}

// ---------------------------------------------------------------- references

namespace detail {

// Prefers the registered name. Otherwise the demangled C++ name is cut after its last "::", so
// "o17::Camera" becomes "Camera"; if demangling fails, the raw name is used. The demangled buffer
// is malloc'ed, hence the free.
std::string typeNameOf(const std::type_info& t) {
    if (const TypeInfo* info = Registry::get().find(std::type_index(t))) return info->name;
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string s = status == 0 && d ? d : t.name();
    std::free(d);
    auto colon = s.rfind("::");
    return colon == std::string::npos ? s : s.substr(colon + 2);
}

// A null result has two meanings, told apart by `err`: empty means the reference points at
// nothing, filled means that it has the wrong kind or that no matching component was found. That
// is why `err` is cleared first.
Object* resolveRef(const Value& v, const std::type_info& want, bool wantObject, std::string& err) {
    err.clear();
    if (v.kind() != Value::Kind::Ref) {
        err = std::string("expected a reference, got ") + Value::kindName(v.kind()) + " " + v.toString();
        return nullptr;
    }
    Object* o = v.asRef();
    if (!o) return nullptr;  // a reference to nothing (or to something gone)
    if (wantObject) return v.asGameObject();
    const TypeInfo* wantInfo = Registry::get().find(std::type_index(want));
    auto fits = [&](Component* c) {
        // With a registered wanted type, derived components fit too; without one only the exact
        // C++ type does.
        return wantInfo ? c->type().isA(*wantInfo) : std::type_index(typeid(*c)) == std::type_index(want);
    };
    if (auto* c = dynamic_cast<Component*>(o)) {
        if (fits(c)) return c;
        // A component of another type still leads to its object, so a reference to one component
        // can supply a living sibling of the wanted type.
        o = c->gameObject();
    }
    auto* go = static_cast<GameObject*>(o);
    for (auto& c : go->components())
        if (c->alive() && fits(c.get())) return c.get();
    err = "no " + typeNameOf(want) + " on " + scenePath(go);
    return nullptr;
}

}  // namespace detail

// ---------------------------------------------------------------- events

Value FieldTraits<Event>::toValue(const Event& e) {
    // Each call becomes [target, "operation", args...], the shape fromValue reads back. The opId
    // is left out because it can be rebuilt from the name.
    std::vector<Value> calls;
    for (const EventCall& c : e.calls) {
        std::vector<Value> item{Value::ref(c.target.get()), Value(c.op)};
        for (const Value& a : c.args) item.push_back(a);
        calls.push_back(Value::list(std::move(item)));
    }
    return Value::list(std::move(calls));
}

bool FieldTraits<Event>::fromValue(const Value& v, Event& out, std::string& err) {
    if (v.kind() != Value::Kind::List) {
        err = "expected a list of calls";
        return false;
    }
    // Built aside and moved into `out` only at the end, so a bad call halfway through leaves the
    // old event untouched.
    Event e;
    for (const Value& call : v.asList()) {
        const auto& parts = call.asList();
        if (call.kind() != Value::Kind::List || parts.size() < 2 || parts[0].kind() != Value::Kind::Ref ||
            parts[1].kind() != Value::Kind::String) {
            err = "a call is [target, \"operation\", args...]";
            return false;
        }
        EventCall c;
        c.target = parts[0].asRef();
        c.op = parts[1].asString();
        c.opId = NameId(c.op);
        c.args.assign(parts.begin() + 2, parts.end());
        e.calls.push_back(std::move(c));
    }
    out = std::move(e);
    return true;
}

void Event::invoke() const {
    // Copy first: a call may change the event's owner (a button that destroys its panel).
    std::vector<EventCall> snapshot = calls;
    for (const EventCall& c : snapshot) {
        // Looked up just before its own call, since an earlier call in the list may have destroyed
        // this target.
        Object* target = c.target.get();
        if (!target) {
            Debug::error("event call " + c.op + ": target is gone");
            continue;
        }
        // Calls filled in by code may carry only the name; the id is then made here.
        const NameId op = c.opId.empty() ? NameId(c.op) : c.opId;
        OpTarget to = findOperation(*target, op);
        if (!to) {
            auto* comp = dynamic_cast<Component*>(target);
            Debug::error("event call: no operation " + c.op + " on " +
                         scenePath(comp ? comp->gameObject() : static_cast<GameObject*>(target)));
            continue;
        }
        // A refused delivery ends the whole event, not just this call, while a missing target or
        // operation only skips to the next one.
        if (!World::get().countDelivery(op)) return;
        std::string err;
        if (!to.op->call(*to.receiver, c.args, err)) Debug::error("event call " + c.op + ": " + err);
    }
}

// Judges numbers only: 0 and -1 fail, 0.5 passes, and a value of another kind passes.
FieldRule aboveZero() {
    return [](const Value& v, std::string& err) {
        if (!v.isNumber() || v.asFloat() > 0) return true;
        err = "expected a number above 0, got " + v.toString();
        return false;
    };
}

FieldRule sizeRule() {
    return [](const Value& v, std::string& err) {
        if (v.kind() != Value::Kind::Vec3) return true;
        const Vec3 s = v.asVec3();
        // Flat sizes are allowed: (0, 2, 0) passes, while (0, 0, 0) and (1, -1, 1) fail.
        if (s.x >= 0 && s.y >= 0 && s.z >= 0 && (s.x > 0 || s.y > 0 || s.z > 0)) return true;
        err = "expected a size (no part below 0, not all 0), got " + v.toString();
        return false;
    };
}

// Both ends are included. In a list each number must be in range, so with 1 to 4 the list [1, 4]
// passes and [1, 5] fails; items that are not numbers are passed over, and an empty list passes.
FieldRule countRule(int lo, int hi) {
    return [lo, hi](const Value& v, std::string& err) {
        auto inRange = [&](const Value& item) {
            return !item.isNumber() || (item.asFloat() >= static_cast<float>(lo) && item.asFloat() <= static_cast<float>(hi));
        };
        bool ok = v.kind() == Value::Kind::List ? std::all_of(v.asList().begin(), v.asList().end(), inRange) : inRange(v);
        if (ok) return true;
        err = "expected a count from " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " + v.toString();
        return false;
    };
}

FieldRule groundSizeRule(float max) {
    return [max](const Value& v, std::string& err) {
        if (v.kind() != Value::Kind::Vec3) return true;
        const Vec3 s = v.asVec3();
        // Only y may be 0: with a max of 100, (10, 0, 10) passes but (0, 1, 10) and (10, 0, 101)
        // do not.
        auto within = [max](float f, bool zeroAllowed) { return (zeroAllowed ? f >= 0 : f > 0) && f <= max; };
        if (within(s.x, false) && within(s.y, true) && within(s.z, false)) return true;
        err = "expected a ground size (x and z above 0, y not below 0, none above " + std::to_string(static_cast<int>(max)) +
              "), got " + v.toString();
        return false;
    };
}

// The returned rule owns its copy of the names, so it can outlive the caller's list. The match is
// exact, including case.
FieldRule emptyOrOneOf(std::vector<std::string> names, std::string what) {
    return [names = std::move(names), what = std::move(what)](const Value& v, std::string& err) {
        if (v.kind() != Value::Kind::String || v.asString().empty()) return true;
        if (std::find(names.begin(), names.end(), v.asString()) != names.end()) return true;
        err = "unknown " + what + " '" + v.asString() + "'";
        return false;
    };
}

}  // namespace o17
