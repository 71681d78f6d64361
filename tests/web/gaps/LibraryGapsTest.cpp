// The web build's stand-ins for what its C++ library lacks (cmake/web/include) against literal
// values a complete C++20 library gives: run under Node by the web tests, and the same file
// compiled natively agrees (g++ -std=c++20 LibraryGapsTest.cpp).
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <system_error>

namespace {

// Counted by Expect and turned into the exit status by main, which is how the caller learns the
// result.
int failures = 0;

// A failed check is printed and counted, and the run goes on, so one run shows all failures. The
// message is built by the caller even when the check holds.
void Expect(bool ok, const std::string& what) {
    if (ok) return;
    ++failures;
    std::printf("FAILED: %s\n", what.c_str());
}

template <class T>
std::string Shortest(T value) {
    // to_chars writes no terminating zero, so the string is cut at the returned pointer. 64
    // characters are ample for the shortest form of a float or double.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The result's error code is not looked at, so the digits asked for must fit the 64 characters.
// The longest call here takes 20 places.
std::string Fixed(double value, int precision) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    return std::string(buffer, result.ptr);
}

// `value` is what the variable must hold after the call, which for a failed read is the 7.0 it
// started with. `consumed` counts the characters passed over.
struct Read {
    const char* text;
    std::errc error;
    double value;
    std::size_t consumed;
};

void ShortestForms() {
    // The shorter of the plain and exponent forms wins: "1e+05" has five characters against six
    // for "100000". 123456789 has no exact float, and the nearest one is 123456792, so that is
    // what the plain form shows.
    const struct {
        float value;
        const char* text;
    } floats[] = {{0.1f, "0.1"},        {3.0f, "3"},
                  {-0.0f, "-0"},        {1e20f, "1e+20"},
                  {100000.0f, "1e+05"}, {123456789.0f, "123456792"},
                  {0.001f, "0.001"},    {1.5e-7f, "1.5e-07"},
                  {0.3f, "0.3"},        {16777216.0f, "16777216"},
                  {-2.75f, "-2.75"},    {1e-45f, "1e-45"}};
    for (const auto& c : floats)
        Expect(Shortest(c.value) == c.text,
               "float " + std::string(c.text) + " reads " + Shortest(c.value));
    // 123456 stays plain because its exponent form, "1.23456e+05", is longer. 1e15 + 1 is still
    // exact in a double and must keep its last digit.
    const struct {
        double value;
        const char* text;
    } doubles[] = {{0.1, "0.1"},         {1.0 / 3.0, "0.3333333333333333"},
                   {1e100, "1e+100"},    {123.456, "123.456"},
                   {5e-324, "5e-324"},   {1e21, "1e+21"},
                   {123456.0, "123456"}, {1e15 + 1, "1000000000000001"}};
    for (const auto& c : doubles)
        Expect(Shortest(c.value) == c.text,
               "double " + std::string(c.text) + " reads " + Shortest(c.value));
    char small[2];
    // "0.125" needs five characters and the buffer has two, so an error must come back instead of
    // a shortened number.
    Expect(std::to_chars(small, small + 2, 0.125f).ec == std::errc::value_too_large,
           "a short buffer is too small");
}

void FixedForms() {
    Expect(Fixed(55.4333, 2) == "55.43", "55.4333 to 2 places: " + Fixed(55.4333, 2));
    Expect(Fixed(2.5, 0) == "2", "2.5 to 0 places (ties to even): " + Fixed(2.5, 0));
    Expect(Fixed(-0.0049, 2) == "-0.00", "-0.0049 to 2 places: " + Fixed(-0.0049, 2));
    // Twenty places reach past the rounded 0.1 to the value the double really holds, which a
    // version that pads with zeros would get wrong.
    Expect(Fixed(0.1, 20) == "0.10000000000000000555", "0.1 to 20 places: " + Fixed(0.1, 20));
}

void Reading() {
    // Unlike strtod, from_chars takes neither a leading plus nor a leading space. "0x10" reads as
    // the zero before the x, one character. "1e999" is out of range, yet its five characters count
    // as consumed.
    const Read reads[] = {{"1.5", std::errc(), 1.5, 3},
                          {"-2.5xyz", std::errc(), -2.5, 4},
                          {"1e3", std::errc(), 1000.0, 3},
                          {"abc", std::errc::invalid_argument, 7.0, 0},
                          {"+1", std::errc::invalid_argument, 7.0, 0},
                          {" 1", std::errc::invalid_argument, 7.0, 0},
                          {"", std::errc::invalid_argument, 7.0, 0},
                          {"0x10", std::errc(), 0.0, 1},
                          {"1e999", std::errc::result_out_of_range, 7.0, 5}};
    for (const Read& r : reads) {
        // Set anew for each case, so an untouched variable can be told from one that was set to
        // zero.
        double value = 7.0;
        const auto result = std::from_chars(r.text, r.text + std::strlen(r.text), value);
        Expect(result.ec == r.error && value == r.value &&
                   static_cast<std::size_t>(result.ptr - r.text) == r.consumed,
               std::string("reading \"") + r.text + "\"");
    }
    // Reading into a double first and then narrowing would round twice, which for some inputs
    // gives a neighbouring float.
    float f = 0.0f;
    const char* third = "0.3333333";
    std::from_chars(third, third + 9, f);
    Expect(f == 0.3333333f, "a float is read as a float, not a rounded double");
    double inf = 0.0;
    const char* text = "inf";
    Expect(std::from_chars(text, text + 3, inf).ec == std::errc() && std::isinf(inf), "inf");
}

void BitsAndPointers() {
    Expect(std::bit_cast<std::uint32_t>(1.0f) == 0x3f800000u, "bit_cast of 1.0f");
    std::atomic<std::shared_ptr<const int>> held;
    Expect(held.load() == nullptr, "an atomic shared_ptr starts empty");
    auto one = std::make_shared<const int>(1);
    // Starts as a null pointer and so matches the empty atomic, which lets the first exchange go
    // through.
    std::shared_ptr<const int> expected;
    Expect(held.compare_exchange_strong(expected, one) && *held.load() == 1, "exchange from empty");
    auto two = std::make_shared<const int>(2);
    expected = std::make_shared<const int>(1);  // equal value, another object
    // The comparison is by pointer and not by the int it points to. The failed exchange also
    // stores the held pointer in `expected`, and the next exchange relies on that to succeed.
    Expect(!held.compare_exchange_weak(expected, two) && expected == one,
           "a different pointer to an equal value does not match, and is given the held one");
    Expect(held.compare_exchange_weak(expected, two) && *held.load() == 2, "exchange once equal");
}

}  // namespace

int main() {
    ShortestForms();
    FixedForms();
    Reading();
    BitsAndPointers();
    // The success text has no %d. printf ignores surplus arguments, so passing `failures` in both
    // cases does no harm.
    std::printf(failures == 0 ? "library gaps: all checks hold\n" : "library gaps: %d failed\n",
                failures);
    return failures == 0 ? 0 : 1;
}
