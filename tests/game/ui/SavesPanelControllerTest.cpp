/*
 * Checks how a path is wrapped for a label of 40 letters a line: after a slash where possible, and
 * inside a name only when that name alone is longer than a line.
 */
#include "game/ui/SavesPanelController.h"

#include <gtest/gtest.h>

namespace {

TEST(SavesPanelPathText, ALongPathBreaksAfterItsSlashesAndWithinANameLongerThanALine) {
    // Each letter takes two bytes in UTF-8, so 45 letters are 90 bytes. The cut belongs after 40
    // letters, which is byte 80; counting bytes would cut after 20 letters.
    std::string longName;
    for (int i = 0; i < 45; ++i)
        longName += "Ж";
    struct Case {
        std::string path;
        std::string shown;
    };
    // The folder part "/home/ann/.local/share/ironvale/exports/" is exactly 40 letters with its
    // last slash, so it still fits on one line.
    const Case cases[] = {
        {"", ""},
        {"/home/ann/.local/share/ironvale/exports", "/home/ann/.local/share/ironvale/exports"},
        {"/home/ann/.local/share/ironvale/exports/ironvale-2026-12-23-100000.ivsave",
         "/home/ann/.local/share/ironvale/exports/\nironvale-2026-12-23-100000.ivsave"},
        {"/tmp/a-folder-whose-name-alone-is-longer-than-one-line-of-the-label/exports",
         "/tmp/\na-folder-whose-name-alone-is-longer-than\n-one-line-of-the-label/exports"},
        {"ironvale-2026-12-23-100000-with-a-name-past-the-line.ivsave",
         "ironvale-2026-12-23-100000-with-a-name-p\nast-the-line.ivsave"},
        // Counted in letters, and never cut inside one.
        {"/home/" + longName + "/x",
         "/home/\n" + longName.substr(0, 40 * 2) + "\n" + longName.substr(40 * 2) + "/x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SavesPanelController::PathText(c.path), c.shown) << c.path;
}

} // namespace
