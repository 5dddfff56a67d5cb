#pragma once
// The hub keeps some collaborators by value and others behind pointers; start-up code reads
// them all through Ref so it does not care which.

#include <type_traits>
#include <utility>

namespace Framework::detail {

template <class T>
decltype(auto) Ref(T&& x) {
    if constexpr (requires { *x; })
        return *x;
    else
        return std::forward<T>(x);
}

}  // namespace Framework::detail
