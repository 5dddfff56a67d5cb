#pragma once
// Readable names of callback argument types, for the bus's diagnostic table print. Specialize
// `TypeName<T>` to give a game type a shorter name; the default demangles the compiler's name.

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace Tallowpine::EventSystem {

namespace detail {
std::string Demangle(const char* mangled);
}

template <class T>
struct TypeName {
    static std::string Get() { return detail::Demangle(typeid(T).name()); }
};

template <>
struct TypeName<std::string> {
    static std::string Get() { return "std::string"; }
};

template <>
struct TypeName<std::string_view> {
    static std::string Get() { return "std::string_view"; }
};

// Spells references, pointers and const itself so that `const Foo&` and `Foo` print apart.
template <class T>
std::string ArgumentTypeName() {
    if constexpr (std::is_lvalue_reference_v<T>) {
        return ArgumentTypeName<std::remove_reference_t<T>>() + "&";
    } else if constexpr (std::is_const_v<T>) {
        if constexpr (std::is_pointer_v<T>)
            return ArgumentTypeName<std::remove_const_t<T>>() + " const";
        else
            return "const " + ArgumentTypeName<std::remove_const_t<T>>();
    } else if constexpr (std::is_pointer_v<T>) {
        return ArgumentTypeName<std::remove_pointer_t<T>>() + "*";
    } else {
        return TypeName<T>::Get();
    }
}

}  // namespace Tallowpine::EventSystem
