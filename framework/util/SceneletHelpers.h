#pragma once
// Small pieces designers use beside the motion behaviours: a shared value holder, the named
// component base the editor labels, the explicit memory clean-up point and an empty test component.

#include <string>
#include <utility>

#include "host/core/Component.h"
#include "host/math/Vector.h"

namespace Host {
template <class T> class TypeBuilder;
}

namespace Tallowpine::Util {

// One value several components share. Reading and writing are its two virtual operations, so a
// holder may compute or watch the value.
template <class T>
class SceneletReference {
public:
    SceneletReference() = default;
    explicit SceneletReference(T value) : value_(std::move(value)) {}
    virtual ~SceneletReference() = default;

    virtual T Value() const { return value_; }
    virtual void SetValue(T value) { value_ = std::move(value); }

private:
    T value_{};
};

// A component with a name and a colour the editor shows on it. Only derived components exist.
class NamedScenelet : public Host::Behaviour {
public:
    std::string scriptName;
    Host::Color scriptNameColor{0.f, 1.f, 0.f, 1.f};

    static void DeclareFields(Host::TypeBuilder<NamedScenelet>& builder);

protected:
    NamedScenelet() = default;
    NamedScenelet(const NamedScenelet&) = default;
};

// Asks the host to reclaim unreferenced memory once, when first activated (between heavy screens).
class AutoGC : public Host::Behaviour {
protected:
    void Awake() override;
};

// Empty on purpose: a component for trying out templates and the loader. Its start and frame
// steps are the base ones, which do nothing (and keep it out of the frame walks).
class TestCompression : public Host::Behaviour {};

}  // namespace Tallowpine::Util
