// One description per type: a class names its fields once, and that serves JSON records, template
// loading, deep copies, creation by name and the content check. The description is type-erased (a
// few function pointers for each field type).
//
// The header names the fields; one source compiles the description, with DEFINE_DESCRIPTION, and
// registers the class for creation by name when the program starts. Compiled in every source that
// includes the header, the descriptions of the records took most of the build's time.
//
//   class PlayerInfoBlock : public Component {            // PlayerInfoBlock.h
//     Ref<Label> _textPlayerName;
//     float _levelUpAnimationTime = 1;
//     DESCRIBE(PlayerInfoBlock, Component, _textPlayerName, _levelUpAnimationTime)
//   };
//   DEFINE_DESCRIPTION(PlayerInfoBlock)                    // PlayerInfoBlock.cpp
//
//   struct RewardItem { std::string itemId; int amount = 0; DESCRIBE_STRUCT(RewardItem, itemId, amount) };
//   enum class Rarity { N, R, SR, SSR };
//   DESCRIBE_ENUM(Rarity, N, R, SR, SSR)
//
// A class declared in a header without a source of its own is defined in its folder's
// Descriptions.cpp; a class declared in a source, in that source after the class. A class that is
// described but not defined fails to link, naming its StaticType().
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/reflect/Macros.h"

namespace engine {

class Object;
struct TypeInfo;
struct EnumInfo;
struct TypeOps;

// `Text` is any type that is read from and written as one text (a call named in a template, say).
enum class Kind : uint8_t { Bool, Int, Float, String, Enum, Vector, Record, List, Map, Optional, Shared, Ref, Text };

struct ListOps {
  size_t (*size)(const void* list);
  void* (*at)(void* list, size_t index);
  void* (*append)(void* list);  // a default element, returned for filling in
  void (*clear)(void* list);
};

// Maps are keyed by text, integers or enumerations; `keyType` tells which.
struct MapOps {
  size_t (*size)(const void* map);
  const void* (*keyAt)(const void* map, size_t index);
  void* (*valueAt)(void* map, size_t index);
  void* (*insert)(void* map, const void* key);  // the value under key, made when absent
  void (*clear)(void* map);
};

struct OptionalOps {
  bool (*has)(const void* optional);
  void* (*emplace)(void* optional);  // the value, made when absent
  void (*reset)(void* optional);
};

struct SharedOps {
  void* (*get)(const void* pointer);
  void* (*make)(void* pointer);  // a fresh default value
  void (*reset)(void* pointer);
};

// A reference to an object in a scene (Ref<T>). `accepts` checks the run-time type.
struct RefOps {
  Object* (*get)(const void* ref);
  bool (*set)(void* ref, Object* target);  // false when the target is not of the field's type
  std::string_view (*targetName)();
};

// What a C++ type is, as far as descriptions go.
struct TypeOps {
  Kind kind;
  std::string_view name;
  uint8_t size = 0;  // Int: bytes; Float: 4 or 8; Vector: number of floats
  bool isSigned = true;
  const EnumInfo* enumeration = nullptr;
  const TypeInfo& (*recordType)() = nullptr;  // Record; looked up late, so a record may hold itself
  const TypeOps* element = nullptr;           // List, Map (value), Optional, Shared
  const TypeOps* key = nullptr;               // Map
  const ListOps* list = nullptr;
  const MapOps* map = nullptr;
  const OptionalOps* optional = nullptr;
  const SharedOps* shared = nullptr;
  const RefOps* ref = nullptr;
  void (*assign)(void* destination, const void* source) = nullptr;   // plain copy assignment
  void (*fromText)(void* value, const std::string& text) = nullptr;  // Text
  std::string (*toText)(const void* value) = nullptr;                // Text

  const TypeInfo& Record() const { return recordType(); }
};

struct FieldInfo {
  std::string_view name;
  const TypeOps* type;
  void* (*address)(void* object);
  const void* Get(const void* object) const { return address(const_cast<void*>(object)); }
};

struct TypeInfo {
  std::string_view name;
  const TypeInfo* base = nullptr;
  std::vector<FieldInfo> fields;  // this class's own, in declaration order
  void* (*create)() = nullptr;    // a default instance (new), or null when abstract
  void (*destroy)(void* object) = nullptr;
  std::shared_ptr<void> (*createShared)() = nullptr;
  const std::type_info* pointerType = nullptr;    // typeid(Class*), usable with an incomplete Class
  Object* (*asObject)(void* object) = nullptr;    // null for types that are no Object
  void* (*fromObject)(Object* object) = nullptr;  // the downcast, null when not of this type

  bool Is(const TypeInfo& other) const;                          // this type or one derived from it
  const FieldInfo* FindField(std::string_view fieldName) const;  // own or inherited
  template <class Visit>
  void ForEachField(Visit&& visit) const {
    if (base) base->ForEachField(visit);
    for (const FieldInfo& field : fields) visit(field);
  }
};

struct EnumInfo {
  struct Entry {
    std::string_view name;
    int64_t value;
  };
  std::string_view name;
  std::vector<Entry> entries;  // in declaration order; values may repeat
  bool isFlags = false;

  // The first name declared with this value, or empty when it has none.
  std::string_view NameOf(int64_t value) const;
  // A name (any case) or a number. Empty when it is neither.
  std::optional<int64_t> Parse(std::string_view text) const;
};

// Registers a described class so that it can be made by name.
const TypeInfo& RegisterType(const TypeInfo& type);
const TypeInfo* FindType(std::string_view name);
const TypeInfo* FindTypeOfPointer(const std::type_info& pointerType);

namespace reflect {

template <class T>
const TypeOps& OpsOf();

template <class T, class = void>
struct HasStaticType : std::false_type {};
template <class T>
struct HasStaticType<T, std::void_t<decltype(T::StaticType())>> : std::true_type {};

template <class T, class = void>
struct HasDescribeEnum : std::false_type {};
template <class T>
struct HasDescribeEnum<T, std::void_t<decltype(DescribeEnum(static_cast<T*>(nullptr)))>> : std::true_type {};

// Extension point: specialise for a new kind of field type (Ref<T> and OrderedMap do).
template <class T, class = void>
struct Traits;

template <class T>
void Assign(void* destination, const void* source) {
  if constexpr (std::is_copy_assignable_v<T>) *static_cast<T*>(destination) = *static_cast<const T*>(source);
}

template <>
struct Traits<bool> {
  static TypeOps Make() { return {.kind = Kind::Bool, .name = "bool", .size = 1, .assign = &Assign<bool>}; }
};

template <class T>
struct Traits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static TypeOps Make() {
    return {.kind = Kind::Int, .name = "int", .size = sizeof(T), .isSigned = std::is_signed_v<T>, .assign = &Assign<T>};
  }
};

template <class T>
struct Traits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static TypeOps Make() { return {.kind = Kind::Float, .name = "float", .size = sizeof(T), .assign = &Assign<T>}; }
};

template <>
struct Traits<std::string> {
  static TypeOps Make() { return {.kind = Kind::String, .name = "string", .assign = &Assign<std::string>}; }
};

template <class T>
struct Traits<T, std::enable_if_t<std::is_enum_v<T>>> {
  static TypeOps Make() {
    TypeOps ops{.kind = Kind::Enum, .name = "enum", .size = sizeof(T), .assign = &Assign<T>};
    if constexpr (HasDescribeEnum<T>::value) {
      ops.enumeration = &DescribeEnum(static_cast<T*>(nullptr));
      ops.name = ops.enumeration->name;
    }
    return ops;
  }
};

template <class T>
struct Traits<T, std::enable_if_t<HasStaticType<T>::value>> {
  static TypeOps Make() {
    return {.kind = Kind::Record, .name = "record", .recordType = &T::StaticType, .assign = &Assign<T>};
  }
};

template <class T>
struct Traits<std::vector<T>> {
  using List = std::vector<T>;
  static constexpr ListOps ops{
      .size = [](const void* l) { return static_cast<const List*>(l)->size(); },
      .at = [](void* l, size_t i) -> void* { return &(*static_cast<List*>(l))[i]; },
      .append = [](void* l) -> void* { return &static_cast<List*>(l)->emplace_back(); },
      .clear = [](void* l) { static_cast<List*>(l)->clear(); },
  };
  static TypeOps Make() {
    return {.kind = Kind::List, .name = "list", .element = &OpsOf<T>(), .list = &ops, .assign = &Assign<List>};
  }
};

template <class T>
struct Traits<std::optional<T>> {
  using Opt = std::optional<T>;
  static constexpr OptionalOps ops{
      .has = [](const void* o) { return static_cast<const Opt*>(o)->has_value(); },
      .emplace = [](void* o) -> void* {
        auto& opt = *static_cast<Opt*>(o);
        if (!opt) opt.emplace();
        return &*opt;
      },
      .reset = [](void* o) { static_cast<Opt*>(o)->reset(); },
  };
  static TypeOps Make() {
    return {
        .kind = Kind::Optional, .name = "optional", .element = &OpsOf<T>(), .optional = &ops, .assign = &Assign<Opt>};
  }
};

template <class T>
struct Traits<std::shared_ptr<T>> {
  using Ptr = std::shared_ptr<T>;
  static constexpr SharedOps ops{
      .get = [](const void* p) -> void* { return static_cast<const Ptr*>(p)->get(); },
      .make = [](void* p) -> void* {
        auto& ptr = *static_cast<Ptr*>(p);
        ptr = std::make_shared<T>();
        return ptr.get();
      },
      .reset = [](void* p) { static_cast<Ptr*>(p)->reset(); },
  };
  static TypeOps Make() {
    return {.kind = Kind::Shared, .name = "shared", .element = &OpsOf<T>(), .shared = &ops, .assign = &Assign<Ptr>};
  }
};

template <class T>
const TypeOps& OpsOf() {
  static const TypeOps ops = Traits<std::remove_cv_t<T>>::Make();
  return ops;
}

template <class Member>
struct MemberClass;
template <class Class, class Field>
struct MemberClass<Field Class::*> {
  using type = Class;
  using field = Field;
};

template <class... Fields>
std::vector<FieldInfo> FieldList(int, Fields... fields) {
  return {fields...};
}
template <class... Entries>
std::vector<EnumInfo::Entry> EntryList(int, Entries... entries) {
  return {entries...};
}

template <class Class>
struct Describer {
  template <auto Member>
  static FieldInfo Field(std::string_view name) {
    using FieldType = typename MemberClass<decltype(Member)>::field;
    return {name, &OpsOf<FieldType>(), [](void* object) -> void* { return &(static_cast<Class*>(object)->*Member); }};
  }
};

template <class Class, class Base>
TypeInfo MakeTypeInfo(std::string_view name, std::vector<FieldInfo> fields) {
  TypeInfo info;
  info.name = name;
  if constexpr (!std::is_void_v<Base>) info.base = &Base::StaticType();
  info.fields = std::move(fields);
  info.pointerType = &typeid(Class*);
  if constexpr (std::is_default_constructible_v<Class> && !std::is_abstract_v<Class>) {
    info.create = []() -> void* { return new Class(); };
    info.createShared = []() -> std::shared_ptr<void> { return std::make_shared<Class>(); };
  }
  if constexpr (std::is_destructible_v<Class>) info.destroy = [](void* object) { delete static_cast<Class*>(object); };
  if constexpr (std::is_base_of_v<Object, Class>) {
    info.asObject = [](void* object) -> Object* { return static_cast<Class*>(object); };
    info.fromObject = [](Object* object) -> void* { return dynamic_cast<Class*>(object); };
  }
  return info;
}

// The registered description of a class, with its operations when it declares its own (OPERATIONS).
template <class Class>
const TypeInfo& Define() {
  const TypeInfo& type = RegisterType(Class::template KxDescription<Class>());
  if constexpr (requires { typename Class::KxOperationsOf; }) {
    if constexpr (std::is_same_v<typename Class::KxOperationsOf, Class>)
      Class::template KxRegisterOperations<Class>(type);
  }
  return type;
}

}  // namespace reflect
}  // namespace engine

#define KX_DESCRIBE_FIELD(member) , ::engine::reflect::Describer<KxSelf>::template Field<&KxSelf::member>(#member)

// The description is a member template, so that it is compiled only where DEFINE_DESCRIPTION asks for it.
#define KX_DESCRIBE_BODY(Class, Base, ...)                                                    \
 public:                                                                                      \
  static const ::engine::TypeInfo& StaticType();                                              \
  template <class KxSelf = Class>                                                             \
  static ::engine::TypeInfo KxDescription() {                                                 \
    return ::engine::reflect::MakeTypeInfo<KxSelf, Base>(                                     \
        #Class, ::engine::reflect::FieldList(0 KX_FOR_EACH(KX_DESCRIBE_FIELD, __VA_ARGS__))); \
  }

// For classes with a described base, or roots of a polymorphic family (Base = void).
#define DESCRIBE(Class, Base, ...)                                                                         \
  KX_DESCRIBE_BODY(Class, Base, __VA_ARGS__)                                                               \
  _Pragma("clang diagnostic push") _Pragma("clang diagnostic ignored \"-Winconsistent-missing-override\"") \
      _Pragma("clang diagnostic ignored \"-Wsuggest-override\"") virtual const ::engine::TypeInfo&         \
      GetType() const {                                                                                    \
    return StaticType();                                                                                   \
  }                                                                                                        \
 _Pragma("clang diagnostic pop")                                                                           \
                                                                                                           \
     private:

// For plain structs that stay aggregates-free of virtual functions.
#define DESCRIBE_STRUCT(Class, ...) KX_DESCRIBE_BODY(Class, void, __VA_ARGS__)

#define KX_DESCRIPTION_JOIN(a, b) a##b
#define KX_DESCRIPTION_NAME(line) KX_DESCRIPTION_JOIN(kxDescribed_, line)

// In one source, at namespace scope (the class's own namespace or an enclosing one): compiles the
// description of a described class and registers it when the program starts.
#define DEFINE_DESCRIPTION(Class)                                               \
  const ::engine::TypeInfo& Class::StaticType() {                               \
    static const ::engine::TypeInfo& info = ::engine::reflect::Define<Class>(); \
    return info;                                                                \
  }                                                                             \
  [[maybe_unused]] static const ::engine::TypeInfo& KX_DESCRIPTION_NAME(__COUNTER__) = Class::StaticType();

// The same in a header, for a class that programs built apart share (a test fixture): compiled in each
// source that includes it.
#define DEFINE_INLINE_DESCRIPTION(Class)                                        \
  inline const ::engine::TypeInfo& Class::StaticType() {                        \
    static const ::engine::TypeInfo& info = ::engine::reflect::Define<Class>(); \
    return info;                                                                \
  }                                                                             \
  [[maybe_unused]] static const ::engine::TypeInfo& KX_DESCRIPTION_NAME(__COUNTER__) = Class::StaticType();

#define KX_DESCRIBE_ENUM_ENTRY(value)           \
  , ::engine::EnumInfo::Entry {                 \
    #value, static_cast<int64_t>(KxEnum::value) \
  }
#define KX_DESCRIBE_ENUM_FUNCTION(Enum, flags, ...)                                                      \
  const ::engine::EnumInfo& DescribeEnum(Enum*) {                                                        \
    using KxEnum = Enum;                                                                                 \
    static const ::engine::EnumInfo info{                                                                \
        #Enum, ::engine::reflect::EntryList(0 KX_FOR_EACH(KX_DESCRIBE_ENUM_ENTRY, __VA_ARGS__)), flags}; \
    return info;                                                                                         \
  }

// At namespace scope, after the enumeration.
#define DESCRIBE_ENUM(Enum, ...) inline KX_DESCRIBE_ENUM_FUNCTION(Enum, false, __VA_ARGS__)
#define DESCRIBE_FLAGS(Enum, ...) inline KX_DESCRIBE_ENUM_FUNCTION(Enum, true, __VA_ARGS__)
// Inside a class, after an enumeration nested in it.
#define DESCRIBE_NESTED_ENUM(Enum, ...) friend KX_DESCRIBE_ENUM_FUNCTION(Enum, false, __VA_ARGS__)
#define DESCRIBE_NESTED_FLAGS(Enum, ...) friend KX_DESCRIBE_ENUM_FUNCTION(Enum, true, __VA_ARGS__)
