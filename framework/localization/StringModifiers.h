#pragma once
// Text rewrites a label applies before showing its text (upper case, title case, first letter upper
// case, prefix, suffix), chained by a StringProcessor in the order they were set.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tallowpine::Localization {

class BaseStringModifier {
public:
    virtual ~BaseStringModifier() = default;
    virtual std::string Processing(std::string_view str) const = 0;
};

// The game's culture is the invariant one, so both settings give the same text.
class UpperCaseModifier : public BaseStringModifier {
public:
    explicit UpperCaseModifier(bool invariant = false) : _invariant(invariant) {}
    std::string Processing(std::string_view str) const override;
    bool invariant() const { return _invariant; }

private:
    bool _invariant;
};

class TitleCaseModifier : public BaseStringModifier {
public:
    std::string Processing(std::string_view str) const override;
};

// "" stays "".
class FirstCharUpperModifier : public BaseStringModifier {
public:
    std::string Processing(std::string_view str) const override;
};

class AppendModifier : public BaseStringModifier {
public:
    explicit AppendModifier(std::string text) : _text(std::move(text)) {}
    std::string Processing(std::string_view str) const override;

private:
    std::string _text;
};

class PrefixModifier : public BaseStringModifier {
public:
    explicit PrefixModifier(std::string prefix) : _prefix(std::move(prefix)) {}
    std::string Processing(std::string_view str) const override;

private:
    std::string _prefix;
};

// Holds its modifiers weakly: they belong to the scene, and a destroyed one is skipped.
class StringProcessor {
public:
    StringProcessor() = default;
    explicit StringProcessor(std::vector<std::weak_ptr<const BaseStringModifier>> modifiers)
        : _modifiers(std::move(modifiers)) {}

    std::string Process(std::string_view str) const;
    void SetModifiers(std::vector<std::weak_ptr<const BaseStringModifier>> modifiers) { _modifiers = std::move(modifiers); }

private:
    std::vector<std::weak_ptr<const BaseStringModifier>> _modifiers;
};

}  // namespace Tallowpine::Localization
