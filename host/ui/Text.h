#pragma once
// Text labels as components: the least a headless UI needs so that game code can fill labels and
// tests can read them. No layout and no rendering; Text is a plain label, RichText one whose text
// may carry markup (<color=#RRGGBB>, <b>, <i>, <size=N>, <sprite=N>).

#include <string>
#include <string_view>
#include <vector>

#include "host/ui/Graphic.h"

namespace Host {
template <class T> class TypeBuilder;
}

namespace Host::UI {

// What both labels share; not a component of its own.
class TextLabel : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    void SetText(std::string_view text);
    void SetText(const char* text);

    float fontSize = 36.f;

    static void DeclareFields(TypeBuilder<TextLabel>& builder);

protected:
    TextLabel() = default;
    TextLabel(const TextLabel&) = default;

private:
    std::string text_;
};

class Text : public TextLabel {
public:
    Text() = default;
    Text(const Text&) = default;
};

class RichText : public TextLabel {
public:
    RichText() = default;
    RichText(const RichText&) = default;

    // What a player reads: the text without the markup tags; a sprite tag reads as nothing.
    std::string plainText() const { return StripMarkup(text()); }
    // The sprite indices the text shows, in order (<sprite=N>).
    std::vector<int> spriteIndices() const;

    static std::string StripMarkup(std::string_view text);
};

}  // namespace Host::UI
