#pragma once
// Text rewrites a label applies before showing its text (upper case, title case, first letter upper
// case, prefix, suffix). They are components set up in the scene; a StringProcessor chains them in
// the order it lists them.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/TypeLookup.h"

namespace Tallowpine::Localization {

class BaseStringModifier : public Host::Behaviour {
public:
    virtual std::string Processing(std::string_view str) const = 0;

protected:
    BaseStringModifier() = default;
    BaseStringModifier(const BaseStringModifier&) = default;
};

// The game's culture is the invariant one, so both settings give the same text.
class UpperCaseModifier : public BaseStringModifier {
public:
    explicit UpperCaseModifier(bool invariant = false) : _invariant(invariant) {}
    UpperCaseModifier(const UpperCaseModifier&) = default;
    std::string Processing(std::string_view str) const override;
    bool invariant() const { return _invariant; }

    static void DeclareFields(Host::TypeBuilder<UpperCaseModifier>& builder);

private:
    bool _invariant;
};

class TitleCaseModifier : public BaseStringModifier {
public:
    TitleCaseModifier() = default;
    TitleCaseModifier(const TitleCaseModifier&) = default;
    std::string Processing(std::string_view str) const override;
};

// "" stays "".
class FirstCharUpperModifier : public BaseStringModifier {
public:
    FirstCharUpperModifier() = default;
    FirstCharUpperModifier(const FirstCharUpperModifier&) = default;
    std::string Processing(std::string_view str) const override;
};

class AppendModifier : public BaseStringModifier {
public:
    explicit AppendModifier(std::string text = {}) : _text(std::move(text)) {}
    AppendModifier(const AppendModifier&) = default;
    std::string Processing(std::string_view str) const override;

    static void DeclareFields(Host::TypeBuilder<AppendModifier>& builder);

private:
    std::string _text;
};

class PrefixModifier : public BaseStringModifier {
public:
    explicit PrefixModifier(std::string prefix = {}) : _prefix(std::move(prefix)) {}
    PrefixModifier(const PrefixModifier&) = default;
    std::string Processing(std::string_view str) const override;

    static void DeclareFields(Host::TypeBuilder<PrefixModifier>& builder);

private:
    std::string _prefix;
};

// Refers to its modifiers by handle: they belong to the scene, and a destroyed (or unset) one is
// skipped.
class StringProcessor {
public:
    using ModifierHandle = Host::Handle<BaseStringModifier>;

    StringProcessor() = default;
    explicit StringProcessor(std::vector<ModifierHandle> modifiers) : _modifiers(std::move(modifiers)) {}

    std::string Process(std::string_view str) const;
    const std::vector<ModifierHandle>& Modifiers() const { return _modifiers; }
    void SetModifiers(std::vector<ModifierHandle> modifiers) { _modifiers = std::move(modifiers); }
    bool empty() const { return _modifiers.empty(); }

    // Serialized form {"_modifiers": [path or null, ...]}; a path names the object of the
    // template that carries the modifier (its first modifier is taken).
    void Read(const nlohmann::json& value, const Host::FieldContext& context);
    nlohmann::json Write(const Host::Component& from) const;
    void Remap(const Host::HandleRemap& remap);

private:
    std::vector<ModifierHandle> _modifiers;
};

}  // namespace Tallowpine::Localization
