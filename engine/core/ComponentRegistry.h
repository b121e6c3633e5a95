#pragma once
// Component factories by type name, so scene and prefab files can attach components.
#include <functional>
#include <memory>
#include <string>

class Component;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static void Register(const std::string& typeName, Factory factory);
    static std::unique_ptr<Component> Create(const std::string& typeName);  // null if unknown
    static bool IsRegistered(const std::string& typeName);
};

// Registers a component type at program start: QUILLBY_REGISTER_COMPONENT(SpriteRenderer) in its .cpp.
#define QUILLBY_REGISTER_COMPONENT(Type)                                                       \
    namespace {                                                                                \
    const bool kRegistered_##Type = [] {                                                       \
        ComponentRegistry::Register(Type::kTypeName, [] { return std::make_unique<Type>(); }); \
        return true;                                                                           \
    }();                                                                                       \
    }
