/*
 * Reads typed lines and runs the declared commands they name. Run splits a line into a name and
 * argument texts, gathers the declarations of that name, converts the texts for each of them and
 * then invokes them in turn. The catalogue and the written lines share one static state, and the
 * service's reset empties just the lines. Replies pass through ConsoleWrite, which logs and stores
 * them, except the one for clear.
 */
#include "host/console/Console.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>

#include "host/console/DeveloperSwitch.h"
#include "host/core/Service.h"
#include "host/log/Log.h"

namespace Host {
namespace {

struct ConsoleState {
    std::vector<ConsoleCommand> commands;  // the catalogue: stays across resets
    std::vector<std::string> lines;
};

// Built on first use, so a declaration made while another file's statics are being initialised
// still finds a constructed catalogue.
ConsoleState& TheConsole() {
    static ConsoleState state;
    return state;
}

// The result views the caller's characters and must not outlive them. The casts are needed because
// std::isspace is undefined for negative char values.
std::string_view ConsoleTrim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool ConsoleEqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal takes its length from a alone and would read
    // past a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

ConsoleReply ConsoleWrite(bool ok, std::string message, int calls = 0) {
    if (ok) Log::Info("Console: " + message);
    else Log::Warning("Console: " + message);
    // Stored as a copy before the message is moved into the reply; the other order would store a
    // moved-from string.
    TheConsole().lines.push_back(message);
    return {ok, std::move(message), calls};
}

std::string ConsoleSignature(const ConsoleCommand& command) {
    std::string text = command.name + "(";
    for (std::size_t i = 0; i < command.parameters.size(); ++i) {
        if (i) text += ", ";
        text += Console::NameOf(command.parameters[i]);
    }
    return text + ")";
}

}  // namespace

void Console::Add(ConsoleCommand command) {
    auto& commands = TheConsole().commands;
    // Name and owner together are the key, so two classes may both declare one name. A repeated
    // declaration is replaced in place and keeps its position, which is also its place in help and
    // in the running order.
    const auto same = std::find_if(commands.begin(), commands.end(), [&](const ConsoleCommand& c) {
        return c.name == command.name && c.owner == command.owner;
    });
    if (same != commands.end()) *same = std::move(command);
    else commands.push_back(std::move(command));
}

int Console::RemoveOwner(std::type_index owner) {
    return static_cast<int>(std::erase_if(TheConsole().commands, [&](const ConsoleCommand& c) { return c.owner == owner; }));
}

const std::vector<ConsoleCommand>& Console::Commands() { return TheConsole().commands; }

// The pointers refer into the catalogue's own vector, so they hold only until a command is added
// or removed.
std::vector<const ConsoleCommand*> Console::Find(std::string_view name) {
    std::vector<const ConsoleCommand*> found;
    for (const ConsoleCommand& c : TheConsole().commands)
        if (c.name == name) found.push_back(&c);
    return found;
}

const std::vector<std::string>& Console::Lines() { return TheConsole().lines; }

void Console::Reset() { TheConsole().lines.clear(); }

std::string_view Console::NameOf(ConsoleParameter type) {
    switch (type) {
    case ConsoleParameter::Whole: return "whole number";
    case ConsoleParameter::Decimal: return "decimal number";
    case ConsoleParameter::Text: return "text";
    case ConsoleParameter::TrueFalse: return "true/false";
    }
    return "?";
}

bool Console::Split(std::string_view line, std::string& name, std::vector<std::string>& arguments) {
    arguments.clear();
    line = ConsoleTrim(line);
    const std::size_t open = line.find('(');
    if (open == std::string_view::npos) {
        // Without an opening bracket the whole line is the name, so "help" reads the same as
        // "help()"; a stray closing bracket is refused.
        if (line.find(')') != std::string_view::npos) return false;
        name = std::string(line);
        return !name.empty();
    }
    if (line.back() != ')') return false;
    name = std::string(ConsoleTrim(line.substr(0, open)));
    if (name.empty()) return false;
    // In "add-gold(250)" the bracket is at 8 and the size is 13, so this takes 13 - 8 - 2 = 3
    // characters from position 9: "250".
    std::string_view inside = line.substr(open + 1, line.size() - open - 2);
    // Blank brackets mean no arguments, not one empty argument. A comma changes that: "f(,)" gives
    // two empty ones.
    if (ConsoleTrim(inside).empty()) return true;
    // Commas split arguments except inside a quoted text.
    std::string current;
    bool quoted = false;
    const auto finish = [&] {
        std::string_view text = ConsoleTrim(current);
        // Trimming comes before the quotes are removed, so spaces inside the quotes survive.
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
        // The text still views current, so it has to be copied out before current is cleared.
        arguments.emplace_back(text);
        current.clear();
    };
    for (char c : inside) {
        // The quote only flips the state here and is still appended below; finish takes the outer
        // pair off. That way "a, b" in quotes stays one argument.
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            finish();
            continue;
        }
        if ((c == '(' || c == ')') && !quoted) return false;
        current += c;
    }
    if (quoted) return false;
    // The last argument has no comma after it to trigger this.
    finish();
    return true;
}

// Each case must store the alternative that ParameterOf pairs with the type, since std::get in
// CallWith throws on any other. On false, out is left as it was.
bool Console::Convert(std::string_view text, ConsoleParameter type, ConsoleValue& out) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    switch (type) {
    case ConsoleParameter::Whole: {
        // std::from_chars does not accept a leading plus, so it is stepped over here.
        if (!text.empty() && text.front() == '+') ++begin;
        int value = 0;
        const auto [at, error] = std::from_chars(begin, end, value);
        // Requiring the parse to reach the end refuses "12abc" and "2.5" as whole numbers; a value
        // too large for int comes back as an error.
        if (text.empty() || error != std::errc() || at != end) return false;
        out = value;
        return true;
    }
    case ConsoleParameter::Decimal: {
        if (!text.empty() && text.front() == '+') ++begin;
        float value = 0.f;
        const auto [at, error] = std::from_chars(begin, end, value);
        if (text.empty() || error != std::errc() || at != end) return false;
        out = value;
        return true;
    }
    case ConsoleParameter::Text: out = std::string(text); return true;
    case ConsoleParameter::TrueFalse:
        // Letter case is ignored, so "TRUE" converts, but 1 and 0 do not.
        if (ConsoleEqualsIgnoringCase(text, "true")) out = true;
        else if (ConsoleEqualsIgnoringCase(text, "false")) out = false;
        else return false;
        return true;
    }
    return false;
}

ConsoleReply Console::Run(std::string_view line) {
    // Tested before the line is even split, so help and clear are refused too while the switch is
    // off.
    if (!DeveloperSwitch::IsOn()) return ConsoleWrite(false, "Developer commands are off in this build");
    std::string name;
    std::vector<std::string> arguments;
    if (!Split(line, name, arguments)) return ConsoleWrite(false, "Cannot read \"" + std::string(ConsoleTrim(line)) + "\": type name or name(a, b)");

    // The console's own commands.
    if (name == "help" && arguments.empty()) {
        std::string list = "Commands:";
        for (const ConsoleCommand& c : TheConsole().commands) {
            list += "\n  " + ConsoleSignature(c);
            if (!c.description.empty()) list += "  " + c.description;
        }
        return ConsoleWrite(true, list);
    }
    // Returns its reply directly, because ConsoleWrite would put a new line into the list just
    // emptied. With an argument, clear and help are looked up in the catalogue like other names.
    if (name == "clear" && arguments.empty()) {
        TheConsole().lines.clear();
        return {true, {}, 0};
    }

    const std::vector<const ConsoleCommand*> commands = Find(name);
    if (commands.empty()) return ConsoleWrite(false, "Unknown command \"" + name + "\"");
    // Every declaration of the name is checked before any runs: a line runs whole or not at all.
    std::vector<std::vector<ConsoleValue>> values(commands.size());
    // Each declaration gets its own converted values, since the same text can be an int for one
    // class and a float for another: "5" may fill both.
    for (std::size_t c = 0; c < commands.size(); ++c) {
        const ConsoleCommand& command = *commands[c];
        if (command.parameters.size() != arguments.size())
            return ConsoleWrite(false, name + " takes " + std::to_string(command.parameters.size()) + " argument(s), got " +
                                           std::to_string(arguments.size()) + ": " + ConsoleSignature(command));
        values[c].resize(arguments.size());
        for (std::size_t i = 0; i < arguments.size(); ++i)
            if (!Convert(arguments[i], command.parameters[i], values[c][i]))
                return ConsoleWrite(false, name + ": argument " + std::to_string(i + 1) + " \"" + arguments[i] + "\" is not a " +
                                               std::string(NameOf(command.parameters[i])));
    }
    // The functions run after the checks, one declaration after another; what fails inside one is
    // reported and the rest still run (nothing of it is undone).
    int calls = 0;
    std::string failure;
    for (std::size_t c = 0; c < commands.size(); ++c) {
        // The catalogue may grow while a command runs: copy what this call needs.
        const auto invoke = commands[c]->invoke;
        try {
            // The count grows only when invoke returns. If the first of two declarations throws
            // and the second reaches 3 objects, the reply is not ok but carries 3 calls.
            calls += invoke(values[c]);
        } catch (const std::exception& e) {
            failure += (failure.empty() ? "" : "; ") + std::string(e.what());
        }
    }
    if (!failure.empty()) return ConsoleWrite(false, name + " failed: " + failure, calls);
    // Having no live object of the class counts as success, with zero calls.
    if (calls == 0) return ConsoleWrite(true, name + ": nothing to run it on", 0);
    return ConsoleWrite(true, name + " ran on " + std::to_string(calls) + " object(s)", calls);
}

namespace {
ServiceSpec ConsoleService() {
    return {.name = "console", .order = ServiceOrder::Framework + 5, .reset = [] { Console::Reset(); }};
}
HOST_INSTALL_SERVICE(ConsoleService);
}  // namespace

}  // namespace Host
