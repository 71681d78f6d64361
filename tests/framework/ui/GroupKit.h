#pragma once
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "framework/ui/Menu.h"
#include "framework/ui/Tab.h"
#include "tests/engine/ui/UiTestScene.h"

namespace ui_test {

using tarnwick::Runtime::UI::Menu;
using tarnwick::Runtime::UI::Tab;

// A screen with one canvas and a journal of the open and close callbacks of menus and tabs.
// Callers open a build scope around what they make, so that fields are set before creation.
struct GroupKit {
    // Before the scene: its shutdown closes things that write here.
    std::vector<std::string> journal;
    engine::UiTestScene ui;

    engine::Transform& Canvas() { return ui.canvasObject->GetTransform(); }

    engine::SceneObject& Element(const std::string& name, engine::Transform* parent,
                                 engine::Vector2 centre = {0, 0}) {
        auto& object = engine::SceneObject::Create(name, parent != nullptr ? parent : &Canvas());
        auto& rect = object.Attach<engine::LayoutRect>();
        rect.SetAnchorOffset(centre);
        rect.SetSizeOffset({100, 100});
        object.Attach<engine::Image>();
        return object;
    }

    template <class Item>
    void Journal(Item& item, const std::string& name) {
        item._onOpen.Add([this, name] { journal.push_back(name + " open"); });
        item._onClose.Add([this, name] { journal.push_back(name + " close"); });
    }

    Menu& AddMenu(const std::string& name, Menu::MenuType type, engine::Transform* parent) {
        auto& menu = Element(name, parent).Attach<Menu>();
        menu._type = type;
        Journal(menu, name);
        return menu;
    }

    Tab& AddTab(const std::string& name, engine::Transform* parent, engine::Vector2 centre) {
        auto& tab = Element(name, parent, centre).Attach<Tab>();
        Journal(tab, name);
        return tab;
    }

    // The names of the children of `parent`, in sibling order.
    static std::string Order(const engine::Transform& parent) {
        std::string order;
        for (int i = 0; i < parent.ChildCount(); ++i) order += parent.Child(i).Owner().Name();
        return order;
    }
};

}  // namespace ui_test
