#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Debug.h"
#include "engine/json/JsonFields.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::json {

using Json = nlohmann::ordered_json;

// The outcome of reading a document: a value, or the reason it could not be read.
template <class T> struct Result {
    std::optional<T> value;
    std::string error;
    bool ok() const { return value.has_value(); }
    explicit operator bool() const { return ok(); }
    T& operator*() { return *value; }
    const T& operator*() const { return *value; }
    T* operator->() { return &*value; }
};

template <class T, class = void> struct IsRecord : std::false_type {};
template <class T>
struct IsRecord<T, std::void_t<decltype(std::declval<T&>().VisitJsonFields(std::declval<int&>()))>>
    : std::true_type {};

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

// The shortest text that reads back as the same float, as a JSON number. JSON has no infinity or NaN,
// so those are written as 0.
inline Json FloatToJson(float f) {
    if (!std::isfinite(f)) return 0;
    if (f == 0.0f && std::signbit(f)) return -0.0;
    if (f == std::floor(f) && std::fabs(f) < 9.0e15f) return static_cast<long long>(f);
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    *end = '\0';
    double shortest = std::strtod(buf, nullptr);
    // Readers go through double, and for a few floats the shortest text rounds twice to the wrong
    // neighbour (7.038531e-26); the exact value as a double always reads back.
    return static_cast<float>(shortest) == f ? shortest : static_cast<double>(f);
}

// Whether an integer from a document fits the field's type; values that do not keep the default.
template <class T> bool FitsIn(long long v) {
    if constexpr (std::is_signed_v<T>)
        return v >= static_cast<long long>(std::numeric_limits<T>::min()) &&
               v <= static_cast<long long>(std::numeric_limits<T>::max());
    else
        return v >= 0 && static_cast<unsigned long long>(v) <= std::numeric_limits<T>::max();
}
template <class T> bool FitsIn(unsigned long long v) {
    return v <= static_cast<unsigned long long>(std::numeric_limits<T>::max());
}

template <class T> void ReadInteger(const Json& j, T& out) {
    if (j.is_number_unsigned()) {
        auto v = j.get<unsigned long long>();
        if (FitsIn<T>(v)) out = static_cast<T>(v);
    } else if (j.is_number_integer()) {
        auto v = j.get<long long>();
        if (FitsIn<T>(v)) out = static_cast<T>(v);
    }
}

template <class T> Json ToValue(const T& value);

struct Writer {
    Json* out;
    template <class T> void operator()(const char* name, const T& field) { (*out)[name] = ToValue(field); }
};

template <class T> Json ToValue(const T& value) {
    if constexpr (std::is_same_v<T, bool>)
        return value;
    else if constexpr (std::is_same_v<T, float>)
        return FloatToJson(value);
    else if constexpr (std::is_same_v<T, double>)
        return std::isfinite(value) ? Json(value) : Json(0);
    else if constexpr (std::is_enum_v<T>)
        return static_cast<long long>(value);
    else if constexpr (std::is_integral_v<T>)
        return value;
    else if constexpr (std::is_same_v<T, std::string>)
        return value;
    else if constexpr (std::is_base_of_v<AssetRef, T>)
        return value.path;
    else if constexpr (std::is_same_v<T, glm::vec3>)
        return Json{{"x", FloatToJson(value.x)}, {"y", FloatToJson(value.y)}, {"z", FloatToJson(value.z)}};
    else if constexpr (std::is_same_v<T, glm::vec2>)
        return Json{{"x", FloatToJson(value.x)}, {"y", FloatToJson(value.y)}};
    else if constexpr (std::is_same_v<T, Color>)
        return Json{{"r", FloatToJson(value.r)},
                    {"g", FloatToJson(value.g)},
                    {"b", FloatToJson(value.b)},
                    {"a", FloatToJson(value.a)}};
    else if constexpr (IsVector<T>::value) {
        Json arr = Json::array();
        for (const auto& e : value)
            arr.push_back(ToValue(e));
        return arr;
    } else {
        static_assert(IsRecord<T>::value,
                      "the JSON utility writes plain records declared with IV_JSON_FIELDS");
        Json obj = Json::object();
        Writer w{&obj};
        value.VisitJsonFields(w);
        return obj;
    }
}

// Whether a document value is of the kind a field of type T is read from.
template <class T> bool HoldsKind(const Json& j) {
    if constexpr (std::is_same_v<T, bool>)
        return j.is_boolean() || j.is_number_integer();
    else if constexpr (std::is_floating_point_v<T>)
        return j.is_number();
    else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>)
        return j.is_number_integer();
    else if constexpr (std::is_same_v<T, std::string> || std::is_base_of_v<AssetRef, T>)
        return j.is_string();
    else if constexpr (IsVector<T>::value)
        return j.is_array();
    else
        return j.is_object();
}

// Reads a value; members that are missing or of the wrong kind keep their defaults.
template <class T> void FromValue(const Json& j, T& out);

struct Reader {
    const Json* in;
    template <class T> void operator()(const char* name, T& field) {
        auto it = in->find(name);
        if (it != in->end()) FromValue(*it, field);
    }
};

template <class T> void FromValue(const Json& j, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean())
            out = j.get<bool>();
        else if (j.is_number_integer())
            out = j.get<long long>() != 0;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return;
        double v = j.get<double>();
        // Halfway past the largest float, a number would round to infinity.
        if constexpr (std::is_same_v<T, float>)
            if (!(std::fabs(v) < 0x1.ffffffp+127)) return;
        out = static_cast<T>(v);
    } else if constexpr (std::is_enum_v<T>) {
        auto v = static_cast<std::underlying_type_t<T>>(out);
        ReadInteger(j, v);
        out = static_cast<T>(v);
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(j, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string()) out = j.get<std::string>();
    } else if constexpr (std::is_base_of_v<AssetRef, T>) {
        if (j.is_string()) out.path = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        if (!j.is_object()) return;
        FromValue(j.value("x", Json(out.x)), out.x);
        FromValue(j.value("y", Json(out.y)), out.y);
        FromValue(j.value("z", Json(out.z)), out.z);
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        if (!j.is_object()) return;
        FromValue(j.value("x", Json(out.x)), out.x);
        FromValue(j.value("y", Json(out.y)), out.y);
    } else if constexpr (std::is_same_v<T, Color>) {
        if (!j.is_object()) return;
        FromValue(j.value("r", Json(out.r)), out.r);
        FromValue(j.value("g", Json(out.g)), out.g);
        FromValue(j.value("b", Json(out.b)), out.b);
        FromValue(j.value("a", Json(out.a)), out.a);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return;
        out.clear();
        out.reserve(j.size());
        for (const auto& e : j) {
            // An element of the wrong kind is left out rather than read as a default element.
            if (!HoldsKind<typename T::value_type>(e)) continue;
            typename T::value_type item{};
            FromValue(e, item);
            out.push_back(std::move(item));
        }
    } else {
        static_assert(IsRecord<T>::value,
                      "the JSON utility reads plain records declared with IV_JSON_FIELDS");
        if (!j.is_object()) return;
        Reader r{&j};
        out.VisitJsonFields(r);
    }
}

// Members in declaration order, no whitespace.
template <class T> std::string ToJson(const T& value) {
    Json j = ToValue(value);
    try {
        return j.dump();
    } catch (const Json::type_error&) {
        Debug::LogWarning(
            "JsonUtility: a text member is not valid UTF-8; its bad bytes are written as U+FFFD");
        return j.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

inline constexpr const char* kNulByteError = "not valid JSON (a NUL byte)";

// The one reading of JSON text for every document: a value, or a discarded value with the reason. Repeated
// member names keep the last one; a raw NUL byte is never valid JSON (the parser would take it for the end).
inline Json Parse(std::string_view text, std::string& error) {
    if (text.find('\0') != std::string_view::npos) {
        error = kNulByteError;
        return Json(Json::value_t::discarded);
    }
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) error = "not valid JSON";
    return j;
}

// A document that does not parse, or whose top level is not an object, is an error value.
template <class T> Result<T> FromJson(std::string_view text) {
    Result<T> result;
    Json j = Parse(text, result.error);
    if (j.is_discarded()) return result;
    if (!j.is_object()) {
        result.error = "the document is not a JSON object";
        return result;
    }
    T value{};
    FromValue(j, value);
    result.value = std::move(value);
    return result;
}

} // namespace engine::json
