/*
 * Works out the parts of a popup request that depend on chance or on the current screen.
 */
#include "framework/ui/PopupEventData.h"

#include "engine/render/Screen.h"
#include "framework/utilities/CollectionExt.h"

namespace tarnwick::Runtime::UI {

const std::string& PopupEventData::randomText() const {
    static const std::string none = "NULL";
    if (_randomText.empty()) return none;
    return Extensions::CollectionExt::GetRandom(_randomText);
}

float PopupEventData::width() const {
    // A fraction of 0.1 on a screen 1080 pixels wide gives 108.
    return _width * static_cast<float>(engine::Screen::Width());
}

}  // namespace tarnwick::Runtime::UI
