/*
 * Builds a library's full name from name and version; culture and key token are fixed text.
 */
#include "engine/serialization/Surrogates.h"

namespace engine::nrbf {

std::string LibraryName(std::string_view name, std::string_view version) {
    std::string text(name);
    text += ", Version=";
    text += version;
    text += ", Culture=neutral, PublicKeyToken=null";
    return text;
}

}  // namespace engine::nrbf
