/*
 * Draws random GUIDs from one generator shared by the whole process and formats them as text.
 */
#include "engine/services/Guid.h"

#include <mutex>
#include <random>

namespace engine {

Guid Guid::NewGuid() {
    // Seeded once from the OS; GUIDs must differ between runs, unlike the game's seeded draws.
    static std::mutex mutex;
    static std::mt19937_64 engine{std::random_device{}()};
    Guid guid;
    {
        // Each draw changes the generator's state, so threads have to take turns.
        std::lock_guard lock(mutex);
        for (int i = 0; i < 16; i += 8) {
            std::uint64_t bits = engine();
            for (int b = 0; b < 8; ++b)
                guid._bytes[i + b] = static_cast<std::uint8_t>(bits >> (8 * b));
        }
    }
    // The high half of byte 6 becomes 4, the version, so 0xAB turns into 0x4B. The top two bits of
    // byte 8 become binary 10, the variant.
    guid._bytes[6] = static_cast<std::uint8_t>((guid._bytes[6] & 0x0F) | 0x40);
    guid._bytes[8] = static_cast<std::uint8_t>((guid._bytes[8] & 0x3F) | 0x80);
    return guid;
}

std::string Guid::ToString() const {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    // 32 digits and 4 dashes.
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(digits[_bytes[i] >> 4]);
        text.push_back(digits[_bytes[i] & 0x0F]);
    }
    return text;
}

}  // namespace engine
