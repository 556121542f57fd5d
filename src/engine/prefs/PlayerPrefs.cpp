// Temporary in-memory store so that the build links; the SQLite store replaces this file.
#include "engine/prefs/PlayerPrefs.h"

#include <map>
#include <variant>

namespace engine {
namespace {
std::map<std::string, std::variant<int, float, std::string>>& Values() {
    static std::map<std::string, std::variant<int, float, std::string>> v;
    return v;
}
} // namespace
bool PlayerPrefs::Open(const std::filesystem::path&) { return true; }
void PlayerPrefs::Close() {}
bool PlayerPrefs::IsOpen() { return false; }
bool PlayerPrefs::RecoveredFromBrokenFile() { return false; }
void PlayerPrefs::SetString(const std::string& k, const std::string& v) { Values()[k] = v; }
std::string PlayerPrefs::GetString(const std::string& k, const std::string& d) {
    auto it = Values().find(k);
    return it != Values().end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second) : d;
}
void PlayerPrefs::SetInt(const std::string& k, int v) { Values()[k] = v; }
int PlayerPrefs::GetInt(const std::string& k, int d) {
    auto it = Values().find(k);
    return it != Values().end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : d;
}
void PlayerPrefs::SetFloat(const std::string& k, float v) { Values()[k] = v; }
float PlayerPrefs::GetFloat(const std::string& k, float d) {
    auto it = Values().find(k);
    return it != Values().end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second) : d;
}
bool PlayerPrefs::HasKey(const std::string& k) { return Values().count(k) != 0; }
void PlayerPrefs::DeleteKey(const std::string& k) { Values().erase(k); }
void PlayerPrefs::DeleteAll() { Values().clear(); }
bool PlayerPrefs::Save() { return true; }
} // namespace engine
