#pragma once
#include "engine/core/GameObject.h"

// Builds Canvas/SettingsPanel: the sound and music toggles ("SoundButton", "MusicButton"), the language
// button that opens "LanguagePanel" with one button per language, the privacy policy button, and the saves
// button that opens "SavesPanel".
engine::GameObject* BuildSettingsPanel(engine::GameObject* canvas);
