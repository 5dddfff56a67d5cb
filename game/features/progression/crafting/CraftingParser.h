#pragma once
// A data-preparation helper, never run by the game: turns a designer's plain material list
// ("Demon Eyes x5;Blessed Bone x3") into the material-cost cells of the recipe sheet.

#include <string>

namespace Framework::Progression {

class CraftingParser {
public:
    std::string text;
    std::string outPut;
    void DoFunction();
};

}  // namespace Framework::Progression
