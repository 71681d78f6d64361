/*
 * Creates the basic interface elements that other builders put together: covering or fixed-size
 * rectangles, colour fills and bold text. Each new element is a child of the given parent, and the
 * returned reference lets the caller adjust it further.
 */
#include "content/ui/InterfaceParts.h"

#include "content/ui/UiParts.h"

namespace content {

engine::LayoutRect& InterfaceParts::Stretch(engine::Transform& parent, const std::string& name) {
    auto& rect = engine::SceneObject::Create(name, &parent).Attach<engine::LayoutRect>();
    UiParts::Stretch(rect);
    return rect;
}

engine::LayoutRect& InterfaceParts::Box(engine::Transform& parent, const std::string& name,
                                        engine::Vector2 anchor, engine::Vector2 position,
                                        engine::Vector2 size) {
    auto& rect = engine::SceneObject::Create(name, &parent).Attach<engine::LayoutRect>();
    // Equal anchors make the size offset the element's full size. With the pivot on the same
    // point, anchor {0.5, 1} and position {0, -20} put its top edge 20 units below the parent's.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchorOffset(position);
    rect.SetSizeOffset(size);
    return rect;
}

engine::Image& InterfaceParts::Fill(engine::LayoutRect& element, const engine::Color& colour) {
    auto& image = element.Owner().Attach<engine::Image>();
    image.SetColor(colour);
    return image;
}

engine::Label& InterfaceParts::Text(engine::Transform& parent, const std::string& name,
                                    const std::string& text, float size,
                                    const engine::Color& colour) {
    // Made around the centre first; the stretch afterwards replaces that placement, so the text's
    // area follows the parent's size.
    engine::Label& label = UiParts::Text(parent, name, text, size, {0.5f, 0.5f}, colour);
    UiParts::Stretch(*label.FindComponent<engine::LayoutRect>());
    return label;
}

}  // namespace content
