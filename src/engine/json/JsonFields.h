#pragma once

// Declares a plain record's members, in order, for the JSON utility (engine/json/JsonUtility.h); this
// header stays free of the JSON library so that every file naming a record does not compile it:
//   struct StorageItem { ItemType itemType; std::string itemId; int storageId = 0;
//                        IV_JSON_FIELDS(itemType, itemId, storageId) };
#define IV_JSON_FIELDS(...)                                                                                  \
    template <class IvVisitor> void VisitJsonFields(IvVisitor& v) {                                          \
        IV_JSON_FOR_EACH(IV_JSON_VISIT_ONE, __VA_ARGS__)                                                     \
    }                                                                                                        \
    template <class IvVisitor> void VisitJsonFields(IvVisitor& v) const {                                    \
        IV_JSON_FOR_EACH(IV_JSON_VISIT_ONE, __VA_ARGS__)                                                     \
    }

#define IV_JSON_VISIT_ONE(field) v(#field, field);

// Applies a macro to each argument; the nested rescans allow 85 of them, and a longer list fails to compile.
#define IV_JSON_FOR_EACH(macro, ...) __VA_OPT__(IV_JSON_EXPAND(IV_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define IV_JSON_FOR_EACH_STEP(macro, first, ...)                                                             \
    macro(first) __VA_OPT__(IV_JSON_FOR_EACH_AGAIN IV_JSON_PARENS(macro, __VA_ARGS__))
#define IV_JSON_FOR_EACH_AGAIN() IV_JSON_FOR_EACH_STEP
#define IV_JSON_PARENS ()
#define IV_JSON_EXPAND(...) IV_JSON_EXPAND3(IV_JSON_EXPAND3(IV_JSON_EXPAND3(IV_JSON_EXPAND3(__VA_ARGS__))))
#define IV_JSON_EXPAND3(...) IV_JSON_EXPAND2(IV_JSON_EXPAND2(IV_JSON_EXPAND2(IV_JSON_EXPAND2(__VA_ARGS__))))
#define IV_JSON_EXPAND2(...) IV_JSON_EXPAND1(IV_JSON_EXPAND1(IV_JSON_EXPAND1(IV_JSON_EXPAND1(__VA_ARGS__))))
#define IV_JSON_EXPAND1(...) __VA_ARGS__
