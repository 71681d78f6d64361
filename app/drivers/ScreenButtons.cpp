/*
 * Looks up an interface element by name and turns its screen rectangle into a viewport position.
 * The roots are searched in turn, depth first, and the result is empty when the scene is not
 * loaded or no root yields an active match with a LayoutRect.
 */
#include "app/drivers/ScreenButtons.h"

#include <vector>

#include "content/ui/UiScene.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/LayoutRect.h"

namespace tower {

namespace {

engine::SceneObject* FindNamed(engine::Transform& at, const std::string& name) {
    if (at.Owner().Name() == name) return &at.Owner();
    for (int i = 0; i < at.ChildCount(); ++i)
        if (engine::SceneObject* found = FindNamed(at.Child(i), name)) return found;
    return nullptr;
}

}  // namespace

bool ScreenButtons::HasInterface(engine::Runtime& runtime) {
    return runtime.GetScenes().FindScene(content::kUiScene) != nullptr;
}

std::optional<engine::Vector2> ScreenButtons::Shown(engine::Runtime& runtime,
                                                    const std::string& name) {
    engine::Scene* ui = runtime.GetScenes().FindScene(content::kUiScene);
    if (ui == nullptr) return std::nullopt;
    for (engine::SceneObject* root : ui->RootObjects()) {
        engine::SceneObject* found = FindNamed(root->GetTransform(), name);
        // FindNamed stops at a root's first match, active or not, so an unusable one sends the
        // search to the next root.
        if (found == nullptr || !found->IsActiveInTree()) continue;
        const auto* rect = found->FindComponent<engine::LayoutRect>();
        if (rect == nullptr) continue;
        engine::Vector2 corners[4];
        rect->GetScreenCorners(corners);
        // Opposite corners (100, 200) and (300, 260) average to (200, 230), which is (0.5, 0.5) on
        // a 400 by 460 screen.
        const engine::Vector2 middle = (corners[0] + corners[2]) * 0.5f;
        return middle / engine::Screen::Size();
    }
    return std::nullopt;
}

}  // namespace tower
