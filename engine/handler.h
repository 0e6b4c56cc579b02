#pragma once
// An event handler with identity: the same (object, member function) pair, or the
// same name, compares equal, so attaching it twice has no further effect and it can
// be detached. A handler whose object is a discarded clip, or a Lifetime that has ended,
// does nothing.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/event.h"
#include "engine/lifetime.h"

namespace ke {

class Clip;
std::weak_ptr<void> lifeOf(const Clip* clip);

class Handler {
public:
    template <class T>
    Handler(T* object, void (T::*method)(Event&))
        : object_(object), type_(typeid(T)), call_([object, method](Event& e) { (object->*method)(e); }) {
        static_assert(sizeof(method) <= sizeof(methodBytes_));
        std::memcpy(methodBytes_.data(), &method, sizeof(method));
        if constexpr (std::is_base_of_v<Clip, T>) {
            life_ = lifeOf(object);
            bound_ = true;
        } else if constexpr (std::is_base_of_v<Lifetime, T>) {
            life_ = static_cast<const Lifetime*>(object)->life();
            bound_ = true;
        }
    }

    // A handler known by name, for callers that are not clips.
    static Handler named(std::string name, std::function<void(Event&)> call) {
        Handler h;
        h.name_ = std::move(name);
        h.call_ = std::move(call);
        return h;
    }

    bool operator==(const Handler& other) const {
        return object_ == other.object_ && type_ == other.type_ && methodBytes_ == other.methodBytes_ &&
               name_ == other.name_;
    }

    // False once the clip or Lifetime the handler belongs to has gone.
    bool alive() const { return !bound_ || !life_.expired(); }
    void operator()(Event& e) const {
        if (alive()) call_(e);
    }

private:
    Handler() : type_(typeid(void)) {}
    const void* object_ = nullptr;
    std::type_index type_;
    std::array<unsigned char, 2 * sizeof(void*)> methodBytes_{};
    std::string name_;
    std::function<void(Event&)> call_;
    std::weak_ptr<void> life_;
    bool bound_ = false;
};

}  // namespace ke
