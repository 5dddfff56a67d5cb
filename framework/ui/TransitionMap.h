#pragma once
// The one record of what the back key may close: dialogs, panels on their own canvas, pop-up
// views, and the screens (presenters) the player went through, the base screen first. Showing
// things fills it; the back rule (TryGoBack) empties it from the top. Everything on it is held
// weakly: an entry whose object is gone is dropped when it comes up, never touched.

#include <memory>
#include <set>
#include <typeindex>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Handle.h"

namespace Host::UI {
class Canvas;
}

namespace Tallowpine::UI {

class BaseView;
class BaseViewPresenter;

// What the back key needs of a modal dialog: a dialog component implements it.
class IBlockingDialog {
public:
    virtual ~IBlockingDialog() = default;
    virtual void Hide() = 0;
};

class TransitionMap {
public:
    static bool IsEnable();
    static void Disable();
    static void Enable();

    // `dialog` is a component implementing IBlockingDialog (anything else is refused with an
    // error log). Pushed unless its class is blacklisted or it is on the stack already.
    static void PushBlockingModalDialog(Host::Component& dialog);
    // The canvas on the component's object, unless the component's class is blacklisted.
    static void PushBlockingSceneletCanvas(Host::Component& owner);
    // The canvas itself: no blacklist test.
    static void PushBlockingSceneletCanvas(Host::UI::Canvas& canvas);
    static void PushBlockingView(BaseView& view);

    static void SetBaseActivePresenter(BaseViewPresenter& presenter);
    static void PushNewActivePresenter(BaseViewPresenter& presenter);
    static void RemoveActivePresenter(BaseViewPresenter& presenter);

    template <class T> static void BlackListType() { BlackListType(std::type_index(typeid(T))); }
    static void BlackListType(std::type_index type);
    static bool IsBlacklisted(std::type_index type);

    static bool TryGoBack();
    static bool ForceGoBackPresenter();
    static bool GoToPreviousPresenter(bool ignoreChildPresenter);
    static bool CloseBlockingDialog();
    static bool CloseBlockingCanvas();
    static bool CloseBlockingView();

    // Dialogs and presenters only: the canvas and view stacks stay as they are.
    static void ClearStack();
    static void ClearBlacklist();
    // Dialogs or canvases recorded (views are not counted).
    static bool HaveBlockingView();

    // What is recorded, bottom first, for tests and diagnostics (gone entries included).
    static std::vector<Host::Handle<Host::Component>> BlockingDialog();
    static std::vector<Host::Handle<Host::UI::Canvas>> BlockingCanvas();
    static std::vector<Host::Handle<BaseView>> BlockingViews();
    static std::vector<std::weak_ptr<BaseViewPresenter>> ActivePresenterStack();

    // Everything back to the start-up state; the engine reset calls it.
    static void Reset();
};

}  // namespace Tallowpine::UI
