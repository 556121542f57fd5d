/*
 * Closes the welcome overlay and, if asked, passes the first gift found in storage to the opening
 * screen.
 */
#include "game/ui/WelcomeGift.h"
#include "game/data/SimulatorType.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/common/Navigation.h"
#include "game/common/SoundContoller.h"
#include "game/storage/Storage.h"

void WelcomeGift::OpenGift() {
    // The overlay is hidden before the hub is looked up, so it goes away even when there is no hub
    // to open anything.
    gameObject()->SetActive(false);
    Navigation* hub = Navigation::Current();
    if (!hub) return;
    for (const StorageItem& entry : Storage::GetStorage().storageItems) {
        if (entry.itemType == ItemType::Gift) {
            // The storage id picks out this one stored gift, and the return keeps any further
            // gifts unopened.
            hub->OpenCasePanel(SimulatorType::Gift, entry.itemId, {entry.storageId});
            return;
        }
    }
    engine::Debug::Log("Welcome gift: no unopened gift is left in the inventory; showing the inventory");
    hub->OpenInventoryPanel();
}

void WelcomeGift::Close() {
    if (SoundContoller::instance) SoundContoller::instance->Click();
    gameObject()->SetActive(false);
}
