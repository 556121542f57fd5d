#pragma once
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// One part of a long stored text, shared and never changed once made: a Save writes only the parts it has not
// written before, so a caller that keeps its parts encodes again only those whose contents changed.
using TextPart = std::shared_ptr<const std::string>;
using TextParts = std::vector<TextPart>;

// A value bound to a statement of the preference file's own tables, or read from one of their rows:
// null, an integer, a real number or text.
using SqlValue = std::variant<std::monostate, long long, double, std::string>;
using SqlRow = std::vector<SqlValue>;

// A statement with its values bound to ?1, ?2, ...; values are never spliced into the text.
struct SqlStatement {
    std::string sql;
    SqlRow args;
};

// Reading helpers that answer a safe value when the column holds another kind.
inline long long SqlInt(const SqlValue& v, long long fallback = 0) {
    if (const long long* i = std::get_if<long long>(&v)) return *i;
    if (const double* d = std::get_if<double>(&v)) return static_cast<long long>(*d);
    return fallback;
}
inline double SqlReal(const SqlValue& v, double fallback = 0) {
    if (const double* d = std::get_if<double>(&v)) return *d;
    if (const long long* i = std::get_if<long long>(&v)) return static_cast<double>(*i);
    return fallback;
}
inline std::string SqlText(const SqlValue& v) {
    if (const std::string* s = std::get_if<std::string>(&v)) return *s;
    if (const long long* i = std::get_if<long long>(&v)) return std::to_string(*i);
    return {};
}

} // namespace engine
