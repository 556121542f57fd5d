/*
 * Lists saves as rows and replaces the current save with the one the player picks and confirms.
 * The mode selects the source of the list, and Refresh rebuilds choices_ and the rows together,
 * because a row's button knows its save only by index. Ask checks the file and remembers that
 * index, then Confirm restores or imports it, reruns the start-up hooks and refreshes the list.
 * Export writes a file without touching the current save.
 */
#include "game/ui/SavesPanelController.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Startup.h"
#include "game/common/Locale.h"
#include "game/common/Navigation.h"
#include "game/common/NumberFormat.h"
#include "game/common/SoundContoller.h"
#include "game/storage/SaveTransfer.h"
#include "game/storage/Storage.h"
#include "game/storage/StorageMainReader.h"

namespace {

void Click() {
    if (SoundContoller::instance) SoundContoller::instance->Click();
}

std::string Coins(float coins) {
    return NumberFormat::Format(coins, "0.##");
}

} // namespace

std::string SavesPanelController::DateText(const std::string& made) {
    // The time is 8 characters from offset 11, so anything shorter than 19 is shown as it stands.
    if (made.size() < 19) return made;
    return made.substr(0, 10) + " " + made.substr(11, 8);
}

// The match is on how the error text begins, so these prefixes must stay in step with the wording
// of the code that reports the errors. Any other text, an empty one included, counts as damaged.
const char* SavesPanelController::FaultKey(const std::string& error) {
    if (error.starts_with("it is cut short")) return "saves.fault_cut";
    if (error.starts_with("it has been changed")) return "saves.fault_changed";
    if (error.starts_with("it was written by a newer version")) return "saves.fault_newer";
    if (error.starts_with("it is not a save file")) return "saves.fault_foreign";
    return "saves.fault_damaged";
}

std::string SavesPanelController::PathText(const std::filesystem::path& path) {
    const std::string text = path.string();
    // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
    // skipped, so an accented letter of two bytes counts once.
    auto length = [&](std::size_t from, std::size_t to) {
        std::size_t n = 0;
        for (std::size_t i = from; i < to; ++i)
            n += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        return n;
    };
    std::string out;
    std::size_t line = 0; // characters since the last break
    for (std::size_t start = 0; start < text.size();) {
        std::size_t slash = text.find('/', start);
        // A piece runs up to and including its slash, so a break falls after the slash and never
        // before it.
        std::size_t end = slash == std::string::npos ? text.size() : slash + 1;
        // With 30 characters on the line, a piece of 15 would make 45, over 40, so it starts a new
        // line. At the start of a line no break is added, which avoids empty lines.
        if (line > 0 && line + length(start, end) > kPathLine) {
            out += '\n';
            line = 0;
        }
        // A name longer than a line is cut where the line is full, between two characters.
        for (std::size_t i = start; i < end; ++i) {
            // Only the first byte of a character may trigger a break or add to the count; the
            // bytes that continue it follow on the same line.
            bool first = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
            if (first && line == kPathLine) {
                out += '\n';
                line = 0;
            }
            out += text[i];
            line += first;
        }
        start = end;
    }
    return out;
}

void SavesPanelController::OnEnable() {
    // Each opening starts from the backups with no question pending; the mode must be set before
    // Refresh, which reads it.
    mode_ = Mode::Backups;
    if (_confirmPanel) _confirmPanel->SetActive(false);
    if (_message) _message->text.clear();
    Refresh();
}

void SavesPanelController::OnDisable() {
    Clear();
}

void SavesPanelController::Clear() {
    for (auto& row : rows_)
        if (row) engine::Destroy(row->gameObject());
    rows_.clear();
}

void SavesPanelController::Tell(const std::string& text) {
    if (_message) _message->text = text;
}

void SavesPanelController::Refresh() {
    // The old rows go first, since their buttons hold indices into the list about to be replaced.
    Clear();
    choices_ = mode_ == Mode::Backups ? Storage::Backups() : SaveTransfer::Exports();
    if (_importLabel)
        Localize(_importLabel.Get(), mode_ == Mode::Backups ? "saves.import" : "saves.show_backups");
    if (_empty) {
        _empty->gameObject()->SetActive(choices_.empty());
        if (mode_ == Mode::Backups)
            Localize(_empty.Get(), "saves.empty_backups");
        else
            Localize(_empty.Get(), "saves.empty_imports", {PathText(SaveTransfer::ExportFolder())});
    }
    if (!_content) return;
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        const SaveBackups::Info& c = choices_[i];
        engine::GameObject* go = engine::Resources::Instantiate(kTemplate, _content.Get());
        auto* row = go ? go->GetComponent<SaveRowItem>() : nullptr;
        // If one row cannot be made from the template, the rest would fail alike, so the loop
        // ends.
        if (!row) break;
        if (row->_date) row->_date->text = DateText(c.header.made);
        if (row->_coins) Localize(row->_coins.Get(), "saves.coins", {Coins(c.header.coins)});
        if (row->_items)
            Localize(row->_items.Get(), c.header.items == 1 ? "saves.item" : "saves.items",
                     {std::to_string(c.header.items)});
        if (row->_kind)
            Localize(row->_kind.Get(), mode_ == Mode::Imports ? "saves.kind_export"
                                       : c.daily              ? "saves.kind_daily"
                                                              : "saves.kind_recent");
        if (row->_button) {
            if (row->_action)
                Localize(row->_action.Get(), mode_ == Mode::Imports ? "saves.import_row" : "saves.restore");
            row->_button->onClick.RemoveAllListeners();
            // The index is captured by value; Ask checks it against the list as it is at the time
            // of the click.
            row->_button->onClick.AddListener([this, i] { Ask(i); });
        }
        rows_.emplace_back(row);
    }
}

void SavesPanelController::Export() {
    Click();
    std::filesystem::path folder = SaveTransfer::ExportFolder();
    // Without an exports folder there is no path to show, so the message carries a dash instead.
    if (folder.empty()) {
        Tell(Tr("saves.export_failed", {"-"}));
        return;
    }
    std::filesystem::path file = folder / SaveTransfer::ExportName();
    std::string error;
    if (SaveTransfer::Export(file, error)) {
        Tell(Tr("saves.exported", {PathText(file)}));
    } else {
        engine::Debug::LogWarning("The save was not exported: " + error);
        Tell(Tr("saves.export_failed", {PathText(file)}));
    }
    // The new file belongs in the list only when exports are being shown.
    if (mode_ == Mode::Imports) Refresh();
}

void SavesPanelController::ToggleImport() {
    Click();
    mode_ = mode_ == Mode::Backups ? Mode::Imports : Mode::Backups;
    Tell("");
    Refresh();
}

void SavesPanelController::Ask(std::size_t index) {
    Click();
    if (index >= choices_.size()) return;
    // Confirm acts on this index, so it is set before the question can appear.
    asked_ = index;
    const save_file::Header& h = choices_[index].header;
    // The figures asked about are those of the documents the file holds, checked whole, not its header's.
    save_file::Contents contents;
    std::string error;
    StorageMain storage;
    const engine::PlayerPrefs::Value* main = nullptr;
    // The order matters: the file is checked as a whole, then the main document is looked up, must
    // be a string and must parse. The first failure stops the chain, and the confirm panel is not
    // opened for that file.
    if (!SaveTransfer::Check(choices_[index].file, contents, error) ||
        !(main = save_file::Find(contents, Storage::kStorageKey)) ||
        !std::holds_alternative<std::string>(*main) ||
        !ReadStorageMain(std::get<std::string>(*main), storage, error)) {
        engine::Debug::LogWarning("The save " + choices_[index].file.filename().string() +
                                  " is not offered: " + error);
        Tell(Tr("saves.refused", {Tr(FaultKey(error))}));
        return;
    }
    if (_confirmText) {
        const std::size_t items = storage.storageItems.size();
        std::vector<std::string> args = {DateText(h.made), Coins(storage.coins), std::to_string(items)};
        // Only the import question takes a fourth argument, the exports folder.
        if (mode_ == Mode::Imports) args.push_back(PathText(SaveTransfer::ExportFolder()));
        std::string key = mode_ == Mode::Imports ? "saves.confirm_import" : "saves.confirm_restore";
        // A single item selects the singular wording, such as "saves.confirm_import_one".
        if (items == 1) key += "_one";
        Localize(_confirmText.Get(), key, args);
    }
    if (_confirmPanel) _confirmPanel->SetActive(true);
}

void SavesPanelController::Cancel() {
    Click();
    if (_confirmPanel) _confirmPanel->SetActive(false);
}

void SavesPanelController::Confirm() {
    Click();
    if (_confirmPanel) _confirmPanel->SetActive(false);
    // The list may have become shorter or empty since the question was asked.
    if (asked_ >= choices_.size()) return;
    // A copy keeps the file and its date usable for the message even if choices_ is rebuilt while
    // the restore or the start-up hooks run.
    const SaveBackups::Info chosen = choices_[asked_];
    std::string error;
    if (mode_ == Mode::Backups) {
        // The hooks run only after a success; a refusal just tells the reason.
        if (Storage::RestoreBackup(chosen.file, error)) {
            // The whole save is back: every part of the game reads its preferences again.
            game::RunStartupHooks();
            Tell(Tr("saves.restored", {DateText(chosen.header.made)}));
        } else
            Tell(Tr("saves.refused", {Tr(FaultKey(error))}));
    } else {
        if (SaveTransfer::Import(chosen.file, error)) {
            // Every part of the game reads its preferences again, as a start would.
            game::RunStartupHooks();
            Tell(Tr("saves.imported", {DateText(chosen.header.made)}));
        } else {
            Tell(Tr("saves.refused", {Tr(FaultKey(error))}));
        }
    }
    // Either outcome may have changed the files on disk, so the list is read again. Refresh leaves
    // _message alone, and the result stays readable.
    Refresh();
}
