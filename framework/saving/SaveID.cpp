/*
 * Turns an object's name into a lower-case key with underscores between its words, and makes fresh
 * GUID texts for the other kind of key.
 */
#include "framework/saving/SaveID.h"

#include "engine/services/Guid.h"

namespace tarnwick::Runtime::GameData::Saving {

namespace {

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

char Lower(char c) {
    return static_cast<char>(c - 'A' + 'a');
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

// Each white-space character becomes an underscore, and a capital gets one in front unless it
// opens the text or follows white space, so "HPBar" becomes "h_p_bar".
void SaveID::GenerateSaveID(std::string_view objectName) {
    std::string id;
    // The longest result is two characters for each one read.
    id.reserve(objectName.size() * 2);
    for (std::size_t i = 0; i < objectName.size(); ++i) {
        const char c = objectName[i];
        if (IsWhiteSpace(c)) {
            id += '_';
        } else if (!IsUpper(c)) {
            id += c;
        } else if (i == 0 || IsWhiteSpace(objectName[i - 1])) {
            id += Lower(c);
        } else {
            id += '_';
            id += Lower(c);
        }
    }
    _saveID = std::string(Trimmed(id));
}

std::string SaveID::NewGuidText() {
    return engine::Guid::NewGuid().ToString();
}

}  // namespace tarnwick::Runtime::GameData::Saving
