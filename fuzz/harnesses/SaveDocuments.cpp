// A stored document of any bytes, through the real store: start-up never loses a readable document, keeps an
// unreadable one aside with its exact text, leaves unique storage ids, and what it saves reads back the same.
#include "../Harness.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/storage/DocumentCheck.h"
#include "game/storage/Storage.h"
#include "game/storage/StorageMainReader.h"

#include <cstdlib>
#include <filesystem>
#include <set>
#include <unistd.h>

namespace fuzz {
namespace {

using engine::PlayerPrefs;

// The two samples belong together: the customisation's StorageId 1 is the second entry of the
// inventory.
constexpr const char* kGoodMain =
    R"({"coins":150,"storageItems":[{"itemType":3,"itemId":"","storageId":0},{"itemType":0,"itemId":"101","storageId":1}]})";
constexpr const char* kGoodCustom =
    R"({"CustomDataItem":[{"StorageId":1,"CustomName":"","StatTrak":0,"CustomElementData":[]}]})";

// A store folder of its own, on memory when the machine has it, so each input costs little.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path base =
            std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        // The process id in the name keeps fuzzers running side by side out of each other's store.
        // Anything left under the same name is removed before first use.
        std::filesystem::path f = base / ("iv-fuzz-save-" + std::to_string(::getpid()));
        std::filesystem::remove_all(f);
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        return f;
    }();
    return folder;
}

void ExpectUniqueIds(const char* when) {
    std::set<int> ids;
    for (const StorageItem& e : Storage::GetStorage().storageItems)
        Check(ids.insert(e.storageId).second, std::string("a storage id repeats ") + when);
}

} // namespace

void SaveDocuments(std::string_view input) {
    // The first byte picks the document the rest of the input stands for.
    const bool mainDocument = input.empty() || (static_cast<unsigned char>(input[0]) & 1) == 0;
    const std::string text(input.empty() ? input : input.substr(1));
    const char* key = mainDocument ? Storage::kStorageKey : Storage::kAdditionalStorageKey;

    std::string error;
    StorageMain main;
    CustomStorage custom;
    // Reading the text directly, outside the store, decides in advance which outcome Storage::Init
    // must show below.
    const bool readable =
        mainDocument ? ReadStorageMain(text, main, error) : document_check::Read(text, custom, error);

    PlayerPrefs::Open(Folder());
    // Clears what an earlier input left behind, since all inputs of a process share one folder.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString(Storage::kStorageKey, kGoodMain);
    PlayerPrefs::SetString(Storage::kAdditionalStorageKey, kGoodCustom);
    PlayerPrefs::SetString(Storage::kStorageBackupKey, kGoodMain);
    PlayerPrefs::SetString(Storage::kAdditionalStorageBackupKey, kGoodCustom);
    // Must come after the four good documents, as it replaces one of them. Only the document under
    // test can then be broken, and its good backup is still there, which is why RestoredFromBackup
    // is the one accepted outcome for unreadable text.
    PlayerPrefs::SetString(key, text);
    PlayerPrefs::Save();

    Storage::Init();
    ExpectUniqueIds("after loading");
    if (readable) {
        Check(Storage::LoadProblem() == StorageLoadProblem::None,
              "a readable document was taken for a broken one");
        if (mainDocument) {
            // Compares only the number of entries, not their contents.
            Check(Storage::GetStorage().storageItems.size() == main.storageItems.size(), "entries were lost");
            // A NaN balance is unequal even to itself, so the second half of the condition accepts
            // it where a plain comparison would report a change.
            Check(Storage::Coins() == main.coins || (Storage::Coins() != Storage::Coins()),
                  "the balance changed");
        } else {
            Check(Storage::CustomStorageJson(Storage::GetCustomStorage()) ==
                      Storage::CustomStorageJson(custom),
                  "the customisations changed");
        }
    } else {
        Check(Storage::LoadProblem() == StorageLoadProblem::RestoredFromBackup,
              "an unreadable document was not restored from its copy: " + error);
        const auto& kept = Storage::Recovery().keptKeys;
        // The "\x01" default keeps a missing key from passing as a kept empty text. The test for
        // an empty list comes first because kept[0] needs an element.
        Check(!kept.empty() && PlayerPrefs::GetString(kept[0], "\x01") == text,
              "the unreadable text is not kept as it was");
    }

    // Both texts are taken before the save, as the reference for what the second start must load.
    const std::string savedMain = Storage::StorageJson(Storage::GetStorage());
    const std::string savedCustom = Storage::CustomStorageJson(Storage::GetCustomStorage());
    Storage::Save();
    // Closing and reopening makes the second Init work from what the store kept, not from what the
    // first session held open.
    PlayerPrefs::Close();

    PlayerPrefs::Open(Folder());
    Storage::Init();
    // Holds for restored inputs too: once the repaired state is saved, the next start must find
    // nothing wrong.
    Check(Storage::LoadProblem() == StorageLoadProblem::None, "what was saved does not load cleanly");
    Check(Storage::StorageJson(Storage::GetStorage()) == savedMain, "the inventory changed across a restart");
    Check(Storage::CustomStorageJson(Storage::GetCustomStorage()) == savedCustom,
          "the customisations changed across a restart");
    ExpectUniqueIds("after a restart");

    StorageMain again;
    // Checks the reader and writer alone, without the store, so a fault in the format shows apart
    // from one in saving.
    Check(ReadStorageMain(savedMain, again, error) && Storage::StorageJson(again) == savedMain,
          "the written inventory does not read back the same");
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Close();
}

} // namespace fuzz
