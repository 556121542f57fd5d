#include "game/opening/CenterConroller.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/common/SoundContoller.h"
#include "game/opening/CaseItem.h"

void CenterConroller::OnTriggerEnter2D(engine::Collider2D* other) {
    // Only strip cells tick; any other area that happens to touch the marker stays silent.
    if (!other || !other->GetComponent<CaseItem>()) return;
    ++ticks_;
    if (SoundContoller::instance) SoundContoller::instance->Case();
}
