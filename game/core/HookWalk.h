/*
 * Turns a struct into a list of its hooks by counting, binding and recursing. Compile-time probing
 * finds how many initialisers the struct accepts, that count picks the structured binding which
 * names its fields, and the walk then sorts each field by type. Hooks and bare std::function
 * values go to two callbacks, containers and nested aggregates are entered, and other values are
 * passed over. A path string grows on the way down, so a hook deep inside can still be named. The
 * checking functions run this walk over a const object, gather the offending paths and throw one
 * error for them together. No state outlives a call.
 */
#pragma once
// Walks a services struct (any aggregate) field by field with no code per struct, and finds its
// hooks: nested aggregates, std::array, std::optional and std::vector of them are walked too. A
// bare std::function field is reported as a hook nobody converted, so a new callback cannot slip
// past the check by being declared the old way. Used where services are handed over (the hub's
// fillers, a presenter's constructor) and by the coverage test over the shipped hub.

#include <array>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/core/Hook.h"

namespace Framework {

namespace HookWalk {

// The most fields one aggregate may have; past it the walk stops compiling with a clear message.
inline constexpr std::size_t kMaxFields = 80;

namespace Detail {

// Converts to any field type, to count the fields an aggregate is initialised with.
struct AnyField {
    // The target type is deduced from the field being initialised, so one probe fits an int, a
    // std::string or a nested struct without being told which. Because it converts to the whole
    // field type, a std::array or nested struct takes a single initialiser. Brace elision, which
    // would spread several initialisers over the inner elements, applies only when the given value
    // cannot become the whole field, and it would make the count too high.
    template <class T>
    operator T() const noexcept {
        // The operator promises a value of a type it knows nothing about, which may have no
        // default constructor, so there is nothing general it could return. std::abort does not
        // return, which lets the body compile for every T without making one. Using an AnyField in
        // code that really runs would end the process here.
        std::abort();  // only named in unevaluated checks
    }
};
// The number is ignored on purpose. A pack expansion has to mention the pack it expands, so
// `AnyFieldAt<I>{}...` with I = 0, 1, 2 becomes three identical AnyField values; plain
// `AnyField{}...` would have no pack in it and would not compile.
template <std::size_t>
using AnyFieldAt = AnyField;

// The caller spells out T, while the indices are deduced from the type of the argument. Only the
// length of the sequence matters: std::make_index_sequence<3> asks whether T accepts three
// initialisers. The argument has no name because its value is not used.
template <class T, std::size_t... I>
constexpr bool InitialisableWith(std::index_sequence<I...>) {
    // Inside a template, a requires expression turns an ill-formed initialisation into false
    // instead of a compile error, and this is what lets the count probe past the end. For an
    // aggregate with two fields, `T{a, b}` is valid, while `T{a, b, c}` has more initialisers than
    // fields and gives false. Nothing in the expression is evaluated, so no T is built and no
    // AnyField is converted at run time.
    return requires {
        T{AnyFieldAt<I>{}...};
    };
}

// Grows N from 0 until one more initialiser is refused. For a struct with three fields, N = 0, 1
// and 2 find that 1, 2 and 3 initialisers are accepted, then N = 3 finds that 4 are refused and
// returns 3. The search stops at the first refusal, so the fields left out must be able to start
// from nothing: if the second field had no default, even the one-initialiser test would fail and
// the count would be 0.
template <class T, std::size_t N = 0>
constexpr std::size_t CountFields() {
    // The limit is tested before the probe, so the recursion ends for a struct of any size. With
    // 80 fields, N = 80 passes this test, 81 initialisers are refused and 80 comes back. With 200
    // fields, 81 initialisers are accepted, the next step has N = 81 and returns it here without
    // probing further. The result 81 therefore means more than the limit, not exactly 81. The use
    // of `if constexpr` matters too, since an ordinary `if` would instantiate the recursive call
    // in every step.
    if constexpr (N > kMaxFields)
        return N;
    else if constexpr (!InitialisableWith<T>(std::make_index_sequence<N + 1>{}))
        return N;
    else
        return CountFields<T, N + 1>();
}

// The answer for all types that the specialisation does not match. The trait exists because
// std::function has constructors and so is not an aggregate: without a test of its own, WalkValue
// would pass over such a field in silence, and UnsetHooks could not report it.
template <class T>
struct IsStdFunction : std::false_type {};
// Sig stands for the whole call signature, so std::function<void()> and std::function<int(float)>
// both match. The match is on the exact type: a const std::function, a reference to one or a class
// derived from one gives false. This is why WalkValue and its field lambda strip const and
// references from a type before they ask.
template <class Sig>
struct IsStdFunction<std::function<Sig>> : std::true_type {};
// A std::array is itself an aggregate class, so a plain aggregate test would accept it and the
// walk would try to bind the library's internal storage as if it were fields. This trait lets the
// walk tell the two apart and go through the elements by index.
template <class T>
struct IsStdArray : std::false_type {};
// Both the element type and the length are deduced, so arrays of any size match, including one of
// length 0, which the walk then goes through without visiting anything.
template <class E, std::size_t N>
struct IsStdArray<std::array<E, N>> : std::true_type {};
// An optional is not an aggregate either, so its content is reached only because the walk
// recognises the wrapper and dereferences it. A new kind of wrapper, such as a smart pointer,
// would need a trait like this and a branch in WalkValue; until then the hooks behind it would not
// be seen.
template <class T>
struct IsStdOptional : std::false_type {};
// Matches whatever the optional holds, be it a hook, a nested struct or a container. What to do
// with the content is not decided here: WalkValue calls itself on the value and sorts it again by
// its own type.
template <class E>
struct IsStdOptional<std::optional<E>> : std::true_type {};
// Kept separate from the array trait because the two templates take different kinds of parameters,
// a type and a number there and two types here, so one specialisation cannot cover both. WalkValue
// joins them again in one branch, as both offer size() and indexing.
template <class T>
struct IsStdVector : std::false_type {};
// The allocator is a parameter of its own, so a vector with a custom allocator matches as well as
// one with the default.
template <class E, class A>
struct IsStdVector<std::vector<E, A>> : std::true_type {};

// The hook class a hook or optional hook derives from, so visitors see `Hook<R(Args...)>&`.
template <class Sig>
Hook<Sig>& AsHook(Hook<Sig>& hook) {
    // Deduction looks through inheritance here: passing an object of a class derived from
    // Hook<void()> deduces Sig as void() and binds the reference to the base part of that same
    // object. Nothing is copied, so a visitor that changes the hook changes the field in the
    // services struct. The class must have exactly one Hook<Sig> base, or Sig cannot be deduced
    // and the call does not compile.
    return hook;
}
// UnsetHooks takes its services by const reference, so the hooks found in them are const. The
// overload above cannot bind to those, and without this one the checks would not compile.
template <class Sig>
const Hook<Sig>& AsHook(const Hook<Sig>& hook) {
    // As above, this refers to the field itself and not to a copy, so it stays valid only as long
    // as the services object does.
    return hook;
}

// Reads the name of T out of the text the compiler gives for this very function, because the
// language offers no portable, readable type name at compile time. __PRETTY_FUNCTION__ is a GCC
// and Clang extension, so the header depends on one of those compilers. The parameter must go on
// being called T: the search below looks for that letter in the text, and renaming it would break
// the parsing without a compile error.
template <class T>
constexpr std::string_view TypeName() {
    // "... [with T = Framework::Menus::TopBarServices]" or "... [T = ...]": the type's own name.
    std::string_view name = __PRETTY_FUNCTION__;
    // The marker is four characters long, so adding 4 moves from its first letter to the first
    // letter of the type. In a text that is just `[T = Foo]`, the marker is at 1 and start becomes
    // 5.
    const std::size_t start = name.find("T = ") + 4;
    // GCC may list more names after the type, parted by a semicolon, while a lone entry ends with
    // the closing bracket; whichever comes first ends the type. In `[T = Foo]` the bracket is at
    // 8.
    const std::size_t end = name.find_first_of(";]", start);
    // The second argument of substr is a length and not an end position, hence the subtraction.
    // With start 5 and end 8, three characters remain, `Foo`.
    name = name.substr(start, end - start);
    // Scopes are cut only from names without template arguments. For
    // `Framework::Menus::TopBarServices` the last `::` is the right place to cut and leaves
    // `TopBarServices`. In `std::function<void(Framework::Foo)>` the last `::` lies inside the
    // argument list, and cutting there would leave `Foo)>`, so such a name is kept whole. A name
    // without any `::` is kept as it is, too.
    if (name.find('<') == std::string_view::npos)
        if (const std::size_t scope = name.rfind("::"); scope != std::string_view::npos)
            name = name.substr(scope + 2);
    // The view points into the function's own name string, which has static storage, so it stays
    // valid after the return. It is not a null-terminated string of its own, as the full text goes
    // on after it; callers build a std::string from it before joining it to a path.
    return name;
}

}  // namespace Detail

// How many fields an aggregate has (kMaxFields + 1 when it has more).
template <class T>
constexpr std::size_t FieldCount() {
    // A const walk arrives with a const T and a mutable one without it. Stripping const first
    // means both share a single chain of CountFields instantiations, which for a struct near the
    // limit is about eighty steps deep.
    return Detail::CountFields<std::remove_cv_t<T>>();
}

// Calls `w(field, index)` on every field of an aggregate, in declaration order.
template <class T, class W>
void ForEachField(T& object, W&& w) {
    // The count has to be a compile-time constant, since both the assertion and the choice of
    // branch below depend on it. It also depends on T, which is what allows the branches that do
    // not fit to be dropped.
    constexpr std::size_t N = FieldCount<T>();
    // Without this stop, a struct that is too large would match none of the branches and its
    // fields would be skipped in silence, so an unset hook in it would go unnoticed. For the same
    // reason, raising kMaxFields must go together with new branches below: with a limit of 90 and
    // branches up to 80, a struct of 85 fields would pass the assertion and still have nothing
    // visited.
    static_assert(N <= kMaxFields,
                  "this services struct has more fields than HookWalk::kMaxFields; raise the limit");
    // clang-format off
    if constexpr (N == 1) {
        // `auto&` makes the names refer to the fields of the caller's object. With plain `auto`
        // the whole struct would be copied first, and a visitor that fills or changes hooks would
        // work on the copy.
        auto& [f0] = object;
        // The index is counted from 0 and converts to the std::size_t that the walk's lambda
        // takes. The visitor is called as an lvalue and is not forwarded, because it may be called
        // many times and must not be moved from by the first call.
        w(f0, 0);
    } else if constexpr (N == 2) {
        // A structured binding must list exactly as many names as the type has fields, and the
        // list cannot be produced from N, so each count needs a branch of its own. The fields must
        // also be accessible and belong to one class. A base class would take an initialiser of
        // its own in the count and so put the number of names out of step, which is why a services
        // struct should hold its parts as fields and not inherit them.
        auto& [f0, f1] = object;
        // The calls are separate statements, so they run strictly from left to right. Folding them
        // into the arguments of one function call would leave their order open, and the paths that
        // UnsetHooks collects could then come out in a different order from the declarations.
        w(f0, 0); w(f1, 1);
    } else if constexpr (N == 3) {
        auto& [f0, f1, f2] = object;
        // Each call may pass a different type, so the visitor has to be generic. For a struct
        // holding a hook, a std::string and a nested struct, w is instantiated three times, with
        // index 0, 1 and 2, and each instance decides at compile time what to do with its type.
        w(f0, 0); w(f1, 1); w(f2, 2);
    } else if constexpr (N == 4) {
        auto& [f0, f1, f2, f3] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3);
    } else if constexpr (N == 5) {
        auto& [f0, f1, f2, f3, f4] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4);
    } else if constexpr (N == 6) {
        auto& [f0, f1, f2, f3, f4, f5] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5);
    } else if constexpr (N == 7) {
        auto& [f0, f1, f2, f3, f4, f5, f6] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6);
    } else if constexpr (N == 8) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7);
    } else if constexpr (N == 9) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8);
    } else if constexpr (N == 10) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9] = object;
        // In a branch for N fields the names run from f0 to f(N-1), so ten fields end at f9 with
        // index 9. The compiler checks the number of names but not that a name and its index
        // agree. In the walk the index only goes into the text that describes a bare std::function
        // field, so a wrong one would still visit the right field but point the reader to another.
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9);
    } else if constexpr (N == 11) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10);
    } else if constexpr (N == 12) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11);
    } else if constexpr (N == 13) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12);
    } else if constexpr (N == 14) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13);
    } else if constexpr (N == 15) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14);
    } else if constexpr (N == 16) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15);
    } else if constexpr (N == 17) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16);
    } else if constexpr (N == 18) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17);
    } else if constexpr (N == 19) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18);
    } else if constexpr (N == 20) {
        // When T is const, as it is under UnsetHooks, the names refer to const fields and the
        // visitor gets const hooks. The same branch therefore serves both the checks, which only
        // read, and callers of WalkHooks that want to change the hooks.
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19);
    } else if constexpr (N == 21) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20);
    } else if constexpr (N == 22) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21);
    } else if constexpr (N == 23) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22);
    } else if constexpr (N == 24) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23);
    } else if constexpr (N == 25) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24);
    } else if constexpr (N == 26) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25);
    } else if constexpr (N == 27) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26);
    } else if constexpr (N == 28) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27);
    } else if constexpr (N == 29) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28);
    } else if constexpr (N == 30) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29);
    } else if constexpr (N == 31) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30);
    } else if constexpr (N == 32) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31);
    } else if constexpr (N == 33) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32);
    } else if constexpr (N == 34) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33);
    } else if constexpr (N == 35) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34);
    } else if constexpr (N == 36) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35);
    } else if constexpr (N == 37) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36);
    } else if constexpr (N == 38) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37);
    } else if constexpr (N == 39) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38);
    } else if constexpr (N == 40) {
        // Only the branch that matches N is instantiated for a given struct. The other bindings
        // have the wrong number of names for it and would be errors if they were compiled, so
        // these tests have to stay `if constexpr`; with ordinary `if` statements no struct would
        // compile.
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39);
    } else if constexpr (N == 41) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40);
    } else if constexpr (N == 42) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41);
    } else if constexpr (N == 43) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42);
    } else if constexpr (N == 44) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43);
    } else if constexpr (N == 45) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44);
    } else if constexpr (N == 46) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45);
    } else if constexpr (N == 47) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46);
    } else if constexpr (N == 48) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47);
    } else if constexpr (N == 49) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48);
    } else if constexpr (N == 50) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48); w(f49, 49);
    } else if constexpr (N == 51) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48); w(f49, 49); w(f50, 50);
    } else if constexpr (N == 52) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48); w(f49, 49); w(f50, 50); w(f51, 51);
    } else if constexpr (N == 53) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48); w(f49, 49); w(f50, 50); w(f51, 51); w(f52, 52);
    } else if constexpr (N == 54) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48); w(f49, 49); w(f50, 50); w(f51, 51); w(f52, 52); w(f53, 53);
    } else if constexpr (N == 55) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48); w(f49, 49); w(f50, 50); w(f51, 51); w(f52, 52); w(f53, 53); w(f54, 54);
    } else if constexpr (N == 56) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54, f55] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48); w(f49, 49); w(f50, 50); w(f51, 51); w(f52, 52); w(f53, 53); w(f54, 54); w(f55, 55);
    } else if constexpr (N == 57) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54, f55, f56] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48); w(f49, 49); w(f50, 50); w(f51, 51); w(f52, 52); w(f53, 53); w(f54, 54); w(f55, 55); w(f56, 56);
    } else if constexpr (N == 58) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54, f55, f56, f57] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48); w(f49, 49); w(f50, 50); w(f51, 51); w(f52, 52); w(f53, 53); w(f54, 54); w(f55, 55); w(f56, 56); w(f57, 57);
    } else if constexpr (N == 59) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54, f55, f56, f57, f58] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48); w(f49, 49); w(f50, 50); w(f51, 51); w(f52, 52); w(f53, 53); w(f54, 54); w(f55, 55); w(f56, 56); w(f57, 57); w(f58, 58);
    } else if constexpr (N == 60) {
        // A field here is one direct member, whatever it holds. A nested struct with thirty hooks
        // uses a single name in this list and is counted again on its own when the walk enters it.
        // Grouping callbacks into nested structs is thus a way to stay below the limit without
        // touching this ladder.
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54, f55, f56, f57, f58, f59] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48); w(f49, 49); w(f50, 50); w(f51, 51); w(f52, 52); w(f53, 53); w(f54, 54); w(f55, 55); w(f56, 56); w(f57, 57); w(f58, 58); w(f59, 59);
    } else if constexpr (N == 61) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54, f55, f56, f57, f58, f59, f60] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48); w(f49, 49); w(f50, 50); w(f51, 51); w(f52, 52); w(f53, 53); w(f54, 54); w(f55, 55); w(f56, 56); w(f57, 57); w(f58, 58); w(f59, 59); w(f60, 60);
    } else if constexpr (N == 62) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54, f55, f56, f57, f58, f59, f60, f61] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48); w(f49, 49); w(f50, 50); w(f51, 51); w(f52, 52); w(f53, 53); w(f54, 54); w(f55, 55); w(f56, 56); w(f57, 57); w(f58, 58); w(f59, 59); w(f60, 60); w(f61, 61);
    } else if constexpr (N == 63) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54, f55, f56, f57, f58, f59, f60, f61, f62] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48); w(f49, 49); w(f50, 50); w(f51, 51); w(f52, 52); w(f53, 53); w(f54, 54); w(f55, 55); w(f56, 56); w(f57, 57); w(f58, 58); w(f59, 59); w(f60, 60); w(f61, 61); w(f62, 62);
    } else if constexpr (N == 64) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54, f55, f56, f57, f58, f59, f60, f61, f62, f63] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48); w(f49, 49); w(f50, 50); w(f51, 51); w(f52, 52); w(f53, 53); w(f54, 54); w(f55, 55); w(f56, 56); w(f57, 57); w(f58, 58); w(f59, 59); w(f60, 60); w(f61, 61); w(f62, 62); w(f63, 63);
    } else if constexpr (N == 65) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54, f55, f56, f57, f58, f59, f60, f61, f62, f63, f64] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48); w(f49, 49); w(f50, 50); w(f51, 51); w(f52, 52); w(f53, 53); w(f54, 54); w(f55, 55); w(f56, 56); w(f57, 57); w(f58, 58); w(f59, 59); w(f60, 60); w(f61, 61); w(f62, 62); w(f63, 63); w(f64, 64);
    } else if constexpr (N == 66) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54, f55, f56, f57, f58, f59, f60, f61, f62, f63, f64, f65] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48); w(f49, 49); w(f50, 50); w(f51, 51); w(f52, 52); w(f53, 53); w(f54, 54); w(f55, 55); w(f56, 56); w(f57, 57); w(f58, 58); w(f59, 59); w(f60, 60); w(f61, 61); w(f62, 62); w(f63, 63); w(f64, 64); w(f65, 65);
    } else if constexpr (N == 67) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54, f55, f56, f57, f58, f59, f60, f61, f62, f63, f64, f65, f66] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48); w(f49, 49); w(f50, 50); w(f51, 51); w(f52, 52); w(f53, 53); w(f54, 54); w(f55, 55); w(f56, 56); w(f57, 57); w(f58, 58); w(f59, 59); w(f60, 60); w(f61, 61); w(f62, 62); w(f63, 63); w(f64, 64); w(f65, 65); w(f66, 66);
    } else if constexpr (N == 68) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54, f55, f56, f57, f58, f59, f60, f61, f62, f63, f64, f65, f66, f67] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48); w(f49, 49); w(f50, 50); w(f51, 51); w(f52, 52); w(f53, 53); w(f54, 54); w(f55, 55); w(f56, 56); w(f57, 57); w(f58, 58); w(f59, 59); w(f60, 60); w(f61, 61); w(f62, 62); w(f63, 63); w(f64, 64); w(f65, 65); w(f66, 66); w(f67, 67);
    } else if constexpr (N == 69) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54, f55, f56, f57, f58, f59, f60, f61, f62, f63, f64, f65, f66, f67, f68] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48); w(f49, 49); w(f50, 50); w(f51, 51); w(f52, 52); w(f53, 53); w(f54, 54); w(f55, 55); w(f56, 56); w(f57, 57); w(f58, 58); w(f59, 59); w(f60, 60); w(f61, 61); w(f62, 62); w(f63, 63); w(f64, 64); w(f65, 65); w(f66, 66); w(f67, 67); w(f68, 68);
    } else if constexpr (N == 70) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54, f55, f56, f57, f58, f59, f60, f61, f62, f63, f64, f65, f66, f67, f68, f69] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48); w(f49, 49); w(f50, 50); w(f51, 51); w(f52, 52); w(f53, 53); w(f54, 54); w(f55, 55); w(f56, 56); w(f57, 57); w(f58, 58); w(f59, 59); w(f60, 60); w(f61, 61); w(f62, 62); w(f63, 63); w(f64, 64); w(f65, 65); w(f66, 66); w(f67, 67); w(f68, 68); w(f69, 69);
    } else if constexpr (N == 71) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54, f55, f56, f57, f58, f59, f60, f61, f62, f63, f64, f65, f66, f67, f68, f69, f70] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48); w(f49, 49); w(f50, 50); w(f51, 51); w(f52, 52); w(f53, 53); w(f54, 54); w(f55, 55); w(f56, 56); w(f57, 57); w(f58, 58); w(f59, 59); w(f60, 60); w(f61, 61); w(f62, 62); w(f63, 63); w(f64, 64); w(f65, 65); w(f66, 66); w(f67, 67); w(f68, 68); w(f69, 69); w(f70, 70);
    } else if constexpr (N == 72) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54, f55, f56, f57, f58, f59, f60, f61, f62, f63, f64, f65, f66, f67, f68, f69, f70, f71] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48); w(f49, 49); w(f50, 50); w(f51, 51); w(f52, 52); w(f53, 53); w(f54, 54); w(f55, 55); w(f56, 56); w(f57, 57); w(f58, 58); w(f59, 59); w(f60, 60); w(f61, 61); w(f62, 62); w(f63, 63); w(f64, 64); w(f65, 65); w(f66, 66); w(f67, 67); w(f68, 68); w(f69, 69); w(f70, 70); w(f71, 71);
    } else if constexpr (N == 73) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54, f55, f56, f57, f58, f59, f60, f61, f62, f63, f64, f65, f66, f67, f68, f69, f70, f71, f72] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48); w(f49, 49); w(f50, 50); w(f51, 51); w(f52, 52); w(f53, 53); w(f54, 54); w(f55, 55); w(f56, 56); w(f57, 57); w(f58, 58); w(f59, 59); w(f60, 60); w(f61, 61); w(f62, 62); w(f63, 63); w(f64, 64); w(f65, 65); w(f66, 66); w(f67, 67); w(f68, 68); w(f69, 69); w(f70, 70); w(f71, 71); w(f72, 72);
    } else if constexpr (N == 74) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54, f55, f56, f57, f58, f59, f60, f61, f62, f63, f64, f65, f66, f67, f68, f69, f70, f71, f72, f73] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48); w(f49, 49); w(f50, 50); w(f51, 51); w(f52, 52); w(f53, 53); w(f54, 54); w(f55, 55); w(f56, 56); w(f57, 57); w(f58, 58); w(f59, 59); w(f60, 60); w(f61, 61); w(f62, 62); w(f63, 63); w(f64, 64); w(f65, 65); w(f66, 66); w(f67, 67); w(f68, 68); w(f69, 69); w(f70, 70); w(f71, 71); w(f72, 72); w(f73, 73);
    } else if constexpr (N == 75) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54, f55, f56, f57, f58, f59, f60, f61, f62, f63, f64, f65, f66, f67, f68, f69, f70, f71, f72, f73, f74] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48); w(f49, 49); w(f50, 50); w(f51, 51); w(f52, 52); w(f53, 53); w(f54, 54); w(f55, 55); w(f56, 56); w(f57, 57); w(f58, 58); w(f59, 59); w(f60, 60); w(f61, 61); w(f62, 62); w(f63, 63); w(f64, 64); w(f65, 65); w(f66, 66); w(f67, 67); w(f68, 68); w(f69, 69); w(f70, 70); w(f71, 71); w(f72, 72); w(f73, 73); w(f74, 74);
    } else if constexpr (N == 76) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54, f55, f56, f57, f58, f59, f60, f61, f62, f63, f64, f65, f66, f67, f68, f69, f70, f71, f72, f73, f74, f75] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48); w(f49, 49); w(f50, 50); w(f51, 51); w(f52, 52); w(f53, 53); w(f54, 54); w(f55, 55); w(f56, 56); w(f57, 57); w(f58, 58); w(f59, 59); w(f60, 60); w(f61, 61); w(f62, 62); w(f63, 63); w(f64, 64); w(f65, 65); w(f66, 66); w(f67, 67); w(f68, 68); w(f69, 69); w(f70, 70); w(f71, 71); w(f72, 72); w(f73, 73); w(f74, 74); w(f75, 75);
    } else if constexpr (N == 77) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54, f55, f56, f57, f58, f59, f60, f61, f62, f63, f64, f65, f66, f67, f68, f69, f70, f71, f72, f73, f74, f75, f76] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48); w(f49, 49); w(f50, 50); w(f51, 51); w(f52, 52); w(f53, 53); w(f54, 54); w(f55, 55); w(f56, 56); w(f57, 57); w(f58, 58); w(f59, 59); w(f60, 60); w(f61, 61); w(f62, 62); w(f63, 63); w(f64, 64); w(f65, 65); w(f66, 66); w(f67, 67); w(f68, 68); w(f69, 69); w(f70, 70); w(f71, 71); w(f72, 72); w(f73, 73); w(f74, 74); w(f75, 75); w(f76, 76);
    } else if constexpr (N == 78) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54, f55, f56, f57, f58, f59, f60, f61, f62, f63, f64, f65, f66, f67, f68, f69, f70, f71, f72, f73, f74, f75, f76, f77] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48); w(f49, 49); w(f50, 50); w(f51, 51); w(f52, 52); w(f53, 53); w(f54, 54); w(f55, 55); w(f56, 56); w(f57, 57); w(f58, 58); w(f59, 59); w(f60, 60); w(f61, 61); w(f62, 62); w(f63, 63); w(f64, 64); w(f65, 65); w(f66, 66); w(f67, 67); w(f68, 68); w(f69, 69); w(f70, 70); w(f71, 71); w(f72, 72); w(f73, 73); w(f74, 74); w(f75, 75); w(f76, 76); w(f77, 77);
    } else if constexpr (N == 79) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54, f55, f56, f57, f58, f59, f60, f61, f62, f63, f64, f65, f66, f67, f68, f69, f70, f71, f72, f73, f74, f75, f76, f77, f78] = object;
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48); w(f49, 49); w(f50, 50); w(f51, 51); w(f52, 52); w(f53, 53); w(f54, 54); w(f55, 55); w(f56, 56); w(f57, 57); w(f58, 58); w(f59, 59); w(f60, 60); w(f61, 61); w(f62, 62); w(f63, 63); w(f64, 64); w(f65, 65); w(f66, 66); w(f67, 67); w(f68, 68); w(f69, 69); w(f70, 70); w(f71, 71); w(f72, 72); w(f73, 73); w(f74, 74); w(f75, 75); w(f76, 76); w(f77, 77); w(f78, 78);
    } else if constexpr (N == 80) {
        // The last branch has as many names as kMaxFields allows, so the counts 1 to 80 are
        // covered and the assertion above rejects what lies beyond. The limit and this branch have
        // to move together.
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54, f55, f56, f57, f58, f59, f60, f61, f62, f63, f64, f65, f66, f67, f68, f69, f70, f71, f72, f73, f74, f75, f76, f77, f78, f79] = object;
        // No branch follows for a count of 0, and none is needed: an empty struct matches nothing
        // above, the visitor is not called and the walk goes on with the next value.
        w(f0, 0); w(f1, 1); w(f2, 2); w(f3, 3); w(f4, 4); w(f5, 5); w(f6, 6); w(f7, 7); w(f8, 8); w(f9, 9); w(f10, 10); w(f11, 11); w(f12, 12); w(f13, 13); w(f14, 14); w(f15, 15); w(f16, 16); w(f17, 17); w(f18, 18); w(f19, 19); w(f20, 20); w(f21, 21); w(f22, 22); w(f23, 23); w(f24, 24); w(f25, 25); w(f26, 26); w(f27, 27); w(f28, 28); w(f29, 29); w(f30, 30); w(f31, 31); w(f32, 32); w(f33, 33); w(f34, 34); w(f35, 35); w(f36, 36); w(f37, 37); w(f38, 38); w(f39, 39); w(f40, 40); w(f41, 41); w(f42, 42); w(f43, 43); w(f44, 44); w(f45, 45); w(f46, 46); w(f47, 47); w(f48, 48); w(f49, 49); w(f50, 50); w(f51, 51); w(f52, 52); w(f53, 53); w(f54, 54); w(f55, 55); w(f56, 56); w(f57, 57); w(f58, 58); w(f59, 59); w(f60, 60); w(f61, 61); w(f62, 62); w(f63, 63); w(f64, 64); w(f65, 65); w(f66, 66); w(f67, 67); w(f68, 68); w(f69, 69); w(f70, 70); w(f71, 71); w(f72, 72); w(f73, 73); w(f74, 74); w(f75, 75); w(f76, 76); w(f77, 77); w(f78, 78); w(f79, 79);
    }
    // clang-format on
}

// Walks one value found at `path`: `onHook(hook, path)` for each hook (as its Hook<Sig> class),
// `onRaw(path)` for each bare std::function.
template <class T, class OnHook, class OnRaw>
void WalkValue(T& value, const std::string& path, OnHook& onHook, OnRaw& onRaw) {
    using V = std::remove_cv_t<T>;
    // A hook is recognised by its base class before any other test, because it is where the walk
    // ends: it is to be reported and not taken apart into its own members. Here and below, the
    // tests use the type without const, while `value` itself keeps it.
    if constexpr (std::is_base_of_v<HookBase, V>) {
        // The visitor gets the hook as its Hook<Sig> base, so it deals with one family of types
        // however the field was declared. A hook adds the name it carries itself, since the name
        // of the field cannot be read from the code. A hook whose Name() is `openMenu`, found at
        // path `Hub.TopBarServices`, is reported as `Hub.TopBarServices.openMenu`.
        onHook(Detail::AsHook(value), path + "." + value.Name());
    } else if constexpr (Detail::IsStdFunction<V>::value) {
        // The path is passed on unchanged, as a bare function has no name of its own. For a direct
        // field, the caller has already added its index and type. For one inside a container the
        // path ends with the position, such as `Hub[0]`. It is reported whether or not it holds a
        // target, because its being there at all is the finding.
        onRaw(path);
    } else if constexpr (Detail::IsStdArray<V>::value || Detail::IsStdVector<V>::value) {
        // Must come before the aggregate test, which a std::array would pass as well. Elements are
        // told apart by position: the second struct in a vector reached at `Hub` is walked at
        // `Hub[1]`, and its hook `openMenu` becomes `Hub[1].openMenu`, without the type name of
        // the struct, as that is added only for direct fields. An empty vector reports nothing, so
        // hooks in elements added after a check have not been checked. Elements that can hold no
        // hooks, such as ints, are gone through without effect.
        for (std::size_t i = 0; i < value.size(); ++i)
            WalkValue(value[i], path + "[" + std::to_string(i) + "]", onHook, onRaw);
    } else if constexpr (Detail::IsStdOptional<V>::value) {
        // An empty optional is skipped: there is no object in it to look at, and dereferencing it
        // would be undefined. A part that is absent thus counts as not needed, while one that is
        // present must have its required hooks set. The optional adds nothing to the path, so a
        // hook `openMenu` in an optional struct at `Hub` is reported as `Hub.openMenu`, without
        // the name of the struct.
        if (value) WalkValue(*value, path, onHook, onRaw);
    } else if constexpr (std::is_class_v<V> && std::is_aggregate_v<V>) {
        // Calls back into WalkValue for each field, so nesting may go to any depth. A nested
        // struct adds its type name, turning `Hub` into `Hub.TopBarServices`. A bare function adds
        // its zero-based index and type, as in `Hub: field 2 (std::function<void()>)`, since that
        // is all there is to find it by. Others keep the path, and arrays are among them because
        // their elements add positions themselves. Values that fit no branch of WalkValue, such as
        // numbers, strings and pointers, end the walk quietly; a pointer is not followed, so hooks
        // behind it are not checked.
        ForEachField(value, [&](auto& field, std::size_t index) {
            using F = std::remove_cvref_t<decltype(field)>;
            // A nested struct is named by its type; a field holding hooks directly, by its hooks.
            if constexpr (std::is_class_v<F> && std::is_aggregate_v<F> && !Detail::IsStdArray<F>::value)
                WalkValue(field, path + "." + std::string(Detail::TypeName<F>()), onHook, onRaw);
            else if constexpr (Detail::IsStdFunction<F>::value)
                WalkValue(field,
                          path + ": field " + std::to_string(index) + " (" +
                              std::string(Detail::TypeName<F>()) + ")",
                          onHook, onRaw);
            else
                WalkValue(field, path, onHook, onRaw);
        });
    }
}

}  // namespace HookWalk

// Visits every hook of a services struct: `onHook(Hook<Sig>& hook, const std::string& path)`, the
// path being "<name>.<nested struct>...<hook name>"; `onRaw(path)` for each bare std::function.
template <class Services, class OnHook, class OnRaw>
void WalkHooks(Services& services, const std::string& name, OnHook&& onHook, OnRaw&& onRaw) {
    // The callbacks have names here, so they are passed down as lvalues even when the caller gave
    // temporary lambdas. All levels of the recursion thus call the same two objects, and anything
    // they gather is kept together. The given name starts every path, and the type of the
    // outermost struct is not added to it. With const services the hooks arrive as const too, so
    // the visitor must accept that.
    HookWalk::WalkValue(services, name, onHook, onRaw);
}

// The paths of the required hooks left unset and of the bare std::function fields.
template <class Services>
std::vector<std::string> UnsetHooks(const Services& services, const std::string& name) {
    // Filled by both lambdas below, which hold it by reference, so unset hooks and bare functions
    // end up in one list in the order the walk meets them: by declaration, with a nested struct
    // finished before the field after it. An empty result means that the walk found nothing to
    // report.
    std::vector<std::string> missing;
    // The walk runs to its end before anything is returned, so all findings are known at once and
    // a caller does not have to fix one hook to learn about the next. Nothing here calls a hook;
    // they are only asked about their state.
    WalkHooks(
        services, name,
        [&](const auto& hook, const std::string& path) {
            // A hook is listed only if it is both required and unset. An optional hook may be left
            // empty on purpose and is passed over, and a required one that is set needs no
            // mention. The lambda takes `const auto&` because the signature differs from hook to
            // hook.
            if (!hook.IsOptional() && !hook.IsSet()) missing.push_back(path);
        },
        [&](const std::string& path) { missing.push_back(path + " is a bare std::function, not a Hook"); });
    // The entries are ready to be shown to a reader but are not all plain paths: those for bare
    // functions carry an explanation after the path. Code that wants to look up a hook by its path
    // cannot use them as keys.
    return missing;
}

// Services handed over with a required hook unset: throws UnsetHookError naming every one.
template <class Services>
void RequireHooks(const Services& services, const std::string& name) {
    // Relies on UnsetHooks for the whole judgement, so a bare std::function counts as a failure
    // here as well, even when it holds a target. The services are only read, which allows this
    // check to stand at any point where they are handed over.
    const std::vector<std::string> missing = UnsetHooks(services, name);
    // The normal way out, taken before any text is put together. It is also what keeps a complete
    // struct from reaching the throw below, which has no condition of its own.
    if (missing.empty()) return;
    // Starts empty, and the loop uses that to tell the first entry from the later ones.
    std::string names;
    // The separator goes in front of every entry but the first and closes one quoted name while it
    // opens the next. The paths `Hub.a` and `Hub.b` become `Hub.a', 'Hub.b`, with no quote at
    // either end, so the joined text is meant to be set between a pair of single quotes. The
    // parentheses are needed because `+` binds more tightly than `?:`; without them the first path
    // would be lost and only an empty string added in its place.
    for (const std::string& path : missing) names += (names.empty() ? "" : "', '") + path;
    // Reached only with at least one entry, so the text passed on is not empty. Since this leaves
    // by exception, code after a call to RequireHooks can count on every required hook the walk
    // reached having been set at that moment. Hooks cleared later, or structs added to a vector
    // afterwards, are not covered and need another call.
    throw UnsetHookError(names);
}

}  // namespace Framework
