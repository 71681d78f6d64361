/*
 * Emptiness tests for three string forms, where a null pointer counts as empty and whitespace
 * counts as content.
 */
#pragma once
#include <string>
#include <string_view>

namespace tarnwick::Extensions {

class StringExt {
public:
    static bool IsNullOrEmpty(const char* s) { return s == nullptr || *s == '\0'; }
    static bool IsNullOrEmpty(const std::string* s) { return s == nullptr || s->empty(); }
    static bool IsNullOrEmpty(std::string_view s) { return s.empty(); }
};

}  // namespace tarnwick::Extensions
