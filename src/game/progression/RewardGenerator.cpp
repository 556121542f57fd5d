/*
 * Builds one row per battle-pass level while the screen is enabled and fills a preview area with
 * what a chosen reward can hold. A tapped row calls SetPreview, which replaces the tiles and then
 * shows the first candidate through SetPreviewCase, SetPreviewBox or SetPreviewWeapon. Those three
 * and the coin preview first remove the model kept in _prevModel, so models do not pile up. The
 * horizontal layout is switched off during changes and comes back at the end of the frame through
 * StartUpdateHoriz.
 */
#include "game/progression/RewardGenerator.h"
#include "game/common/LocalName.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Locale.h"
#include "game/customization/InspectTest.h"
#include "game/customization/WeaponTextures.h"
#include "game/data/CatalogueLookup.h"
#include "game/data/DataBaseHandler.h"
#include "game/progression/BattlePassCore.h"
#include "game/progression/PreviewItemBattlePass.h"
#include "game/progression/RewardItem.h"

namespace {
void Show(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}
void Show(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
} // namespace

void RewardGenerator::OnEnable() {
    _rewardItems.clear();
    Show(_lockGoldObject, !BattlePassCore::IsGoldPassBought());
    const auto& rewards = BattlePassCore::RewardDatabase().rewards;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        engine::GameObject* go = engine::Resources::Instantiate(kRowTemplate, _content);
        RewardItem* row = go ? go->GetComponent<RewardItem>() : nullptr;
        if (!row) {
            // An instance without the component is destroyed so that no stray object stays in the
            // list. The loop ends here because every other row would come from the same template.
            if (go) engine::Destroy(go);
            engine::Debug::LogError(std::string("The template \"") + kRowTemplate +
                                    "\" carries no RewardItem");
            return;
        }
        row->Init(rewards[i], this);
        _rewardItems.emplace_back(row);
        // The screen opens with the gold reward of the first level in the preview.
        if (i == 0) SetPreview(rewards[0].rewardGoldType, rewards[0].rewardGold, rewards[0].rewardGoldSprite);
    }
}

void RewardGenerator::OnDisable() {
    for (const auto& row : _rewardItems)
        if (row) engine::Destroy(row->gameObject());
    _rewardItems.clear();
    _currentWeapon.Reset();
}

void RewardGenerator::ClearPreviewTiles() {
    // The layout stays off while tiles are swapped; SetPreview turns it back on through
    // StartUpdateHoriz once the new ones are in.
    if (_horiz) _horiz->enabled = false;
    for (const auto& tile : _previewItems)
        if (tile) engine::Destroy(tile->gameObject());
    _previewItems.clear();
}

PreviewItemBattlePass* RewardGenerator::AddPreviewTile() {
    engine::GameObject* go = engine::Resources::Instantiate(kPreviewTemplate, _previewContent);
    PreviewItemBattlePass* tile = go ? go->GetComponent<PreviewItemBattlePass>() : nullptr;
    if (!tile) {
        // Null tells the caller to go without this tile. The loops in SetPreview still preview
        // their first candidate then, since that step does not depend on the tile.
        if (go) engine::Destroy(go);
        return nullptr;
    }
    _previewItems.emplace_back(tile);
    return tile;
}

void RewardGenerator::SetPreview(RewardBattleType type, const std::string& rewardId,
                                 const engine::Sprite& sprite) {
    ClearPreviewTiles();
    switch (type) {
    // The random kinds list the whole catalogue and do not read rewardId.
    case RewardBattleType::RandomCase: {
        if (_inspectImage) _inspectImage->sprite = sprite;
        Show(_previewSet, true);
        bool first = true;
        for (const Case& c : DataBaseHandler::CaseDatabase().cases) {
            if (PreviewItemBattlePass* tile = AddPreviewTile()) tile->InitCase(c, this);
            // Called while later tiles are still being added. The layout is not disturbed, because
            // the coroutine this starts waits for the end of the frame; the second one, started
            // after the switch, merely sets the same flag again.
            if (first) SetPreviewCase(c);
            first = false;
        }
        break;
    }
    case RewardBattleType::RandomBox: {
        Show(_previewSet, true);
        bool first = true;
        for (const Box& b : DataBaseHandler::BoxDatabase().boxes) {
            if (PreviewItemBattlePass* tile = AddPreviewTile()) tile->InitBox(b, this);
            if (first) SetPreviewBox(b);
            first = false;
        }
        break;
    }
    case RewardBattleType::BattleCase:
    case RewardBattleType::Case:
    case RewardBattleType::BattleBox: {
        Show(_previewSet, true);
        bool first = true;
        for (const Weapon& w : DataBaseHandler::WeaponDatabase().weapons) {
            // For these kinds rewardId names a container: a battle box is matched against the
            // weapon's boxId, the other two against its caseId. Entries flagged isStatTrack are
            // left out of the tiles.
            const std::string& container = type == RewardBattleType::BattleBox ? w.boxId : w.caseId;
            if (container != rewardId || w.isStatTrack) continue;
            if (PreviewItemBattlePass* tile = AddPreviewTile()) tile->InitWeapon(w, this);
            if (first) SetPreviewWeapon(w);
            first = false;
        }
        break;
    }
    case RewardBattleType::Gold:
        // Coins have no model or tiles, and rewardId is the amount, put into the text as it
        // stands. Removing the model also brings back the inspect image that the sprite is set on.
        TryRemoveModel();
        if (_collectionLogo) _collectionLogo->sprite = _coins;
        Show(_rarityName, false);
        if (_inspectName) _inspectName->text = Tr("pass.coins", {rewardId});
        if (_collectionName) _collectionName->text = Tr("pass.currency");
        if (_inspectImage) _inspectImage->sprite = sprite;
        Show(_previewSet, false);
        break;
    }
    StartUpdateHoriz();
}

void RewardGenerator::ShowCollection(const std::string& collectionId) {
    const Collection* collection = FindCollection(collectionId);
    if (!collection) return;
    if (_collectionLogo) _collectionLogo->sprite = collection->collectionLogoSprite;
    if (_collectionName) _collectionName->text = CollectionName(*collection);
}

void RewardGenerator::SetPreviewCase(const Case& caseItem) {
    if (_horiz) _horiz->enabled = false;
    TryRemoveModel();
    // ShowCollection returns silently for an unknown id, so the lookup is made here first: logo,
    // name and picture change together or not at all.
    if (FindCollection(caseItem.collectionId)) {
        ShowCollection(caseItem.collectionId);
        Show(_rarityName, false);
        if (_inspectName) _inspectName->text = CaseName(caseItem);
        if (_inspectImage) _inspectImage->sprite = caseItem.sprite;
    }
    StartUpdateHoriz();
}

void RewardGenerator::SetPreviewBox(const Box& boxItem) {
    if (_horiz) _horiz->enabled = false;
    TryRemoveModel();
    if (FindCollection(boxItem.collectionId)) {
        ShowCollection(boxItem.collectionId);
        Show(_rarityName, false);
        if (_inspectName) _inspectName->text = BoxName(boxItem);
        if (_inspectImage) _inspectImage->sprite = boxItem.sprite;
    }
    StartUpdateHoriz();
}

void RewardGenerator::SetPreviewWeapon(const Weapon& weapon) {
    if (_horiz) _horiz->enabled = false;
    TryRemoveModel();
    if (_inspectName) _inspectName->text = WeaponName(weapon);
    engine::GameObject* model = nullptr;
    // A model is used only if the weapon has a prefab and its albedo has a baked PNG; otherwise
    // the flat sprite is shown.
    bool textured =
        weapon.prefab && weapon.albedo && !engine::Resources::BakedFile(weapon.albedo.path, ".png").empty();
    if (textured && _container)
        model = engine::Resources::Instantiate(weapon.prefab, _container->gameObject());
    if (model) {
        // The picture gives way to the model; TryRemoveModel shows it again.
        Show(_inspectImage, false);
        // The textures go into the one shared _mainMaterial, which suits a preview that holds a
        // single model.
        if (_mainMaterial) WeaponCustomization::SetWeaponTextures(*_mainMaterial, weapon);
        _prevModel = model;
        if (auto* inspect = model->GetComponent<InspectTest>()) {
            if (inspect->statTrackObject) inspect->statTrackObject->SetActive(weapon.isStatTrack);
            inspect->isPreviewBP = true;
            model->transform()->SetLocalScale(glm::vec3(inspect->GetScaleModificator()));
            _currentWeapon = inspect;
        }
        glm::vec3 p = _container->localPosition();
        // _container cannot be null here, as a model is only created when it is set. Only the
        // height changes: 170 for a charm, 60 for anything else.
        _container->SetLocalPosition({p.x, weapon.isCharm ? 170.0f : 60.0f, p.z});
    } else if (_inspectImage) {
        _inspectImage->sprite = weapon.sprite;
    }
    ShowCollection(weapon.collectionId);
    // The first tier that matches either the box or the case rarity wins. Its label is shown again
    // here because case, box and coin previews hide it.
    for (const Rarity& tier : DataBaseHandler::RarityDatabase().rarities)
        if (tier.chanceId == weapon.rarityBoxId || tier.chanceId == weapon.rarityCaseId) {
            if (_rarityName) {
                _rarityName->text = TierName(tier);
                _rarityName->color = tier.chanceColor;
            }
            Show(_rarityName, true);
            break;
        }
    StartUpdateHoriz();
}

void RewardGenerator::TryRemoveModel() {
    if (engine::GameObject* model = _prevModel.Get()) {
        // Deactivated first so that the old model is out of view at once, whenever the destruction
        // itself takes place.
        model->SetActive(false);
        engine::Destroy(model);
        // Runs only if a model was still alive, which is when SetPreviewWeapon had hidden the
        // image.
        Show(_inspectImage, true);
    }
    _prevModel.Reset();
}

void RewardGenerator::EnablePreview() {
    // Enabling clears isPreviewBP, the flag SetPreviewWeapon sets on a new model, and
    // DisablePreview sets it again. Both do nothing when the preview is a flat picture.
    if (engine::GameObject* model = _prevModel.Get())
        if (auto* inspect = model->GetComponent<InspectTest>()) inspect->isPreviewBP = false;
}

void RewardGenerator::DisablePreview() {
    if (engine::GameObject* model = _prevModel.Get())
        if (auto* inspect = model->GetComponent<InspectTest>()) inspect->isPreviewBP = true;
}

void RewardGenerator::StartUpdateHoriz() {
    // The coroutine is started only on an active, enabled component; otherwise the layout is
    // switched on directly so that it is not left off.
    if (isActiveAndEnabled())
        StartCoroutine(UpdateHoriz());
    else if (_horiz)
        _horiz->enabled = true;
}

engine::Coroutine RewardGenerator::UpdateHoriz() {
    // Waiting lets all tile changes of this frame finish before the layout group runs again.
    co_await engine::EndOfFrame{};
    if (_horiz) _horiz->enabled = true;
}
