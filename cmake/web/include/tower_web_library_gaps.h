// What the web build's standard library (emscripten 3.1.6's libc++) lacks of C++20 and the tree
// uses, so that the tree's code compiles unchanged. The web build includes this header first in
// every C++ file.
//
// std::atomic<std::shared_ptr>, which the engine's signal lists swap their bindings with: the web
// build has no threads (the page runs the game on its one thread), so a plain holder with the
// same member functions does.
#pragma once
#include <atomic>
#include <bit>
#include <memory>
#include <utility>
#include <version>

#if defined(__EMSCRIPTEN_PTHREADS__)
#error "this stand-in is not thread-safe: a threaded web build needs a real atomic shared_ptr"
#endif

#if !defined(__cpp_lib_atomic_shared_ptr)
namespace std {
template <class T>
struct atomic<shared_ptr<T>> {
    atomic() noexcept = default;
    atomic(const atomic&) = delete;
    atomic& operator=(const atomic&) = delete;

    shared_ptr<T> load(memory_order = memory_order_seq_cst) const noexcept { return _value; }
    void store(shared_ptr<T> desired, memory_order = memory_order_seq_cst) noexcept {
        _value = std::move(desired);
    }
    shared_ptr<T> exchange(shared_ptr<T> desired, memory_order = memory_order_seq_cst) noexcept {
        std::swap(_value, desired);
        return desired;
    }
    bool compare_exchange_strong(shared_ptr<T>& expected, shared_ptr<T> desired,
                                 memory_order = memory_order_seq_cst) noexcept {
        // Equal means the same control block and pointer, as the standard's version compares.
        if (_value == expected && !_value.owner_before(expected) &&
            !expected.owner_before(_value)) {
            _value = std::move(desired);
            return true;
        }
        expected = _value;
        return false;
    }
    bool compare_exchange_weak(shared_ptr<T>& expected, shared_ptr<T> desired,
                               memory_order order = memory_order_seq_cst) noexcept {
        return compare_exchange_strong(expected, std::move(desired), order);
    }

private:
    shared_ptr<T> _value;
};
}  // namespace std
#endif

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "bit_cast needs types of one size");
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

// Floating-point std::to_chars and std::from_chars. The forms with a format and a precision are
// printf's own by definition; the shortest form takes the fewest significant digits that read
// back as the same value (the correctly rounded ones; a whole number in fixed form keeps its exact
// digits), written fixed or scientific, whichever is shorter (fixed on a tie), as the standard's.
#if !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {
namespace tower_web_detail {

inline to_chars_result Put(char* first, char* last, const string& text) {
    if (text.size() > static_cast<size_t>(last - first)) return {last, errc::value_too_large};
    memcpy(first, text.data(), text.size());
    return {first + text.size(), errc()};
}

template <class T>
T ReadBack(const char* text) {
    if constexpr (is_same_v<T, float>)
        return strtof(text, nullptr);
    else
        return strtod(text, nullptr);
}

template <class T>
to_chars_result Shortest(char* first, char* last, T value) {
    char buffer[64];
    if (value != value) return Put(first, last, "nan");
    const string sign = signbit(value) ? "-" : "";
    if (value == T(0)) return Put(first, last, sign + "0");
    if (value - value != value - value) return Put(first, last, sign + "inf");
    const int most = is_same_v<T, float> ? 9 : 17;
    int digits = 1;
    for (; digits < most; ++digits) {
        snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
        if (ReadBack<T>(buffer) == value) break;
    }
    snprintf(buffer, sizeof buffer, "%.*e", digits - 1,
             static_cast<double>(value < 0 ? -value : value));
    // buffer: d[.ddd]e±XX
    const char* e = strchr(buffer, 'e');
    string significant(1, buffer[0]);
    if (buffer[1] == '.') significant.append(buffer + 2, static_cast<size_t>(e - (buffer + 2)));
    const int exponent = atoi(e + 1);
    const int count = static_cast<int>(significant.size());
    string scientific = significant.substr(0, 1);
    if (count > 1) scientific += "." + significant.substr(1);
    char power[16];
    snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+',
             exponent < 0 ? -exponent : exponent);
    scientific += power;
    string fixed;
    if (exponent >= count - 1) {
        // A whole number: its exact digits, as the standard's (they read back too).
        snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value < 0 ? -value : value));
        fixed = buffer;
    } else if (exponent >= 0) {
        fixed = significant.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                significant.substr(static_cast<size_t>(exponent + 1));
    } else {
        fixed = "0." + string(static_cast<size_t>(-exponent - 1), '0') + significant;
    }
    return Put(first, last, sign + (fixed.size() <= scientific.size() ? fixed : scientific));
}

inline to_chars_result WithPrecision(char* first, char* last, double value, chars_format format,
                                     int precision) {
    const char* spec = format == chars_format::fixed        ? "%.*f"
                       : format == chars_format::scientific ? "%.*e"
                       : format == chars_format::hex        ? "%.*a"
                                                            : "%.*g";
    const int size = snprintf(nullptr, 0, spec, precision, value);
    string text(static_cast<size_t>(size) + 1, '\0');
    snprintf(text.data(), text.size(), spec, precision, value);
    text.resize(static_cast<size_t>(size));
    return Put(first, last, text);
}

template <class T>
from_chars_result Read(const char* first, const char* last, T& value) {
    const string text(first, last);
    // No leading space, plus sign or hexadecimal prefix, which strtod would take.
    if (text.empty() || text[0] == ' ' || text[0] == '\t' || text[0] == '\n' || text[0] == '+')
        return {first, errc::invalid_argument};
    const size_t digitsAt = text[0] == '-' ? 1 : 0;
    if (text.compare(digitsAt, 2, "0x") == 0 || text.compare(digitsAt, 2, "0X") == 0) {
        T zero{};
        const from_chars_result head = Read(first, first + digitsAt + 1, zero);
        if (head.ec == errc()) value = zero;
        return head;
    }
    char* end = nullptr;
    errno = 0;
    const T read = is_same_v<T, float> ? static_cast<T>(strtof(text.c_str(), &end))
                                       : static_cast<T>(strtod(text.c_str(), &end));
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = read;
    return {stop, errc()};
}

}  // namespace tower_web_detail

inline to_chars_result to_chars(char* first, char* last, float value) {
    return tower_web_detail::Shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return tower_web_detail::Shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format,
                                int precision) {
    return tower_web_detail::WithPrecision(first, last, value, format, precision);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
    return tower_web_detail::WithPrecision(first, last, value, format, precision);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return tower_web_detail::Read(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return tower_web_detail::Read(first, last, value);
}

}  // namespace std
#endif
