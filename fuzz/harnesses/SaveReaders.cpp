// The two readers of each save document, and the JSON utility, agree on every text.
#include "../Harness.h"

#include "game/storage/DocumentCheck.h"
#include "game/storage/Storage.h"
#include "game/storage/StorageMainReader.h"

namespace fuzz {

// Puts one input through parsers of the same format and holds them to one verdict and one record.
// Refusal counts as agreement, so input of any shape is a useful case. Records are compared by the
// JSON written from them, not field by field.
void SaveReaders(std::string_view input) {
    StorageMain fast, tree;
    std::string fastError, treeError;
    const bool fastOk = ReadStorageMain(input, fast, fastError);
    const bool treeOk = document_check::Read(input, tree, treeError);
    Check(fastOk == treeOk, "the readers disagree: " + (fastOk ? std::string("accepted") : fastError) +
                                " / " + (treeOk ? std::string("accepted") : treeError));
    CustomStorage quickCustom, treeCustom;
    std::string customError;
    const bool quickCustomOk = ReadCustomStorage(input, quickCustom, customError);
    const bool treeCustomOk = document_check::Read(input, treeCustom, customError);
    Check(quickCustomOk == treeCustomOk, "the customisation readers disagree");
    // There are records to compare only if both reads succeeded; customError is shared by the two
    // calls and plays no part in the verdict.
    if (quickCustomOk && treeCustomOk)
        Check(Storage::CustomStorageJson(quickCustom) == Storage::CustomStorageJson(treeCustom),
              "the customisation readers read different records");

    // Refused text ends here: the JSON utility may take more than the readers do, but must take
    // whatever both of them take.
    if (!fastOk || !treeOk) return;
    Check(Storage::StorageJson(fast) == Storage::StorageJson(tree), "the readers read different records");
    auto utility = engine::json::FromJson<StorageMain>(input);
    Check(utility.ok(), "the JSON utility refuses what both readers take: " + utility.error);
    if (utility)
        Check(Storage::StorageJson(*utility) == Storage::StorageJson(tree),
              "the JSON utility reads another record");
}

} // namespace fuzz
