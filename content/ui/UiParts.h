#pragma once
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRect.h"
#include "game/ui/TapButton.h"

namespace content {

// Small builders of the interface's elements, in the units of a 1080 x 1920 design screen.
class UiParts {
public:
    static constexpr float kDesignWidth = 1080.0f;
    static constexpr float kDesignHeight = 1920.0f;

    // A root canvas that scales with the screen; returns its transform.
    static engine::Transform& Canvas(const std::string& name, int drawOrder = 0);
    // The element fills its parent.
    static void Stretch(engine::LayoutRect& rect);
    // A plain rectangle spanning the given fractions of its parent.
    static engine::Image& Box(engine::Transform& parent, const std::string& name,
                              engine::Vector2 lowAnchor, engine::Vector2 highAnchor);
    // A single line of bold text centred on a point given as fractions of its parent.
    static engine::Label& Text(engine::Transform& parent, const std::string& name,
                               const std::string& text, float fontSize, engine::Vector2 at,
                               const engine::Color& colour = engine::Color::White());
    // Text() in a box named `boxName`, light text over a dark rim, so that it reads over the
    // white pillar and any sky alike; returns the text, named `name`.
    static engine::Label& OutlinedText(engine::Transform& parent, const std::string& boxName,
                                       const std::string& name, const std::string& text,
                                       float fontSize, engine::Vector2 at,
                                       const engine::Color& colour = engine::Color::White());
    // A coloured button with a caption, centred on a point of its parent.
    static game::TapButton& Button(engine::Transform& parent, const std::string& name,
                                   const std::string& caption, const engine::Color& colour,
                                   engine::Vector2 at);
    // The two model icons: three small figures, and one tall one.
    static engine::SceneObject& CrowdIcon(engine::Transform& parent);
    static engine::SceneObject& CharacterIcon(engine::Transform& parent);
};

}  // namespace content
