#pragma once
// The life of an object that attaches handlers but is not a clip (a part of the game the
// root owns): a Handler bound to it does nothing once the object is gone, as a discarded
// clip's handlers do.
#include <memory>

namespace ke {

class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    std::weak_ptr<void> life() const { return life_; }

private:
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace ke
