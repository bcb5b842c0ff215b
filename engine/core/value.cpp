// SPDX-License-Identifier: MIT
// Implements Value (platform/value.h): a field's value as scenes and scenarios write it.
#include "platform/value.h"

#include <cstdio>
#include <initializer_list>
#include <sstream>

namespace o17 {

// Builds reference and list values, finds the game object behind a reference, and turns a value
// into text. toString calls itself for the items of a list and leans on num for floats, tuple for
// vectors and quaternions, and scenePath for references, while kindName needs only a kind.
Value Value::ref(Object* o) {
    Value v;
    v.kind_ = Kind::Ref;
    v.ref_ = o;
    return v;
}

Value Value::list(std::vector<Value> items) {
    Value v;
    v.kind_ = Kind::List;
    v.list_ = std::move(items);
    return v;
}

// A component reference gives the object that holds it, so callers can treat both sorts of
// reference alike; an empty reference gives null.
GameObject* Value::asGameObject() const {
    Object* o = asRef();
    if (!o) return nullptr;
    if (auto* go = dynamic_cast<GameObject*>(o)) return go;
    if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
    return nullptr;
}

std::string scenePath(const GameObject* o) {
    if (!o) return "none";
    std::string path;
    // Climbs to the root, putting each name in front: Lamp under Room under House gives
    // /House/Room/Lamp. Siblings that share a name share a path.
    for (const GameObject* g = o; g; g = g->parent()) path = "/" + g->name + path;
    return path;
}

namespace {
std::string num(float f) {
    char buf[48];
    // Six significant digits without trailing zeros: 0.5 stays 0.5, but 1234567 becomes
    // 1.23457e+06, so the text may not read back as the same float.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
    return buf;
}

/// "(x,y,z)": appended piece by piece (prepending to a temporary trips a false overlap warning
/// in GCC 12 at -O3).
std::string tuple(std::initializer_list<float> parts) {
    std::string s = "(";
    for (float f : parts) {
        // Only the opening bracket is there before the first part, so no comma leads.
        if (s.size() > 1) s += ',';
        s += num(f);
    }
    s += ')';
    return s;
}
}  // namespace

std::string Value::toString() const {
    switch (kind_) {
        case Kind::None: return "none";
        case Kind::Bool: return b_ ? "true" : "false";
        case Kind::Int: return std::to_string(i_);
        case Kind::Float: return num(f_);
        case Kind::String: return "\"" + s_ + "\"";
        case Kind::Vec3: return tuple({v_.x, v_.y, v_.z});
        case Kind::Quat: return tuple({q_.x, q_.y, q_.z, q_.w});
        case Kind::Ref: {
            Object* o = asRef();
            if (!o) return "none";
            if (auto* c = dynamic_cast<Component*>(o)) return scenePath(c->gameObject()) + ":" + c->typeName();
            return scenePath(static_cast<GameObject*>(o));
        }
        case Kind::List: {
            std::string s = "[";
            for (size_t i = 0; i < list_.size(); ++i) s += (i ? ", " : "") + list_[i].toString();
            return s + "]";
        }
    }
    return "?";
}

const char* Value::kindName(Kind k) {
    switch (k) {
        case Kind::None: return "none";
        case Kind::Bool: return "bool";
        case Kind::Int: return "int";
        case Kind::Float: return "float";
        case Kind::String: return "string";
        case Kind::Vec3: return "vector";
        case Kind::Quat: return "quaternion";
        case Kind::Ref: return "reference";
        case Kind::List: return "list";
    }
    return "?";
}

}  // namespace o17
