#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/render/Sprite.h"
#include "framework/ui/PopupTweenData.h"

namespace tarnwick::Runtime::UI {

// What one popup shows and where it starts.
struct PopupEventData {
    // Use `tweenSettings` instead of the manager's default.
    bool overrideTweeningSettings = false;
    PopupTweenData tweenSettings;
    // Show a random entry of `_randomText` instead of `text`.
    bool useRandomText = false;
    std::vector<std::string> _randomText;
    std::string text;
    // Start at the screen projection of `worldPos`; otherwise at the canvas origin.
    bool usesWorldPos = false;
    engine::Vector3 worldPos{0.0f};
    // None shows the shared transparent picture.
    engine::Ref<engine::Sprite> sprite;
    // Of the text.
    engine::Color color = engine::Color::White();
    // A fraction of the screen width.
    float _width = 0.1f;

    // One entry of `_randomText`, drawn uniformly from the collections' shared generator, or
    // "NULL" when there is none.
    const std::string& randomText() const;
    // `_width` times the screen width in pixels.
    float width() const;
};

}  // namespace tarnwick::Runtime::UI
