/*
 * Provides what popup tests share: a template that builds a small popup, and a kit with a screen,
 * a camera, a popup manager and a log capture. The kit hands the template and one event to the
 * manager when it is constructed. Popups that are shown come out of the manager's pool, and the
 * accessors read them from there.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/OpacityGroup.h"
#include "framework/ui/PopupBehaviour.h"
#include "framework/ui/PopupEvent.h"
#include "framework/ui/PopupManager.h"

namespace ui_test {

using tarnwick::Runtime::UI::PopupBehaviour;
using tarnwick::Runtime::UI::PopupEvent;
using tarnwick::Runtime::UI::PopupManager;

// A 50 x 80 popup: an opacity group on the root, an image and a label on its children.
inline engine::Template<PopupBehaviour> PopupTemplate() {
    return {"popup", [](engine::SceneObject& root) -> PopupBehaviour& {
                auto& rect = root.Attach<engine::LayoutRect>();
                rect.SetSizeOffset({50, 80});
                auto& group = root.Attach<engine::OpacityGroup>();
                auto& popup = root.Attach<PopupBehaviour>();
                // The children come after the popup component is attached, so its references to
                // them can be filled in only further down.
                auto& picture = engine::SceneObject::Create("image", &root.GetTransform());
                picture.Attach<engine::LayoutRect>();
                auto& words = engine::SceneObject::Create("text", &root.GetTransform());
                words.Attach<engine::LayoutRect>();
                popup.layoutRect = rect;
                popup.opacityGroup = group;
                popup.image = picture.Attach<engine::Image>();
                popup.text = engine::Ref<engine::TextLabel>(&words.Attach<engine::Label>());
                return popup;
            }};
}

// A 540 x 960 screen, a main camera at the origin looking along +z, a popup manager with the
// template and one event it listens to, and a log capture.
struct PopupKit {
    // The members already exist when this body runs, so the sink does not capture messages logged
    // while they were created.
    PopupKit() {
        engine::Screen::SetSize(540, 960);
        engine::Log::AddSink(log);
        camera.SetMain(true);
        manager._popupTemplate = PopupTemplate();
        manager._events.push_back(event);
    }
    // The screen size and the list of sinks outlive the kit, so both are put back for the next
    // test, even if this one resized the screen. This runs before the runtime is destroyed, so its
    // shutdown messages are not captured.
    ~PopupKit() {
        engine::Log::RemoveSink(log);
        engine::Screen::SetSize(540, 960);
    }

    // Takes the first popup that is out without checking that it is alone; OutCount() tells that.
    PopupBehaviour& Only() { return *manager.PopupPool()->OutOfPoolItems().at(0); }
    PopupBehaviour& Out(std::size_t i) { return *manager.PopupPool()->OutOfPoolItems().at(i); }
    int OutCount() { return static_cast<int>(manager.PopupPool()->OutOfPoolItems().size()); }

    std::shared_ptr<engine::CapturingSink> log = std::make_shared<engine::CapturingSink>();
    // Must stay above the manager and the event, whose initialisers use its assets.
    engine::Runtime runtime;
    engine::Camera& camera = engine::SceneObject::Create("camera").Attach<engine::Camera>();
    PopupManager& manager = runtime.Assets().Create<PopupManager>("popup_manager");
    PopupEvent& event = runtime.Assets().Create<PopupEvent>("gate_popup");
};

}  // namespace ui_test
