#pragma once
// The developer command console. A command is declared once with a name, a description and a
// member function of the class it belongs to; typing "name(a, b)" converts each argument to the
// parameter's type (whole number, decimal number, text, true/false) and calls the function on
// every live object of that class (components of the loaded scenes, inactive ones too, found by
// type; template assets are not live). An unknown
// name, a wrong number of arguments or an argument that does not convert is reported and nothing
// is called. With the developer switch off the console runs nothing at all.
//
//     Host::Console::Declare("add-gold", "Add gold", &Hub::AddGold);   // once, e.g. at load
//     Host::Console::Run("add-gold(250)");                             // calls every live Hub
//
// Declarations are the program's catalogue (like registered types) and stay for the run; what the
// console has written is cleared with the engine's reset.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "host/core/Objects.h"

namespace Host {

enum class ConsoleParameter { Whole, Decimal, Text, TrueFalse };
using ConsoleValue = std::variant<int, float, std::string, bool>;

struct ConsoleCommand {
    std::string name;
    std::string description;
    std::type_index owner;  // the declaring class
    std::string ownerName;
    std::vector<ConsoleParameter> parameters;
    // Calls the command on every live object of the owner with converted values; how many.
    std::function<int(std::span<const ConsoleValue>)> invoke;
};

struct ConsoleReply {
    bool ok = false;
    std::string message;  // what the console wrote for this line
    int calls = 0;        // live objects the command ran on
};

class Console {
public:
    // Declares (or, for the same name and class, replaces) a command on member functions taking
    // int, float, bool or text arguments.
    template <class T, class... Args>
    static void Declare(std::string name, std::string description, void (T::*method)(Args...)) {
        static_assert((IsParameter<std::decay_t<Args>> && ...), "console arguments are int, float, bool or text");
        ConsoleCommand command{std::move(name), std::move(description), std::type_index(typeid(T)), typeid(T).name(),
                               {ParameterOf<std::decay_t<Args>>()...}, {}};
        command.invoke = [method](std::span<const ConsoleValue> values) {
            std::vector<T*> live;
            FindObjectsOfType(live, true);
            for (T* object : live) CallWith(*object, method, values, std::index_sequence_for<Args...>{});
            return static_cast<int>(live.size());
        };
        Add(std::move(command));
    }

    // Parses one line and runs it; the reply is also written to the console's lines.
    static ConsoleReply Run(std::string_view line);
    // Every declared command, in declaration order.
    static const std::vector<ConsoleCommand>& Commands();
    static std::vector<const ConsoleCommand*> Find(std::string_view name);
    // What the console has written since the last reset or "clear".
    static const std::vector<std::string>& Lines();
    // Forgets the written lines; declarations stay.
    static void Reset();
    // Takes the declarations of a class out again (tests that declare their own).
    template <class T>
    static int Remove() {
        return RemoveOwner(std::type_index(typeid(T)));
    }

    // "name(a, b)" split into the name and the argument texts (trimmed; quotes around a text
    // removed). False when the line is not of that shape.
    static bool Split(std::string_view line, std::string& name, std::vector<std::string>& arguments);
    // An argument text as a parameter of that type; false when it does not convert.
    static bool Convert(std::string_view text, ConsoleParameter type, ConsoleValue& out);
    static std::string_view NameOf(ConsoleParameter type);

private:
    template <class A>
    static constexpr bool IsParameter = std::is_same_v<A, int> || std::is_same_v<A, float> || std::is_same_v<A, bool> ||
                                        std::is_same_v<A, std::string>;
    template <class A>
    static constexpr ConsoleParameter ParameterOf() {
        if constexpr (std::is_same_v<A, int>) return ConsoleParameter::Whole;
        else if constexpr (std::is_same_v<A, float>) return ConsoleParameter::Decimal;
        else if constexpr (std::is_same_v<A, bool>) return ConsoleParameter::TrueFalse;
        else return ConsoleParameter::Text;
    }
    template <class T, class... Args, std::size_t... I>
    static void CallWith(T& object, void (T::*method)(Args...), [[maybe_unused]] std::span<const ConsoleValue> values, std::index_sequence<I...>) {
        (object.*method)(std::get<std::decay_t<Args>>(values[I])...);
    }
    static void Add(ConsoleCommand command);
    static int RemoveOwner(std::type_index owner);
};

}  // namespace Host
