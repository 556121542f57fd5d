#pragma once
#include "engine/json/JsonUtility.h"

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

// A stricter reading of save documents than the JSON utility's: a member that is present but of the wrong
// kind (or a number its field cannot hold) makes the document unreadable, so a damaged save is never read
// as an empty one and then saved over.
namespace document_check {

using engine::json::Json;

template <class T> bool Fits(const Json& j, std::string& where);

struct Visitor {
    const Json* in;
    std::string* where;
    bool ok = true;
    template <class T> void operator()(const char* name, const T&) {
        if (!ok) return;
        auto it = in->find(name);
        if (it == in->end()) return;
        if (!Fits<T>(*it, *where)) {
            *where = std::string(name) + (where->empty() || (*where)[0] == '[' ? "" : ".") + *where;
            ok = false;
        }
    }
};

template <class T> bool Fits(const Json& j, std::string& where) {
    if constexpr (std::is_same_v<T, bool>)
        return j.is_boolean() || j.is_number_integer();
    else if constexpr (std::is_same_v<T, float>)
        return j.is_number() && std::fabs(j.get<double>()) < 0x1.ffffffp+127;
    else if constexpr (std::is_floating_point_v<T>)
        return j.is_number();
    else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        using Limit = std::conditional_t<std::is_enum_v<T>, int, T>;
        if (!j.is_number_integer()) return false;
        if (j.is_number_unsigned())
            return j.get<unsigned long long>() <=
                   static_cast<unsigned long long>(std::numeric_limits<Limit>::max());
        long long v = j.get<long long>();
        return v >= static_cast<long long>(std::numeric_limits<Limit>::min()) &&
               v <= static_cast<long long>(std::numeric_limits<Limit>::max());
    } else if constexpr (std::is_same_v<T, std::string>)
        return j.is_string();
    else if constexpr (std::is_same_v<T, glm::vec3>) {
        if (!j.is_object()) return false;
        for (const char* axis : {"x", "y", "z"}) {
            auto it = j.find(axis);
            if (it != j.end() && !Fits<float>(*it, where)) return false;
        }
        return true;
    } else if constexpr (engine::json::IsVector<T>::value) {
        if (!j.is_array()) return false;
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!Fits<typename T::value_type>(j[i], where)) {
                where = "[" + std::to_string(i) + "]" + (where.empty() ? "" : "." + where);
                return false;
            }
        }
        return true;
    } else {
        static_assert(engine::json::IsRecord<T>::value, "save documents are plain records");
        if (!j.is_object()) return false;
        Visitor v{&j, &where};
        T probe{};
        probe.VisitJsonFields(v);
        return v.ok;
    }
}

// Reads text as T; false with a reason when it is not JSON, not an object, or a member has the wrong kind.
template <class T> bool Read(std::string_view text, T& out, std::string& error) {
    Json j = engine::json::Parse(text, error);
    if (j.is_discarded()) return false;
    if (!j.is_object()) {
        error = "the document is not a JSON object";
        return false;
    }
    std::string where;
    if (!Fits<T>(j, where)) {
        error = "the member \"" + where + "\" has the wrong kind";
        return false;
    }
    out = T{};
    engine::json::FromValue(j, out);
    return true;
}

} // namespace document_check
