#pragma once
// An authored arithmetic formula over `baseVal` and `tier` (affix rolls, base stats per data tier).
// Compiled once when read; each Calculate runs the compiled program, so dice roll anew each time.
// Grammar, loosest to tightest: + - * / ^ @ #, a leading "-" negates; "a@b" sums a dice of b faces
// (1..b each), "a#b" the same from 0..b-1; functions f_sqrt ... f_rnd and constants k_e, k_pi.
// "^" is right-associative, and "-x^2" is -(x^2).

#include <memory>
#include <stdexcept>
#include <string>

namespace Framework::Data {

class FormulaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Formula {
public:
    Formula();
    // Throws FormulaError naming the problem when the expression does not parse.
    explicit Formula(std::string expression);

    const std::string& Expression() const { return expression_; }
    bool Empty() const { return !program_; }

    // baseVal and tier are bound as doubles; the result is returned in single precision.
    // An empty formula is a programming error (std::logic_error).
    float Calculate(float baseVal, int tier) const;
    double Evaluate(double baseVal, double tier) const;

    struct Program;

private:
    std::string expression_;
    std::shared_ptr<const Program> program_;
};

}  // namespace Framework::Data
