#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/storage/SaveBackups.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
} // namespace engine

// One line of the saves view: when the save was made, its balance and item count, what it is, and its button.
class SaveRowItem : public engine::Component {
  public:
    engine::Ref<engine::Text> _date;
    engine::Ref<engine::Text> _coins;
    engine::Ref<engine::Text> _items;
    engine::Ref<engine::Text> _kind;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _action; // the button's caption
};

// The settings' saves view: the rolling backups with date, coins and item count, or (after "Import a file")
// the save files of the exports folder. A row's button asks first; then the backup is restored (the current
// save becomes a backup) or the file imported (the current save is exported beside it). "Export the save"
// writes the whole save to the exports folder.
class SavesPanelController : public engine::Behaviour {
  public:
    static constexpr const char* kTemplate = "GameItems/saveRow";
    enum class Mode { Backups, Imports };

    engine::Ref<engine::Transform> _content;
    engine::Ref<engine::Text> _message;
    engine::Ref<engine::Text> _empty;
    engine::Ref<engine::Text> _importLabel; // the import button's caption, which turns into "Backups"
    engine::Ref<engine::GameObject> _confirmPanel;
    engine::Ref<engine::Text> _confirmText;

    Mode mode() const { return mode_; }
    const std::vector<SaveBackups::Info>& choices() const { return choices_; }

    void Export();
    // Switches between the backups and the files to import.
    void ToggleImport();
    // Asks whether the row's save should replace the current one.
    void Ask(std::size_t index);
    void Confirm();
    void Cancel();

    // "2026-12-23 10:00:05" for "2026-12-23T10:00:05": two backups of one minute still read apart.
    static std::string DateText(const std::string& made);
    // The locale key that tells the player why a file was refused.
    static const char* FaultKey(const std::string& error);
    // The path with a line break after a slash wherever a line would pass kPathLine characters, and within
    // a name longer than a line: a label wraps only between words, and a long path is one word.
    static std::string PathText(const std::filesystem::path& path);
    static constexpr std::size_t kPathLine = 40;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Refresh();
    void Clear();
    void Tell(const std::string& text);

    Mode mode_ = Mode::Backups;
    std::vector<SaveBackups::Info> choices_;
    std::vector<engine::Ref<SaveRowItem>> rows_;
    std::size_t asked_ = 0;
};
