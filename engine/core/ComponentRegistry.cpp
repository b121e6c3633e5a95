/*
 * Maps type names to factories in one process-wide table, which the registration macro fills at
 * program start.
 */
#include "engine/core/ComponentRegistry.h"

#include <unordered_map>

#include "engine/core/Component.h"

namespace {
std::unordered_map<std::string, ComponentRegistry::Factory>& Factories() {
    // A function-local static is built on first use, so registrations from other source files work
    // in whatever order static initialisation runs them.
    static std::unordered_map<std::string, ComponentRegistry::Factory> factories;
    return factories;
}
}  // namespace

void ComponentRegistry::Register(const std::string& typeName, Factory factory) {
    Factories()[typeName] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) {
    auto it = Factories().find(typeName);
    if (it == Factories().end()) return nullptr;
    return it->second();
}

bool ComponentRegistry::IsRegistered(const std::string& typeName) { return Factories().count(typeName) > 0; }
