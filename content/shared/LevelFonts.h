#pragma once
#include "engine/render/Font.h"

namespace content {

class LevelFonts {
public:
    // The bold cut of the default face when it is installed beside it, else the default face:
    // numbers read at a glance.
    static engine::Font& Bold();
};

}  // namespace content
