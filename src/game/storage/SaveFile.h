#pragma once
#include "engine/prefs/PlayerPrefs.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One file that holds a save: a rolling backup or an export a player moves to another machine. The text is
//
//   ironvale-save 1                      the format and its version
//   made 2026-12-23T10:00:00             when it was written (UTC)
//   sequence 12                          the number of the backup, 0 for an export
//   coins 2000                           the balance and inventory size, for lists of saves
//   items 1
//   what backup                          "backup" or "export"
//   p s 7 98                             a preference: kind (i, f, s), key bytes, value bytes, a newline,
//   Storage{"coins":2000,...}            then the key and the value as they are, then a newline
//   t history 31                         a table's columns (a JSON array) in the same framing,
//   r history 40                         and each of its rows (a JSON array)
//   records 0123456789abcdef             FNV-1a 64 of the preference and table lines
//   checksum 0123456789abcdef            FNV-1a 64 of every byte before this line
//
// Integers are decimal, floats their 32-bit pattern in 8 hex digits, so every value comes back exactly.
//
// A backup is kept in parts shared between backups, so a new one writes only the parts that changed: its
// file is an index,
//
//   ironvale-save 2                      the index format
//   made, sequence, coins, items, what   as above
//   generation 41                        how many saves the store had taken when it was copied
//   whole 5242880 0123456789abcdef       the size and FNV-1a 64 of the file the parts make up
//   part 0123456789abcdef 32768          each part in order: its FNV-1a 64 (its name in parts/) and size
//   checksum 0123456789abcdef            FNV-1a 64 of every byte before this line
//
// and its parts, put together, are a file of format 1.
namespace save_file {

inline constexpr int kVersion = 1;
inline constexpr int kPartedVersion = 2;
inline constexpr const char* kExtension = ".ivsave";

struct Header {
    int version = kVersion;
    std::string made; // "2026-12-23T10:00:00"
    long long sequence = 0;
    float coins = 0;
    long long items = 0;
    std::string what = "backup";
    long long generation = 0; // an index only: the store's save count when the copy was taken
};

// One part of a backup kept in parts.
struct PartRef {
    std::uint64_t hash = 0;
    std::size_t size = 0;
};

struct Index {
    Header header;
    std::uint64_t wholeHash = 0;
    std::size_t wholeSize = 0;
    std::vector<PartRef> parts;
};

// The rows of a table kept beside the preferences; columns and each row are JSON arrays.
struct Table {
    std::string name;
    std::string columns;
    std::vector<std::string> rows;
};

struct Contents {
    Header header;
    std::vector<engine::PlayerPrefs::Entry> prefs;
    std::vector<Table> tables;
};

std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t seed = 14695981039346656037ull);

// The file's bytes.
std::string Write(const Contents& contents);
// Checks a whole file (framing, both checksums, version) and reads it; false with a reason a player can read.
bool Read(std::string_view bytes, Contents& out, std::string& error);
// Reads only the header lines at the start of a file, for a list of saves; the rest is not checked.
bool ReadHeader(std::string_view start, Header& out, std::string& error);
// The hex text of the "records" line of a file written by Write, or "" when there is none.
std::string RecordsHash(std::string_view bytes);

// The bytes of an index, and its reading (framing, checksum, version); false with a reason a player can read.
std::string WriteIndex(const Index& index);
bool ReadIndex(std::string_view bytes, Index& out, std::string& error);
// The name of a part's file in the parts folder: its hash in 16 hex digits and ".part".
std::string PartName(std::uint64_t hash);

// The value of a preference in the contents, or null.
const engine::PlayerPrefs::Value* Find(const Contents& contents, std::string_view key);

} // namespace save_file
