/*
 * Builds the level's progress bar from a rounded dark track and a fill inside it, then attaches
 * the component that drives the fill from the shared progress value. Neither image takes the
 * pointer, so presses pass through the bar.
 */
#include "content/ui/LevelProgressBar.h"

#include "content/ui/InterfaceParts.h"
#include "content/ui/UiShapes.h"
#include "engine/core/BuildScope.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace content {

tarnwick::Runtime::UI::ProgressBar& LevelProgressBar::Add(
    engine::Transform& parent, tarnwick::Runtime::FloatObject& progress) {
    // The bar reads its source when it is enabled, after its fields are set.
    const engine::BuildScope scope;
    auto& track =
        InterfaceParts::Box(parent, "level_progress", {0.5f, 1.0f}, {0.0f, -kBelowTop}, kSize);
    engine::Image& trackImage = InterfaceParts::Fill(track, {0.08f, 0.06f, 0.14f, 0.6f});
    // A corner radius of half the height turns the track's ends into half circles.
    trackImage.SetSprite(&UiShapes::Rounded(kSize, kSize.y * 0.5f));
    trackImage.SetTakesPointer(false);
    auto& fillRect = InterfaceParts::Stretch(track.GetTransform(), "fill");
    // A rim of the track shows around the fill.
    fillRect.SetSizeOffset({-6.0f, -6.0f});
    auto& fill = InterfaceParts::Fill(fillRect, engine::Color::White());
    fill.SetTakesPointer(false);
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    fill.SetFillOrigin(0);
    // Empty until the bar first writes its value.
    fill.SetFillFraction(0.0f);

    auto& bar = track.Owner().Attach<tarnwick::Runtime::UI::ProgressBar>();
    bar._type = tarnwick::Runtime::UI::ProgressBar::BarType::ImageFill;
    // The bar drives this image's fill fraction, so the image must be of the Filled type set
    // above.
    bar._graphic = fill;
    bar._source = progress;
    bar._useSourceRawValue = false;
    bar._interpolationTime = tarnwick::Extensions::Types::Optional<float>(kEaseSeconds);
    // The colour moves with the progress, from teal when empty to gold when full.
    bar._useColorLerp = true;
    bar._minColor = {0.25f, 0.82f, 0.86f, 1.0f};
    bar._maxColor = {1.0f, 0.8f, 0.25f, 1.0f};
    return bar;
}

}  // namespace content
