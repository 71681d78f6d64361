#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A reference whose target was destroyed (or never set) was used.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An untyped value was read as a type it does not hold.
class InvalidCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An operation that this type deliberately does not offer.
class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A delegate that holds no callback was called.
class EmptyDelegateError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace engine
