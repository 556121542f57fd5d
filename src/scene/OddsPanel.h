#pragma once
#include "engine/core/GameObject.h"

class CaseOpenController;

// The opening screen's odds view, Canvas/OpenCasePanel/OddsPanel: an overlay listing every possible drop
// with its exact chance and the expected value against the price; opened by the screen's OddsButton.
// Returned hidden. Registers its row template ("GameItems/oddsRow").
engine::GameObject* BuildOddsPanel(engine::GameObject* openCasePanel, CaseOpenController* controller);
// The same view over another panel, for the container `container` names when it is shown (the shop's buy
// panel: the odds before buying).
class OddsPanelController;
engine::GameObject* BuildOddsPanel(engine::GameObject* parent, OddsPanelController** made);
