#pragma once
#include <algorithm>
#include <cstddef>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace tarnwick::Runtime {

// The values an enumeration is searched over; specialize for enumerations with values outside it.
template <class T>
struct EnumSearchRange {
    static constexpr long long min = -128;
    static constexpr long long max = 255;
};

class EnumUtils {
public:
    // Every named value of the scoped enumeration T within its search range, once each, in
    // ascending order of value.
    template <class T>
    static std::vector<T> GetAllEnumValues() {
        static_assert(std::is_enum_v<T>, "GetAllEnumValues needs an enumeration");
        using Limits = std::numeric_limits<std::underlying_type_t<T>>;
        constexpr long long lo = std::max<long long>(EnumSearchRange<T>::min, Limits::min());
        constexpr long long hi =
            std::min<long long>(EnumSearchRange<T>::max, static_cast<long long>(Limits::max()));
        std::vector<T> values;
        Collect<T, lo>(values, std::make_integer_sequence<long long, hi - lo + 1>{});
        return values;
    }

private:
    // The compiler spells a value that has a name by its qualified name and any other as a cast,
    // "(T)5" or "(T)-3". The type itself may hold parentheses ("(anonymous namespace)::T::A" in
    // clang), so only what follows the last closing one tells the two apart.
    template <auto V>
    static constexpr bool IsNamed() {
        constexpr std::string_view signature = __PRETTY_FUNCTION__;
        constexpr auto at = signature.find("V = ");
        if (at == std::string_view::npos) return false;
        std::string_view value = signature.substr(at + 4);
        value = value.substr(0, value.find_first_of("];"));
        const auto close = value.rfind(')');
        const std::string_view tail =
            close == std::string_view::npos ? value : value.substr(close + 1);
        return !tail.empty() && tail[0] != '-' && (tail[0] < '0' || tail[0] > '9');
    }

    template <class T, long long Lo, long long... I>
    static void Collect(std::vector<T>& values, std::integer_sequence<long long, I...>) {
        // An array, not a fold: compilers limit how deeply a fold over hundreds of values nests.
        static constexpr bool named[] = {IsNamed<static_cast<T>(Lo + I)>()...};
        for (std::size_t i = 0; i < sizeof...(I); ++i)
            if (named[i]) values.push_back(static_cast<T>(Lo + static_cast<long long>(i)));
    }
};

}  // namespace tarnwick::Runtime
