#pragma once
// The canvas family: a canvas (drawn or not, its sorting and its camera), the canvas group that
// fades and locks a subtree, the scaler that maps a reference resolution onto the screen, and the
// raycaster that lets the pointer reach a canvas. Headless: they hold what a renderer would read.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/math/Vector.h"

namespace Host {
class Camera;
template <class T> class TypeBuilder;
}

namespace Host::UI {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// Enabled is the behaviour's flag: a disabled canvas draws nothing and takes no pointer.
class Canvas : public Behaviour {
public:
    Canvas() = default;
    Canvas(const Canvas&) = default;

    int sortingOrder = 0;
    bool overrideSorting = false;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> worldCamera;

    // Brings every layout under every canvas of the loaded scenes up to date (layout groups and
    // fitters), as a renderer would before drawing.
    static void ForceUpdateCanvases();
    static int forceUpdateCount();  // for tests: how often layouts were forced
    static void ResetForTests();

    static void DeclareFields(TypeBuilder<Canvas>& builder);
};

// Alpha and input switches for a subtree; groups multiply down the hierarchy unless one ignores
// its parents.
class CanvasGroup : public Behaviour {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;

    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void DeclareFields(TypeBuilder<CanvasGroup>& builder);
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Behaviour {
public:
    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler&) = default;

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920.f, 1080.f};  // the layouts are made for a landscape 1080p screen
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.f;  // 0 follows the width, 1 the height
    float scaleFactor = 1.f;         // for ConstantPixelSize

    // The factor a renderer would scale this canvas by on the current screen.
    float ScaleFactor() const;

    static void DeclareFields(TypeBuilder<CanvasScaler>& builder);
};

// Lets pointer events reach the canvas it sits on; views switch it off while hidden.
class GraphicRaycaster : public Behaviour {
public:
    GraphicRaycaster() = default;
    GraphicRaycaster(const GraphicRaycaster&) = default;
};

}  // namespace Host::UI
