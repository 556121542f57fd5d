#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Build.h"
#include "scene/Layout.h"

#include <glm/vec2.hpp>
#include <string>

class PanelController;

// The parts most full-screen panels open with, built on the layout helpers: the top bar with its title,
// back arrow and coin balance, and the scroll list that fills the rest.
namespace layout {

struct TopBar {
    const char* titleKey = "";
    void (PanelController::*back)() = nullptr; // what the back arrow opens, through the hub
    bool coins = false;                        // the balance at the right, the title kept centred clear of it
};

// A full-screen panel under the canvas with that top bar. Returned active.
engine::GameObject* MakeScreen(engine::GameObject* canvas, const std::string& name, const TopBar& bar);

struct ListContent {
    float spacing = 0; // between two rows, and between two cells of a row
    float top = 0;     // room above the first row and below the last
    float bottom = 0;
    int columns = 0; // 0: one child a row, at its own height; more: a grid of cells of `cell` size
    glm::vec2 cell{0, 0};
    bool growColumns = true; // a grid wider than its design takes more columns
};

// A vertical scroll list filling its parent less `inset`, its content laid out centred as `content` says.
engine::ui::ScrollView ScrollList(engine::GameObject* parent, const std::string& name, Padding inset,
                                  const ListContent& content);
// As above for a long list of rows of one size, of which only those in view are made (an InventoryGrid of one
// column on the content).
engine::ui::ScrollView VirtualRows(engine::GameObject* parent, const std::string& name, Padding inset,
                                   glm::vec2 row, const ListContent& content);

} // namespace layout
