#pragma once

// Registers the inventory grid's tile template "GameItems/inventoryItem" and the templates of its parts
// (StatTrak badge, fragment glow, sticker and charm slots, the tap menu), which a tile adds only when it
// shows them.
void RegisterInventoryTemplates();
