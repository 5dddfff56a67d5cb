#pragma once
// Who applied a modifier: an identity compared by address (the most-derived object for
// polymorphic types), so an applier can remove or count exactly its own modifiers. It does not
// keep the applier alive; appliers take their modifiers off before they go.

#include <concepts>
#include <string>
#include <type_traits>

#include "framework/events/TypeName.h"

namespace Tallowpine::Stat {

class ModifierSource {
public:
    constexpr ModifierSource() = default;
    constexpr ModifierSource(std::nullptr_t) {}  // NOLINT: "no source"

    template <class T>
        requires(!std::is_void_v<T>)
    ModifierSource(const T* object)  // NOLINT: any applier converts to its source
        : id_(IdentityOf(object)), object_(object), describe_(object ? &Describe<T> : nullptr) {}

    const void* id() const { return id_; }
    explicit operator bool() const { return id_ != nullptr; }
    friend bool operator==(const ModifierSource& a, const ModifierSource& b) { return a.id_ == b.id_; }

    // The applier's type name, a blank and its text form (its ToString() when it has one, else its
    // full type name); "" without a source. Reads the applier, so only while it lives.
    std::string ToString() const { return describe_ ? describe_(object_) : std::string(); }

private:
    template <class T>
    static const void* IdentityOf(const T* object) {
        if constexpr (std::is_polymorphic_v<T>)
            return object ? dynamic_cast<const void*>(object) : nullptr;
        else
            return object;
    }

    template <class T>
    static std::string Describe(const void* object) {
        std::string full = EventSystem::TypeName<T>::Get();
        const auto last = full.rfind("::");
        std::string text = last == std::string::npos ? full : full.substr(last + 2);
        text += ' ';
        if constexpr (requires(const T& t) {
                          { t.ToString() } -> std::convertible_to<std::string>;
                      })
            text += static_cast<const T*>(object)->ToString();
        else
            text += full;
        return text;
    }

    const void* id_ = nullptr;
    const void* object_ = nullptr;  // as given, for the description
    std::string (*describe_)(const void*) = nullptr;
};

}  // namespace Tallowpine::Stat
