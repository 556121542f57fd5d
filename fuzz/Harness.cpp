/*
 * Keeps the table of named fuzz entry points and the single route by which they report a broken
 * rule. Find searches the table that All builds on first use, and a caller then passes its bytes
 * to the entry's run function. During a run, Check hands a failed condition to Violation, which
 * gives it to the process-wide handler or, while none is set, prints it and aborts.
 */
#include "Harness.h"

#include "engine/core/Debug.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

// A new harness needs a declaration here and a row in All(), or Find will not see it.
void SaveDocuments(std::string_view input);
void SaveReaders(std::string_view input);
void JsonDocuments(std::string_view input);
void CatalogueDocuments(std::string_view input);
void PromocodeDocument(std::string_view input);
void RichTextMarkup(std::string_view input);
void DriverCommandLines(std::string_view input);
void SaveFiles(std::string_view input);
void PendingOpeningRecord(std::string_view input);
void NotificationsFile(std::string_view input);
void RemoteConfigFile(std::string_view input);

const std::vector<Harness>& All() {
    static const std::vector<Harness> all = {
        {"save_documents", SaveDocuments},         {"save_readers", SaveReaders},
        {"json_utility", JsonDocuments},           {"catalogue", CatalogueDocuments},
        {"promocode", PromocodeDocument},          {"rich_text", RichTextMarkup},
        {"driver_commands", DriverCommandLines},   {"save_files", SaveFiles},
        {"pending_opening", PendingOpeningRecord}, {"notifications", NotificationsFile},
        {"remote_config", RemoteConfigFile},
    };
    return all;
}

const Harness* Find(std::string_view name) {
    for (const Harness& h : All())
        if (name == h.name) return &h;
    // Null means an unknown name; other results point into the static table and stay valid.
    return nullptr;
}

namespace {
ViolationHandler& Handler() {
    static ViolationHandler handler;
    return handler;
}
} // namespace

void Violation(const std::string& what) {
    if (Handler()) {
        Handler()(what);
        // A handler that returns lets the harness run on after a failed Check, so harnesses must
        // guard their own later steps.
        return;
    }
    std::fprintf(stderr, "fuzz violation: %s\n", what.c_str());
    std::abort();
}

void Check(bool holds, const std::string& what) {
    if (!holds) Violation(what);
}

void SetViolationHandler(ViolationHandler handler) {
    Handler() = std::move(handler);
}

void QuietLog() {
    engine::Debug::SetQuiet(true);
}

} // namespace fuzz
