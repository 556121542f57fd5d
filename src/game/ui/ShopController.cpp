/*
 * Prices a chosen number of one case or box, charges for them and hands the bought containers on
 * to the inventory or the opening screen. Init must run first: it copies the catalogue entry and
 * sets the slider to 1. UpdateSlider then keeps _currentPrice in step with the slider, and
 * Purchase later charges that stored total instead of working it out again. Buy and BuyAndOpen
 * both go through Purchase and take an empty result to mean that nothing was bought.
 */
#include "game/ui/ShopController.h"
#include "game/common/LocalName.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/common/AdQuiet.h"
#include "game/common/Navigation.h"
#include "game/common/NumberFormat.h"
#include "game/common/SoundContoller.h"
#include "game/data/CatalogueLookup.h"
#include "game/storage/DropHistory.h"
#include "game/storage/Storage.h"
#include "platform/analytics/Analytics.h"

// Only the optional that matches itemType is replaced, so every later read has to choose between
// the two by _itemType. An unknown id empties it, which makes UnitPrice 0 and Purchase refuse.
void ShopController::Init(const std::string& id, ItemType itemType) {
    _itemType = itemType;
    if (itemType == ItemType::Case) {
        const Case* found = FindCase(id);
        currentCase = found ? std::optional<Case>(*found) : std::nullopt;
        if (currentCase) {
            if (_caseLogo) _caseLogo->overrideSprite = currentCase->sprite;
            if (_caseName) _caseName->text = CaseName(*currentCase);
        }
    } else {
        const Box* found = FindBox(id);
        currentBox = found ? std::optional<Box>(*found) : std::nullopt;
        if (currentBox) {
            if (_caseLogo) _caseLogo->overrideSprite = currentBox->sprite;
            if (_caseName) _caseName->text = BoxName(*currentBox);
        }
    }
    if (!(itemType == ItemType::Case ? currentCase.has_value() : currentBox.has_value()))
        engine::Debug::LogWarning("The shop has nothing called \"" + id +
                                  "\" to sell; nothing can be bought");
    // The value is set without raising the slider's event, so UpdateSlider is called by hand to
    // refresh the amount, the total and the warning.
    if (_slider) _slider->SetValueWithoutNotify(1);
    UpdateSlider();
}

float ShopController::UnitPrice() const {
    if (_itemType == ItemType::Box) return currentBox ? currentBox->price : 0;
    return currentCase ? currentCase->price : 0;
}

void ShopController::UpdateSlider() {
    float amount = _slider ? _slider->value() : 1;
    if (_amountCount) _amountCount->text = NumberFormat::ToText(amount);
    float total = UnitPrice() * amount;
    // The comparison is strict, so a total equal to the balance shows no warning, matching the <=
    // test in Purchase: at 100 a piece, 3 cost 300, and 300 coins are enough.
    if (_notEnoughMoney) _notEnoughMoney->SetActive(total > Storage::Coins());
    _currentPrice = total;
    if (_priceText) _priceText->text = NumberFormat::ToText(total);
}

void ShopController::Buy() {
    if (SoundContoller::instance) SoundContoller::instance->Click();
    const bool bought = !Purchase().empty();
    if (bought) {
        if (Navigation* hub = Navigation::Current()) hub->OpenInventoryPanel();
    }
    gameObject()->SetActive(false);
}

void ShopController::BuyAndOpen() {
    if (SoundContoller::instance) SoundContoller::instance->Click();
    const std::vector<int> bought = Purchase();
    gameObject()->SetActive(false);
    if (bought.empty()) return;
    const SimulatorType type = _itemType == ItemType::Box ? SimulatorType::Box : SimulatorType::Case;
    // A purchase that returned ids has passed the known check for this type, so the optional read
    // here holds a value.
    const std::string id = _itemType == ItemType::Case ? currentCase->caseId : currentBox->boxId;
    // The first bought container is opened; the rest wait in the inventory, as Open another shows.
    if (Navigation* hub = Navigation::Current()) hub->OpenCasePanel(type, id, {bought.front()});
}

std::pair<SimulatorType, std::string> ShopController::Container() const {
    if (_itemType == ItemType::Box) return {SimulatorType::Box, currentBox ? currentBox->boxId : ""};
    return {SimulatorType::Case, currentCase ? currentCase->caseId : ""};
}

std::vector<int> ShopController::Purchase() {
    std::vector<int> bought;
    bool known = _itemType == ItemType::Case ? currentCase.has_value() : currentBox.has_value();
    // Short coins and an unknown item both return an empty list, but only short coins bring up the
    // add-money panel.
    if (_currentPrice <= Storage::Coins() && known) {
        platform::Analytics::Current().LogEvent("buy_coins");
        float amount = _slider ? _slider->value() : 1;
        std::string id = _itemType == ItemType::Case ? currentCase->caseId : currentBox->boxId;
        {
            // The charge and every bought container reach the store together.
            Storage::Batch batch;
            DropHistory::Row row = DropHistory::Begin(DropHistory::Source::kShop);
            Storage::RemoveMoney(_currentPrice);
            for (int i = 0; i < amount; ++i)
                bought.push_back(Storage::AddItem(_itemType, id));
            // The history text is built after the loop because it takes the number of containers
            // added.
            row.result = DropHistory::ItemText(_itemType, id, static_cast<int>(bought.size()));
            DropHistory::Record(row);
        }
        AdQuiet::Hold();
        if (SoundContoller::instance) SoundContoller::instance->Coins();
    } else if (known) {
        if (_addMoneyPanel) _addMoneyPanel->SetActive(true);
    }
    return bought;
}
