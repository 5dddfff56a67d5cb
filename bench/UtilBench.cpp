// The formatter and the cached number texts against fresh formatting of the same numbers.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "framework/localization/StringNumber.h"
#include "framework/util/TextFormat.h"

namespace {

using Tallowpine::Localization::StringNumber;

// Compares the project's formatter and its number-text lookups with std::snprintf and
// std::to_string on the same numbers. The benchmarks come in pairs that share starting value, step
// and wrap, so both sides of a pair see the same sequence. The inputs change on each iteration,
// and the results go through DoNotOptimize so the work is not removed. The lookup benchmarks call
// Warm before their loop to keep that call out of the timing.
void BM_Format_F2_Formatter(benchmark::State& state) {
    std::string out;
    float v = 12.5f;
    for (auto _ : state) {
        // FormatTo adds to the string, so without this the text would grow with every iteration.
        // The string lives outside the loop so its storage can be reused.
        out.clear();
        Tallowpine::Util::FormatTo(out, "${0:F2}", v);
        benchmark::DoNotOptimize(out.data());
        v += 0.01f;
    }
}
BENCHMARK(BM_Format_F2_Formatter);

// Writes into a fixed stack buffer, so this side has no string to manage.
void BM_Format_F2_Snprintf(benchmark::State& state) {
    char buf[64];
    float v = 12.5f;
    for (auto _ : state) {
        std::snprintf(buf, sizeof buf, "$%.2f", static_cast<double>(v));
        benchmark::DoNotOptimize(buf);
        v += 0.01f;
    }
}
BENCHMARK(BM_Format_F2_Snprintf);

// The second field is padded to two digits: v = 125 gives 125 % 60 = 5 and the text "125-05".
void BM_Format_Int_Formatter(benchmark::State& state) {
    std::string out;
    int v = 0;
    for (auto _ : state) {
        out.clear();
        Tallowpine::Util::FormatTo(out, "{0}-{1:00}", v, v % 60);
        benchmark::DoNotOptimize(out.data());
        ++v;
    }
}
BENCHMARK(BM_Format_Int_Formatter);

void BM_Format_Int_Snprintf(benchmark::State& state) {
    char buf[64];
    int v = 0;
    for (auto _ : state) {
        // "%02d" pads as "{1:00}" does, so both sides produce the same text.
        std::snprintf(buf, sizeof buf, "%d-%02d", v, v % 60);
        benchmark::DoNotOptimize(buf);
        ++v;
    }
}
BENCHMARK(BM_Format_Int_Snprintf);

// No format is given for the float here, so the formatter has to choose the digits itself.
void BM_Format_Float_Formatter(benchmark::State& state) {
    std::string out;
    float v = 0.1f;
    for (auto _ : state) {
        out.clear();
        Tallowpine::Util::FormatTo(out, "{0}", v);
        benchmark::DoNotOptimize(out.data());
        v += 0.37f;
    }
}
BENCHMARK(BM_Format_Float_Formatter);

void BM_Format_Float_Snprintf(benchmark::State& state) {
    char buf[64];
    float v = 0.1f;
    for (auto _ : state) {
        // Up to seven significant digits with trailing zeros dropped: a value near 0.47 prints as
        // "0.47", not "0.4700000".
        std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
        benchmark::DoNotOptimize(buf);
        v += 0.37f;
    }
}
BENCHMARK(BM_Format_Float_Snprintf);

void BM_StringNumber_Lookup(benchmark::State& state) {
    StringNumber::Warm();
    int v = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(StringNumber::IntToText(v).data());
        benchmark::DoNotOptimize(StringNumber::IntToTimeText(v % 60).data());
        // The step 7919 shares no factor with 400000, so v visits every value from 0 to 399999
        // before repeating, in jumps rather than in order. The sum stays below 408000, far from
        // overflow.
        v = (v + 7919) % 400000;
    }
}
BENCHMARK(BM_StringNumber_Lookup);

// Makes both texts from scratch on each iteration: the number as a new string and the value modulo
// 60 padded to two digits, which fits easily in 8 bytes.
void BM_StringNumber_ToString(benchmark::State& state) {
    int v = 0;
    for (auto _ : state) {
        std::string a = std::to_string(v);
        char buf[8];
        std::snprintf(buf, sizeof buf, "%02d", v % 60);
        benchmark::DoNotOptimize(a.data());
        benchmark::DoNotOptimize(buf);
        v = (v + 7919) % 400000;
    }
}
BENCHMARK(BM_StringNumber_ToString);

void BM_StringNumber_PercentageLookup(benchmark::State& state) {
    StringNumber::Warm();
    float v = 0.f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(StringNumber::PercentageToText(v).data());
        // Climbs in steps of 0.37 and restarts at 0 after the first value above 100, so about 270
        // different values are looked up, the last near 100.27.
        v = v > 100.f ? 0.f : v + 0.37f;
    }
}
BENCHMARK(BM_StringNumber_PercentageLookup);

// Formats the same climbing values with one decimal, using the same restart rule as the lookup.
void BM_StringNumber_PercentageSnprintf(benchmark::State& state) {
    char buf[16];
    float v = 0.f;
    for (auto _ : state) {
        std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
        benchmark::DoNotOptimize(buf);
        v = v > 100.f ? 0.f : v + 0.37f;
    }
}
BENCHMARK(BM_StringNumber_PercentageSnprintf);

}  // namespace
