/*
 * Each late frame, compares every copy with the source and rewrites only those that differ.
 */
#include "game/ui/OutlinedText.h"

namespace game {

void OutlinedText::OnLateFrame(float /*stepSeconds*/) {
    if (!text) return;
    for (const engine::Ref<engine::Label>& copy : outline)
        if (copy && copy->Text() != text->Text()) copy->SetText(text->Text());
}

}  // namespace game
