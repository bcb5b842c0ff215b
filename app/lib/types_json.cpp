// SPDX-License-Identifier: MIT
// `outpost types`: the reflection table as JSON.
#include "app/lib/types_json.h"

#include "platform/reflection.h"

#include <nlohmann/json.hpp>

namespace o17::app {
namespace {
// Lists convert element by element through recursion, so nested lists become nested arrays.
// References are written as their text, since JSON has no object links.
nlohmann::json toJson(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::None: return nullptr;
        case Value::Kind::Bool: return v.asBool();
        case Value::Kind::Int: return v.asInt();
        // A NaN or infinite value is printed as null, as JSON has no form for it.
        case Value::Kind::Float: return v.asFloat();
        case Value::Kind::String: return v.asString();
        case Value::Kind::Vec3: return {v.asVec3().x, v.asVec3().y, v.asVec3().z};
        case Value::Kind::Quat: return {v.asQuat().x, v.asQuat().y, v.asQuat().z, v.asQuat().w};
        case Value::Kind::Ref: return v.toString();
        case Value::Kind::List: {
            nlohmann::json a = nlohmann::json::array();
            for (const Value& x : v.asList()) a.push_back(toJson(x));
            return a;
        }
    }
    // Reached only by a kind the switch does not list; without a default case the compiler can
    // warn when a new kind is added.
    return nullptr;
}
}  // namespace

// Lists only what the registry holds at the time of the call, so the types must be registered
// first; an empty registry gives "[]". Object keys print in alphabetical order, whatever order
// they are set in.
std::string typesJson() {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& t : Registry::get().types()) {
        nlohmann::json type;
        type["name"] = t->name;
        type["base"] = t->base ? nlohmann::json(t->base->name) : nlohmann::json(nullptr);
        type["behaviour"] = t->isBehaviour;
        // Defaults are read off a fresh instance, so they are exactly what a scene object starts with.
        std::unique_ptr<Component> sample = t->create ? t->create() : nullptr;
        nlohmann::json fields = nlohmann::json::array();
        for (const FieldInfo& f : t->fields) {
            nlohmann::json jf{{"name", f.name}, {"type", f.typeName}, {"static", f.isStatic}, {"state", f.isState}};
            // Reading needs an instance, so static fields and types that cannot be created get
            // null. A field whose value is None also prints null.
            jf["default"] = sample && !f.isStatic ? toJson(f.get(*sample)) : nlohmann::json(nullptr);
            fields.push_back(jf);
        }
        type["fields"] = fields;
        nlohmann::json ops = nlohmann::json::array();
        // Each pair starts with a string key, so the braces build one object per operation, not a
        // nested array.
        for (const OpInfo& o : t->ops) ops.push_back({{"name", o.name}, {"args", o.argTypes}, {"routine", o.isRoutine}});
        type["operations"] = ops;
        out.push_back(type);
    }
    return out.dump(2);
}

}  // namespace o17::app
