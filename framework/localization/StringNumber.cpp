#include "framework/localization/StringNumber.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <cstdint>
#include <vector>

#include "framework/util/TextFormat.h"

namespace Tallowpine::Localization {
namespace {

// One table of texts packed end to end; entry i spans [starts[i], starts[i + 1]).
class TextTable {
public:
    template <class Fill>
    TextTable(int count, Fill fill) {
        starts_.reserve(static_cast<std::size_t>(count) + 1);
        for (int i = 0; i < count; ++i) {
            starts_.push_back(static_cast<std::uint32_t>(chars_.size()));
            fill(chars_, i);
        }
        starts_.push_back(static_cast<std::uint32_t>(chars_.size()));
        chars_.shrink_to_fit();
    }
    std::string_view At(int i) const {
        const auto begin = starts_[static_cast<std::size_t>(i)];
        return std::string_view(chars_).substr(begin, starts_[static_cast<std::size_t>(i) + 1] - begin);
    }

private:
    std::string chars_;
    std::vector<std::uint32_t> starts_;
};

// The "{0}" texts of 0 to 399,999 in fixed six-character slots, formatted a block at a time on first
// touch: the first label then costs a block, not the whole table (about 0.1 s in a debug build).
// A block is built once under a lock and published by its flag, so lookups from any thread are safe;
// built blocks never change.
class IntTable {
public:
    static constexpr int kWidth = 6;
    static constexpr int kBlock = 1024;
    static constexpr int kBlocks = (StringNumber::kIntCount + kBlock - 1) / kBlock;

    IntTable()
        : chars_(std::make_unique_for_overwrite<char[]>(std::size_t{StringNumber::kIntCount} * kWidth)),
          lengths_(std::make_unique_for_overwrite<std::uint8_t[]>(StringNumber::kIntCount)) {}

    std::string_view At(int i) {
        const int block = i / kBlock;
        if (!built_[block].load(std::memory_order_acquire)) Build(block);
        return {chars_.get() + static_cast<std::size_t>(i) * kWidth, lengths_[static_cast<std::size_t>(i)]};
    }
    void FillAll() {
        for (int block = 0; block < kBlocks; ++block) {
            if (!built_[block].load(std::memory_order_acquire)) Build(block);
        }
    }

private:
    void Build(int block) {
        const std::lock_guard lock(building_);
        if (built_[block].load(std::memory_order_relaxed)) return;
        Fill(block);
        built_[block].store(true, std::memory_order_release);
    }
    void Fill(int block) {
        std::string text;
        const int end = std::min((block + 1) * kBlock, StringNumber::kIntCount);
        for (int i = block * kBlock; i < end; ++i) {
            text.clear();
            Util::FormatValueTo(text, i, "");
            const auto at = static_cast<std::size_t>(i);
            std::memcpy(chars_.get() + at * kWidth, text.data(), text.size());
            lengths_[at] = static_cast<std::uint8_t>(text.size());
        }
    }

    std::unique_ptr<char[]> chars_;
    std::unique_ptr<std::uint8_t[]> lengths_;
    std::mutex building_;
    std::atomic<bool> built_[kBlocks] = {};
};

struct Tables {
    IntTable ints;
    TextTable times{StringNumber::kTimeCount, [](std::string& out, int i) { Util::FormatValueTo(out, i, "00"); }};
    TextTable percentages{StringNumber::kPercentageCount, [](std::string& out, int i) {
                              Util::FormatValueTo(out, static_cast<float>(i) * 0.1f, "0.0");
                          }};
};

Tables& Get() {
    static Tables tables;
    return tables;
}

int Clamp(int i, int count) { return i < 0 ? 0 : i >= count ? count - 1 : i; }

}  // namespace

std::string_view StringNumber::IntToText(int number) { return Get().ints.At(Clamp(number, kIntCount)); }

std::string_view StringNumber::ToIntText(float numberF) {
    if (!(numberF >= 0.f)) return IntToText(0);  // negatives and NaN
    if (numberF >= static_cast<float>(kIntCount)) return IntToText(kIntCount - 1);
    return IntToText(static_cast<int>(numberF));
}

std::string_view StringNumber::IntToTimeText(int number) { return Get().times.At(Clamp(number, kTimeCount)); }

std::string_view StringNumber::PercentageToText(float percentage) {
    // The tenth is taken in double precision with halves to even, then read back as a float.
    const double tenth = std::nearbyint(static_cast<double>(percentage) * 10.0) / 10.0;
    const float scaled = static_cast<float>(tenth) * 10.f;
    int index = 0;
    if (scaled >= static_cast<float>(kPercentageCount)) {
        index = kPercentageCount - 1;
    } else if (scaled > 0.f) {
        index = static_cast<int>(scaled);
    }
    return Get().percentages.At(index);
}

std::string StringNumber::SecondsToMinuteText(int secs) {
    std::string out = std::to_string(secs / 60);
    out += "m ";
    out += std::to_string(secs % 60);
    out += 's';
    return out;
}

void StringNumber::Warm() { Get().ints.FillAll(); }

}  // namespace Tallowpine::Localization
