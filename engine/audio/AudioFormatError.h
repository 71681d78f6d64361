#pragma once
#include <stdexcept>

namespace engine {

// Sound data that cannot be used: a damaged or unsupported file, or samples that do not fit
// their channel count.
class AudioFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
