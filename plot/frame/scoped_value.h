// A member set for the length of a scope and given back on every way out of it,
// exceptions included: the frame cycle runs the user's scene, which may throw.
#pragma once

#include <utility>

namespace liveplot {

template <class T>
class ScopedValue {
public:
    ScopedValue(T& target, T value) : target_(target), saved_(std::exchange(target, std::move(value))) {}
    ~ScopedValue() { target_ = std::move(saved_); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& target_;
    T saved_;
};

}  // namespace liveplot
