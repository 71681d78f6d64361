#pragma once
#include <string>

#include "engine/math/Types.h"
#include "engine/render/Font.h"
#include "engine/render/TextAlignment.h"

namespace engine {

// What every text label offers, on screen or in the world, so that code which writes numbers
// into labels does not care where they are drawn. Implemented by components.
class TextLabel {
public:
    virtual ~TextLabel() = default;

    virtual const std::string& Text() const = 0;
    virtual void SetText(std::string text) = 0;
    virtual Color GetColor() const = 0;
    virtual void SetColor(const Color& color) = 0;
    virtual float FontSize() const = 0;
    virtual void SetFontSize(float size) = 0;
    virtual TextAlignment Alignment() const = 0;
    virtual void SetAlignment(TextAlignment anchor) = 0;
};

}  // namespace engine
