#pragma once
// The easing curves of tweens and of the camera's eased zoom: each maps the elapsed fraction of a
// tween, 0 to 1, onto the fraction of the way covered. Every curve starts at 0 and ends at 1;
// out-back overshoots 1 on the way.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Host {

enum class EaseType : std::uint8_t { Linear, InQuad, OutQuad, InOutQuad, OutQuart, OutExpo, OutBack, InBounce, OutBounce };

// How far out-back swings past its end by default (about 10 %).
inline constexpr float kDefaultOvershoot = 1.70158f;

// The curve at `t`, clamped into [0, 1] first, so a frame past a tween's end lands on its end.
// `overshoot` only shapes out-back (0 makes it a plain out-cubic).
float Ease(EaseType type, float t, float overshoot = kDefaultOvershoot);

struct EaseName {
    EaseType type;
    std::string_view name;
};

// The names data files and templates use for the curves.
inline constexpr EaseName kEaseNames[] = {
    {EaseType::Linear, "Linear"},     {EaseType::InQuad, "InQuad"},     {EaseType::OutQuad, "OutQuad"},
    {EaseType::InOutQuad, "InOutQuad"}, {EaseType::OutQuart, "OutQuart"}, {EaseType::OutExpo, "OutExpo"},
    {EaseType::OutBack, "OutBack"},   {EaseType::InBounce, "InBounce"}, {EaseType::OutBounce, "OutBounce"},
};

std::string_view NameOf(EaseType type);
// Exact letter case; an unknown name gives nothing.
std::optional<EaseType> EaseFromName(std::string_view name);

}  // namespace Host
