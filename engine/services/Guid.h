#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace engine {

// A random (version 4) GUID.
class Guid {
public:
    static Guid NewGuid();
    // The standard text form: 32 lower-case hexadecimal digits in groups 8-4-4-4-12.
    std::string ToString() const;
    const std::array<std::uint8_t, 16>& Bytes() const { return _bytes; }
    friend bool operator==(const Guid&, const Guid&) = default;

private:
    std::array<std::uint8_t, 16> _bytes{};
};

}  // namespace engine
