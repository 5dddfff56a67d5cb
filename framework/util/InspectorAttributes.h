#pragma once
// Editor markers of serialized fields. At run time they only carry their data; nothing in the game
// reads them.

#include <climits>
#include <string>
#include <utility>

#include "host/math/Vector.h"

namespace Tallowpine::Util {

enum class ColorEnum : int { Black = 0, Blue, Cyan, Gray, Green, Grey, Magenta, Red, White, Yellow };
enum class CommentType : int { Error = 0, Info = 1, None = 2, Warning = 3 };

struct ColorEx {
    // An unknown value gives fully transparent black.
    static constexpr Host::Color GetColorByEnum(ColorEnum color) {
        switch (color) {
            case ColorEnum::Black: return {0.f, 0.f, 0.f, 1.f};
            case ColorEnum::Blue: return {0.f, 0.f, 1.f, 1.f};
            case ColorEnum::Cyan: return {0.f, 1.f, 1.f, 1.f};
            case ColorEnum::Gray:
            case ColorEnum::Grey: return {0.5f, 0.5f, 0.5f, 1.f};
            case ColorEnum::Green: return {0.f, 1.f, 0.f, 1.f};
            case ColorEnum::Magenta: return {1.f, 0.f, 1.f, 1.f};
            case ColorEnum::Red: return {1.f, 0.f, 0.f, 1.f};
            case ColorEnum::White: return {1.f, 1.f, 1.f, 1.f};
            case ColorEnum::Yellow: return {1.f, 0.92156863f, 0.015686275f, 1.f};
        }
        return {0.f, 0.f, 0.f, 0.f};
    }
};

// The property-marker base: its drawing order.
struct PropertyAttribute {
    int order = 0;
};

struct BackgroundAttribute : PropertyAttribute {
    Host::Color color;
    explicit BackgroundAttribute(ColorEnum c) : color(ColorEx::GetColorByEnum(c)) { order = INT_MAX; }
    BackgroundAttribute(float r, float g, float b) : color{r, g, b, 1.f} {}
};

struct CommentAttribute : PropertyAttribute {
    std::string comment;
    // The message type is accepted for the editor's sake and not kept.
    CommentAttribute(std::string text, CommentType /*messageType*/, int drawOrder) : comment(std::move(text)) {
        order = drawOrder;
    }
};

struct SceneSelectionAttribute : PropertyAttribute {};
struct SceneSelectionAttributeAttribute : PropertyAttribute {
    std::string BasePath;
    explicit SceneSelectionAttributeAttribute(std::string basePath) : BasePath(std::move(basePath)) {}
};
struct EnumMaskAttribute : PropertyAttribute {};
struct HideVariableAttribute : PropertyAttribute {};
struct LayerAttribute : PropertyAttribute {};
struct NMBNameAttribute : PropertyAttribute {};
struct NMBColorAttribute : PropertyAttribute {};
struct NamedSceneletAttribute : PropertyAttribute {};

}  // namespace Tallowpine::Util
