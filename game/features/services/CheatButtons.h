#pragma once
// The developer button panel: a row of buttons that run cheat commands in development builds. A
// scene's panel (the start-up scene's StartupCheat) derives from it and adds its buttons.

#include <functional>
#include <string>
#include <vector>

#include "host/core/Component.h"

namespace Framework {

class CheatButtons : public Host::Behaviour {
public:
    struct Command {
        std::string name;
        std::function<void()> run;
    };

    // Adds a command; one with the same name is replaced.
    void AddCommand(std::string name, std::function<void()> run);
    // Runs the command of that name; false when there is none.
    bool Run(std::string_view name) const;
    const std::vector<Command>& Commands() const { return commands_; }

private:
    std::vector<Command> commands_;  // scene-built, not copied with templates
};

}  // namespace Framework
