/*
 * Keeps a formula's text and gives callers a float entry point, Calculate, which widens both
 * arguments to double and leaves the work to Evaluate.
 */
#include "game/boot/sheets/Formula.h"

namespace Framework::Data {

Formula::Formula() = default;

Formula::Formula(std::string expression) : expression_(std::move(expression)) {}

float Formula::Calculate(float baseVal, int tier) const {
    return static_cast<float>(Evaluate(static_cast<double>(baseVal), static_cast<double>(tier)));
}

double Formula::Evaluate(double, double) const { throw std::logic_error("formula evaluation not built yet"); }

}  // namespace Framework::Data
