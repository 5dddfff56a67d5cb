#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"Side-view action RPG: headless host"};
    int frames = 120;
    app.add_option("--frames", frames, "Frames to step");
    CLI11_PARSE(app, argc, argv);
    std::cout << "frames: " << frames << "\n";
    return 0;
}
