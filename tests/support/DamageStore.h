#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <sqlite3.h>
#include <string>

// Runs SQL on the closed store file, as a damaged disk or another build would leave it.
inline void DamageStore(const std::filesystem::path& dir, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}
