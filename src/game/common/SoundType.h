#pragma once

// The two sound switches; a switch's preference key is its member's name.
enum class SoundType { Sound = 1, Music = 2 };

inline const char* SoundTypeName(SoundType type) {
    return type == SoundType::Sound ? "Sound" : "Music";
}
