#pragma once
// A field that belongs to one live component (a bound pointer, a sequence handle, a cache, a
// counter of what happened at run time). Instantiate copies a component with its defaulted copy
// constructor, so its settings can never be forgotten; a field wrapped in InstanceState starts the
// copy from the field's initial value (value-initialized T, or the value it was declared with)
// instead of sharing the original's state.
//
//   InstanceState<Text*> _populationText;   // bound in Start, null in a fresh copy
#include <type_traits>
#include <utility>

template <class T>
class InstanceState {
public:
    InstanceState() = default;
    // Explicit, so that `cond ? nullptr : field` reads the field instead of copying (and so
    // resetting) a temporary InstanceState.
    explicit InstanceState(T value) : _initial(value), _value(std::move(value)) {}
    InstanceState(const InstanceState& other) : _initial(other._initial), _value(other._initial) {}
    InstanceState(InstanceState&&) = default;
    InstanceState& operator=(const InstanceState& other) {
        if (this != &other) _value = other._value;
        return *this;
    }
    InstanceState& operator=(InstanceState&&) = default;
    InstanceState& operator=(T value) {
        _value = std::move(value);
        return *this;
    }

    T& Get() { return _value; }
    const T& Get() const { return _value; }
    operator T&() { return _value; }              // NOLINT
    operator const T&() const { return _value; }  // NOLINT
    T& operator->() requires std::is_pointer_v<T> { return _value; }
    T operator->() const requires std::is_pointer_v<T> { return _value; }
    T* operator->() requires(!std::is_pointer_v<T>) { return &_value; }
    const T* operator->() const requires(!std::is_pointer_v<T>) { return &_value; }

private:
    T _initial{};  // what a copy starts from
    T _value{};
};
