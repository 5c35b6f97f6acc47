#pragma once

// A headless UI scene for tests: the real input system and UI system in a stepped engine, a
// scripted finger, and helpers to build canvases and elements.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

using namespace engine;

class UiTest : public ::testing::Test {
protected:
    Harness harness;
    InputSystem input;
    UiSystem ui;
    ScriptedPointer finger;
    DrawList2D list;

    UiTest() {
        Screen::SetSize(540, 960);
        harness.GetEngine().AddSystem(input);
        harness.GetEngine().AddSystem(ui);
    }

    ~UiTest() override { Screen::SetSize(540, 960); }

    GameObject& MakeCanvas(const std::string& name = "canvas", int sortOrder = 0) {
        GameObject& object = CreateGameObject(name);
        object.AddComponent<RectTransform>();
        object.AddComponent<Canvas>().SetSortOrder(sortOrder);
        return object;
    }

    // An element anchored on one point of its parent, pivot at its centre.
    RectTransform& MakeElement(GameObject& parent, const std::string& name, const Vec2& anchor,
                               const Vec2& position, const Vec2& size) {
        GameObject& object = CreateGameObject(name, &parent.transform());
        auto& rect = object.AddComponent<RectTransform>();
        rect.Place(anchor, position, size);
        return rect;
    }

    static Vec2 CenterOf(const RectTransform& rect) { return rect.ScreenRect().Center(); }

    void Tap(const Vec2& position) { finger.Tap(harness, position); }

    const DrawList2D& Draw() {
        list.Clear();
        ui.BuildOverlay(list);
        return list;
    }
};

}  // namespace uitest
