// SPDX-License-Identifier: MIT
// A dynamically typed value: what scene files, scenarios, buttons and messages pass around.
#pragma once

#include "platform/math.h"
#include "platform/object.h"

#include <string>
#include <vector>

namespace o17 {

class Value {
public:
    enum class Kind { None, Bool, Int, Float, String, Vec3, Quat, Ref, List };

    Value() = default;
    Value(bool b) : kind_(Kind::Bool), b_(b) {}
    Value(int i) : kind_(Kind::Int), i_(i) {}
    Value(float f) : kind_(Kind::Float), f_(f) {}
    Value(double f) : kind_(Kind::Float), f_(static_cast<float>(f)) {}
    Value(const char* s) : kind_(Kind::String), s_(s) {}
    Value(std::string s) : kind_(Kind::String), s_(std::move(s)) {}
    Value(const Vec3& v) : kind_(Kind::Vec3), v_(v) {}
    Value(const Quat& q) : kind_(Kind::Quat), q_(q) {}
    /// A reference to an object or a component (null handle: a reference to nothing).
    static Value ref(Object* o);
    static Value list(std::vector<Value> items);

    Kind kind() const { return kind_; }
    bool isNone() const { return kind_ == Kind::None; }
    bool isNumber() const { return kind_ == Kind::Int || kind_ == Kind::Float; }

    bool asBool() const { return b_; }
    int asInt() const { return kind_ == Kind::Float ? static_cast<int>(f_) : i_; }
    float asFloat() const { return kind_ == Kind::Int ? static_cast<float>(i_) : f_; }
    const std::string& asString() const { return s_; }
    const Vec3& asVec3() const { return v_; }
    const Quat& asQuat() const { return q_; }
    /// The referenced object, or null when gone or not a reference.
    Object* asRef() const { return kind_ == Kind::Ref ? ref_.get() : nullptr; }
    /// The scene object meant by a reference (a component's owner for a component reference).
    GameObject* asGameObject() const;
    const std::vector<Value>& asList() const { return list_; }

    /// Human-readable form used in scenario failures and `outpost types` ("120", "1.5", "\"text\"",
    /// "(1,2,3)", "none", "/Root/Child", "[a, b]").
    std::string toString() const;
    static const char* kindName(Kind k);

private:
    Kind kind_ = Kind::None;
    bool b_ = false;
    int i_ = 0;
    float f_ = 0;
    std::string s_;
    Vec3 v_{0};
    Quat q_{1, 0, 0, 0};
    Handle<Object> ref_;
    std::vector<Value> list_;
};

/// The scene path of an object ("/Root/Child"), used in messages and value printing.
std::string scenePath(const GameObject* o);

}  // namespace o17
