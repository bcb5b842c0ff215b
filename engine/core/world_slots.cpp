// SPDX-License-Identifier: MIT
// The world's object slots: every object and component holds one, and a handle is a slot and a
// generation, so a freed slot reads as gone and a reused one has a new generation.
#include "engine/core/world.h"

#include "platform/check.h"
#include "platform/reflection.h"

#include <typeindex>
#include <unordered_map>

namespace o17 {

World& World::get() {
    static World w;
    return w;
}

Object* resolveHandle(uint32_t slot, uint32_t generation) { return World::get().resolve(slot, generation); }

Object* detail::missedHandle(const std::type_info& type, bool assigned, const void* caller) {
    programmerErrorAt(placeOfCode(caller),
                      std::string(assigned ? "stale" : "null") + " handle to " + typeNameOf(type) + " dereferenced");
    return World::get().standIn(type);
}

Object* World::standIn(const std::type_info& type) {
    static std::unordered_map<std::type_index, Object*> made;
    Object*& kept = made[std::type_index(type)];
    if (kept) return kept;
    static GameObject* const holder = new GameObject("(missing)");
    if (type == typeid(GameObject) || type == typeid(Object)) return kept = holder;
    const TypeInfo* info = Registry::get().find(std::type_index(type));
    if (!info || !info->create) return nullptr;
    Component* c = info->create().release();
    c->owner_ = holder;
    c->type_ = info;
    return kept = c;
}

Object::Object() { World::get().allocSlot(this); }

Object::~Object() { World::get().freeSlot(this); }

uint32_t World::allocSlot(Object* o) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
        hookPlaces_.push_back({});
    }
    slots_[index].obj = o;
    hookPlaces_[index] = {};
    o->slot_ = index;
    o->gen_ = slots_[index].gen;
    return index;
}

void World::freeSlot(Object* o) {
    if (o->slot_ == 0 || o->slot_ >= slots_.size()) return;
    Slot& s = slots_[o->slot_];
    if (s.obj != o) return;
    s.obj = nullptr;
    ++s.gen;
    freeSlots_.push_back(o->slot_);
}

bool World::isLiveComponentPointer(Object* o) const {
    // Components are only reached through their slot; a freed one no longer owns it.
    return o->slot_ < slots_.size() && slots_[o->slot_].obj == o;
}

}  // namespace o17
