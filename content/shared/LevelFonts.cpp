/*
 * Picks the bold font file beside the default face once, on the first call, and hands every caller
 * that same font.
 */
#include "content/shared/LevelFonts.h"

#include <filesystem>
#include <system_error>

namespace content {

engine::Font& LevelFonts::Bold() {
    static engine::Font* font = [] {
        const std::filesystem::path regular = engine::Font::Default().Path();
        const std::filesystem::path bold = regular.parent_path() / "DejaVuSans-Bold.ttf";
        std::error_code error;
        // The error_code overload reports failure as false instead of throwing.
        if (!std::filesystem::exists(bold, error)) return &engine::Font::Default();
        return new engine::Font(bold.string());
    }();
    return *font;
}

}  // namespace content
