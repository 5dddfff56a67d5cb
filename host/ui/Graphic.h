#pragma once
// What a renderer would draw on a canvas: a coloured graphic, and the image with its sprite key
// and fill amount.

#include <string>

#include "host/core/Component.h"
#include "host/math/Vector.h"

namespace Host {
template <class T> class TypeBuilder;
}

namespace Host::UI {

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;  // whether the pointer can hit it

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    static void DeclareFields(TypeBuilder<Graphic>& builder);

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
};

enum class ImageType { Simple, Sliced, Tiled, Filled };

class Image : public Graphic {
public:
    Image() = default;
    Image(const Image&) = default;

    std::string sprite;  // the sprite's key ("atlas/name"); empty for none
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // kept within 0..1

    static void DeclareFields(TypeBuilder<Image>& builder);

private:
    float fillAmount_ = 1.f;
};

}  // namespace Host::UI
