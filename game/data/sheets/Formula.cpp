/*
 * Compiles formula text into a postfix program once and evaluates that program on demand. Parser
 * works by recursive descent with one level per binary operator and emits each operator after its
 * operands, so precedence and brackets are settled before evaluation and need no trace in the
 * program. It also records the tallest stack the program needs, which lets Evaluate choose its
 * storage once, up front. Dice and f_rnd draw from Host::Random during evaluation, so equal inputs
 * can give different results.
 */
#include "game/data/sheets/Formula.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

#include "host/random/Random.h"

namespace Framework::Data {

// A postfix program: evaluation walks it once over a small value stack.
struct Formula::Program {
    // Const, BaseVal and Tier push one value, Neg works in place, Call swaps argc values for one,
    // and the rest turn two values into one. MaxDepth and Evaluate must agree on this, and both
    // handle an operator they do not list as a binary one.
    enum class Op : std::uint8_t {
        Const, BaseVal, Tier, Neg, Add, Sub, Mul, Div, Pow, Dice, ZeroDice, Call,
    };
    enum class Fn : std::uint8_t {
        Sqrt, Abs, Ln, Floor, Ceiling, Round, Sin, Cos, Tan, Asin, Acos, Atan, Atan2, Min, Max, Clamp, Clamp01, Rnd,
    };
    // value is read only for Const, and fn and argc only for Call; other operators leave them at
    // their defaults.
    struct Instr {
        Op op;
        Fn fn = Fn::Sqrt;
        std::uint8_t argc = 0;
        double value = 0.0;
    };
    std::vector<Instr> code;
    std::size_t maxDepth = 0;
};

namespace {

using Program = Formula::Program;
using Op = Program::Op;
using Fn = Program::Fn;

struct FunctionInfo {
    std::string_view name;
    Fn fn;
    int minArgs, maxArgs;
};
constexpr std::array kFunctions = {
    FunctionInfo{"f_sqrt", Fn::Sqrt, 1, 1},       FunctionInfo{"f_abs", Fn::Abs, 1, 1},
    FunctionInfo{"f_ln", Fn::Ln, 1, 1},           FunctionInfo{"f_floor", Fn::Floor, 1, 1},
    FunctionInfo{"f_ceiling", Fn::Ceiling, 1, 1}, FunctionInfo{"f_round", Fn::Round, 1, 1},
    FunctionInfo{"f_sin", Fn::Sin, 1, 1},         FunctionInfo{"f_cos", Fn::Cos, 1, 1},
    FunctionInfo{"f_tan", Fn::Tan, 1, 1},         FunctionInfo{"f_asin", Fn::Asin, 1, 1},
    FunctionInfo{"f_acos", Fn::Acos, 1, 1},       FunctionInfo{"f_atan", Fn::Atan, 1, 1},
    FunctionInfo{"f_atan2", Fn::Atan2, 2, 2},     FunctionInfo{"f_min", Fn::Min, 1, 16},
    FunctionInfo{"f_max", Fn::Max, 1, 16},        FunctionInfo{"f_clamp", Fn::Clamp, 3, 3},
    FunctionInfo{"f_clamp01", Fn::Clamp01, 1, 1}, FunctionInfo{"f_rnd", Fn::Rnd, 0, 2},
};

// Binary operators from the loosest to the tightest binding; each has a level of its own.
constexpr std::string_view kLevels = "+-*/^@#";
constexpr int kPowLevel = 4;
// Runs parallel to kLevels, and kPowLevel is the index of "^" in both, so the three must change
// together. ParseLevel emits Op::Pow by itself; that entry keeps the later ones aligned.
constexpr std::array<Op, 7> kLevelOps = {Op::Add, Op::Sub, Op::Mul, Op::Div, Op::Pow, Op::Dice, Op::ZeroDice};
// Nesting beyond this is refused rather than recursing without bound on hostile text.
constexpr int kMaxNesting = 200;

// Good for one Parse call, since the position only moves forward and the program is moved out at
// the end. The text is held as a view and must outlive the parser.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    Program Parse() {
        SkipBlanks();
        if (AtEnd()) Fail("the formula is empty");
        ParseLevel(0);
        SkipBlanks();
        // Parsing stops at the first character no rule can use, so leftovers surface here: in
        // "2e3" the number ends after the 2 and the "e" is refused.
        if (!AtEnd()) Fail("unexpected '" + std::string(1, text_[pos_]) + "'");
        program_.maxDepth = MaxDepth();
        return std::move(program_);
    }

private:
    [[noreturn]] void Fail(const std::string& why) const {
        throw FormulaError("formula '" + std::string(text_) + "' at " + std::to_string(pos_) + ": " + why);
    }
    bool AtEnd() const { return pos_ >= text_.size(); }
    void SkipBlanks() {
        while (!AtEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }
    bool Accept(char c) {
        SkipBlanks();
        if (!AtEnd() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    void Emit(Op op, double value = 0.0, Fn fn = Fn::Sqrt, std::uint8_t argc = 0) {
        program_.code.push_back({op, fn, argc, value});
    }

    // Every level entered counts towards kMaxNesting, so one pair of brackets costs eight steps,
    // levels 0 to 7. With plain brackets, 24 nested pairs reach exactly 200 and a 25th is refused.
    void ParseLevel(int level) {
        if (++depth_ > kMaxNesting) Fail("nested too deeply");
        if (level >= static_cast<int>(kLevels.size())) {
            ParsePrimary();
        } else if (level == kPowLevel) {
            // A leading "-" negates the whole power: -x^2 is -(x^2).
            if (Accept('-')) {
                ParseLevel(kPowLevel);
                Emit(Op::Neg);
            } else {
                ParseLevel(level + 1);
                if (Accept('^')) {  // right-associative
                    // Recursing at the same level groups from the right: "2^3^2" emits 2 3 2 Pow
                    // Pow, which is 512. It also lets an exponent carry a sign, as in "2^-1".
                    ParseLevel(kPowLevel);
                    Emit(Op::Pow);
                }
            }
        } else {
            ParseLevel(level + 1);
            // The loop groups from the left: "8-3-2" emits 8 3 Sub 2 Sub, which is 3.
            while (Accept(kLevels[static_cast<std::size_t>(level)])) {
                ParseLevel(level + 1);
                Emit(kLevelOps[static_cast<std::size_t>(level)]);
            }
        }
        --depth_;
    }

    void ParsePrimary() {
        SkipBlanks();
        if (AtEnd()) Fail("an operand is missing");
        const char c = text_[pos_];
        // ParseLevel already takes a "-" at the power level, so this branch serves operands of the
        // tighter operators, such as the right side of "2@-3".
        if (c == '-') {
            // A run of signs recurses too, so it counts against the same bound as brackets.
            if (++depth_ > kMaxNesting) Fail("nested too deeply");
            ++pos_;
            ParsePrimary();
            Emit(Op::Neg);
            --depth_;
        } else if (c == '(') {
            ++pos_;
            ParseLevel(0);
            if (!Accept(')')) Fail("')' is missing");
        } else if ((c >= '0' && c <= '9') || c == '.') {
            ParseNumber();
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_') {
            ParseName();
        } else {
            Fail("unexpected '" + std::string(1, c) + "'");
        }
    }

    void ParseNumber() {
        const std::size_t start = pos_;
        while (!AtEnd() && ((text_[pos_] >= '0' && text_[pos_] <= '9') || text_[pos_] == '.')) ++pos_;
        const auto digits = text_.substr(start, pos_ - start);
        double value = 0.0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // from_chars stops where the text no longer fits a number, so "1.2.3" ends after 1.2 and
        // the end test refuses it. A value out of range is reported through ec.
        if (ec != std::errc{} || end != digits.data() + digits.size()) Fail("'" + std::string(digits) + "' is not a number");
        Emit(Op::Const, value);
    }

    void ParseName() {
        const std::size_t start = pos_;
        while (!AtEnd() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_')) ++pos_;
        const auto name = text_.substr(start, pos_ - start);
        if (name == "baseVal") return Emit(Op::BaseVal);
        if (name == "tier") return Emit(Op::Tier);
        if (name == "k_e") return Emit(Op::Const, std::numbers::e);
        if (name == "k_pi") return Emit(Op::Const, std::numbers::pi);
        const auto* info = std::find_if(kFunctions.begin(), kFunctions.end(), [&](auto& f) { return f.name == name; });
        if (info == kFunctions.end()) Fail("unknown name '" + std::string(name) + "' (parameters are baseVal and tier)");
        if (!Accept('(')) Fail("'(' must follow " + std::string(name));
        int argc = 0;
        if (!Accept(')')) {
            do {
                ParseLevel(0);
                ++argc;
            } while (Accept(','));
            if (!Accept(')')) Fail("')' is missing after the arguments of " + std::string(name));
        }
        // CallFunction indexes its arguments without looking at the count, so it depends on this
        // test. The table's upper limit of 16 also keeps the cast below from losing bits.
        if (argc < info->minArgs || argc > info->maxArgs) Fail(std::string(name) + " takes a different number of arguments");
        Emit(Op::Call, 0.0, info->fn, static_cast<std::uint8_t>(argc));
    }

    // Replays only the stack heights: "1+2*3" compiles to 1 2 3 Mul Add, the heights run 1 2 3 2
    // 1, and the result is 3.
    std::size_t MaxDepth() const {
        std::size_t depth = 0, max = 0;
        for (const auto& i : program_.code) {
            switch (i.op) {
                case Op::Const: case Op::BaseVal: case Op::Tier: ++depth; break;
                case Op::Neg: break;
                // The arguments were emitted before the call, so depth is at least argc and the
                // unsigned sum cannot wrap. f_rnd() takes none and still adds a value.
                case Op::Call: depth = depth + 1 - i.argc; break;
                default: --depth; break;
            }
            max = std::max(max, depth);
        }
        return max;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    Program program_;
};

// Dice counts beyond this are clamped: a roll is a loop, and an authored typo must not stall a frame.
constexpr double kMaxDice = 100000.0;

double RollDice(double count, double faces, bool zeroBased) {
    const double n = std::min(std::trunc(count), kMaxDice);
    const double f = std::trunc(faces);
    // The comparisons are negated so that NaN, which fails both, also ends in 0 instead of
    // reaching the casts below.
    if (!(n > 0.0) || !(f >= 1.0)) return 0.0;
    // Converting a double beyond int's range is undefined, hence the cap before the cast.
    const int facesInt = f > 1e9 ? 1000000000 : static_cast<int>(f);
    double sum = 0.0;
    for (int i = 0; i < static_cast<int>(n); ++i) {
        const int roll = Host::Random::Range(0, facesInt);  // 0 .. faces-1
        sum += zeroBased ? roll : roll + 1;
    }
    return sum;
}

double CallFunction(Fn fn, const double* args, int argc) {
    switch (fn) {
        case Fn::Sqrt: return std::sqrt(args[0]);
        case Fn::Abs: return std::fabs(args[0]);
        case Fn::Ln: return std::log(args[0]);
        case Fn::Floor: return std::floor(args[0]);
        case Fn::Ceiling: return std::ceil(args[0]);
        case Fn::Round: return std::nearbyint(args[0]);  // halves to even
        case Fn::Sin: return std::sin(args[0]);
        case Fn::Cos: return std::cos(args[0]);
        case Fn::Tan: return std::tan(args[0]);
        case Fn::Asin: return std::asin(args[0]);
        case Fn::Acos: return std::acos(args[0]);
        case Fn::Atan: return std::atan(args[0]);
        case Fn::Atan2: return std::atan2(args[0], args[1]);
        case Fn::Min: return *std::min_element(args, args + argc);
        case Fn::Max: return *std::max_element(args, args + argc);
        // std::clamp requires low <= high, so the bounds are sorted first: f_clamp(5, 10, 0) works
        // as f_clamp(5, 0, 10) and gives 5.
        case Fn::Clamp: return std::clamp(args[0], std::min(args[1], args[2]), std::max(args[1], args[2]));
        case Fn::Clamp01: return std::clamp(args[0], 0.0, 1.0);
        case Fn::Rnd: {
            // f_rnd() is in [0, 1]; f_rnd(max) in [0, max]; f_rnd(min, max) in [min, max].
            const double lo = argc == 2 ? args[0] : 0.0;
            const double hi = argc == 0 ? 1.0 : (argc == 1 ? args[0] : args[1]);
            // The bounds are narrowed to float, so the draw has single precision although the
            // program computes in double.
            return Host::Random::Range(static_cast<float>(lo), static_cast<float>(hi));
        }
    }
    return 0.0;
}

}  // namespace

// Leaves program_ null, the state Empty reports and Evaluate refuses. Blank text cannot lead here,
// because Parse throws on it.
Formula::Formula() = default;

// expression_ is declared before program_ and so is initialised first; the parser reads the stored
// string, not the moved-from argument. Copies of a Formula share the one immutable program.
Formula::Formula(std::string expression)
    : expression_(std::move(expression)), program_(std::make_shared<const Program>(Parser(expression_).Parse())) {}

float Formula::Calculate(float baseVal, int tier) const {
    return static_cast<float>(Evaluate(static_cast<double>(baseVal), static_cast<double>(tier)));
}

double Formula::Evaluate(double baseVal, double tier) const {
    if (!program_) throw std::logic_error("Formula::Calculate on an empty formula");
    constexpr std::size_t kInline = 32;
    std::array<double, kInline> inlineStack{};
    std::vector<double> heapStack;
    double* stack = inlineStack.data();
    // Up to 32 values fit the local array and need no allocation. A deeper program gets a vector
    // sized before the run, so the stack pointer stays valid throughout.
    if (program_->maxDepth > kInline) {
        heapStack.resize(program_->maxDepth);
        stack = heapStack.data();
    }
    std::size_t top = 0;
    for (const auto& i : program_->code) {
        switch (i.op) {
            case Program::Op::Const: stack[top++] = i.value; break;
            case Program::Op::BaseVal: stack[top++] = baseVal; break;
            case Program::Op::Tier: stack[top++] = tier; break;
            case Program::Op::Neg: stack[top - 1] = -stack[top - 1]; break;
            case Program::Op::Call:
                // Dropping top by argc makes stack + top point at the first argument, with the
                // others after it in written order. The result then overwrites that first slot.
                top -= i.argc;
                stack[top] = CallFunction(i.fn, stack + top, i.argc);
                ++top;
                break;
            default: {
                // The right operand is on top: for "7-2", b is 2 and a is the slot holding 7,
                // which receives the 5.
                const double b = stack[--top];
                double& a = stack[top - 1];
                switch (i.op) {
                    case Program::Op::Add: a = a + b; break;
                    case Program::Op::Sub: a = a - b; break;
                    case Program::Op::Mul: a = a * b; break;
                    case Program::Op::Div: a = a / b; break;
                    case Program::Op::Pow: a = std::pow(a, b); break;
                    case Program::Op::Dice: a = RollDice(a, b, false); break;
                    case Program::Op::ZeroDice: a = RollDice(a, b, true); break;
                    default: break;
                }
            }
        }
    }
    // A parsed expression nets exactly one value, so the result is in the bottom slot.
    return stack[0];
}

}  // namespace Framework::Data
