#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace tarnwick::Extensions {

// The names of enumeration values, for log lines and messages. Names are read from the compiler's
// spelling of each value, so only values within NameRangeMin..NameRangeMax are looked up; any
// other value, and a value without a name, reads as its number.
class EnumExt {
public:
    static constexpr long long NameRangeMin = -128;
    static constexpr long long NameRangeMax = 255;

    template <class T>
    requires std::is_enum_v<T>
    static std::string NameOf(T value) {
        using U = std::underlying_type_t<T>;
        constexpr long long lo = Lowest<T>();
        const U raw = static_cast<U>(value);
        if (InNameRange<T>(raw)) {
            const std::string_view name = Names<T>()[static_cast<std::size_t>(raw - lo)];
            if (!name.empty()) return std::string(name);
        }
        if constexpr (std::is_same_v<U, bool>) return raw ? "1" : "0";
        return std::to_string(raw);
    }

private:
    template <class T>
    static constexpr long long Lowest() {
        using Limits = std::numeric_limits<std::underlying_type_t<T>>;
        return std::max<long long>(NameRangeMin, static_cast<long long>(Limits::min()));
    }
    template <class T>
    static constexpr long long Highest() {
        using Limits = std::numeric_limits<std::underlying_type_t<T>>;
        // An unsigned 64-bit maximum does not fit a long long; the clamp happens first.
        if constexpr (Limits::max() > static_cast<std::make_unsigned_t<long long>>(NameRangeMax))
            return NameRangeMax;
        else
            return std::min<long long>(NameRangeMax, static_cast<long long>(Limits::max()));
    }
    template <class T, class U>
    static constexpr bool InNameRange(U raw) {
        if constexpr (std::is_signed_v<U>)
            return raw >= Lowest<T>() && raw <= Highest<T>();
        else
            return static_cast<unsigned long long>(raw) <=
                   static_cast<unsigned long long>(Highest<T>());
    }

    // The compiler spells a named value "Scope::Kind::Name" (or "Name") and any other as a cast,
    // "(Scope::Kind)5"; the name is the part after the last "::" when it is an identifier.
    template <auto V>
    static constexpr std::string_view Spelling() {
        constexpr std::string_view signature = __PRETTY_FUNCTION__;
        constexpr std::size_t marker = signature.find("V = ");
        if (marker == std::string_view::npos) return {};
        constexpr std::size_t start = marker + 4;
        constexpr std::size_t end = signature.find_first_of(";]", start);
        constexpr std::string_view spelled = signature.substr(start, end - start);
        constexpr std::size_t colons = spelled.rfind("::");
        constexpr std::string_view last =
            colons == std::string_view::npos ? spelled : spelled.substr(colons + 2);
        if (last.empty() || last.find_first_of("()") != std::string_view::npos) return {};
        const char first = last.front();
        const bool identifier =
            first == '_' || (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z');
        return identifier ? last : std::string_view{};
    }

    template <class T, long long Lo, long long... I>
    static constexpr auto Table(std::integer_sequence<long long, I...>) {
        return std::array<std::string_view, sizeof...(I)>{Spelling<static_cast<T>(Lo + I)>()...};
    }

    template <class T>
    static const auto& Names() {
        static constexpr auto names = Table<T, Lowest<T>()>(
            std::make_integer_sequence<long long, Highest<T>() - Lowest<T>() + 1>{});
        return names;
    }
};

}  // namespace tarnwick::Extensions
