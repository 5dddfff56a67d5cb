#pragma once
// Whether the developer tools answer: the command console, the cheat button panels, the settings'
// cheat group and the gift-code test words are in every build but only reachable with it on.
// Debug builds (and so the tests) start with it on; a release build starts with it off and the
// program turns it on for `--developer`. A test's override lasts until the engine's reset.

namespace Host {

class DeveloperSwitch {
public:
    static bool IsOn();
    // The program's choice at start (command line); kept across engine resets.
    static void SetForProgram(bool on);
    // A test's or tool's choice until Engine::Reset.
    static void Override(bool on);
    // Back to the program's choice (Engine::Reset calls it).
    static void Reset();
    // What this build starts with before the program chooses.
    static bool BuildDefault();
};

}  // namespace Host
