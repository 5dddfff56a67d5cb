/*
 * Brings a caller's list to a required count in two steps: Fill instantiates the lacking copies
 * under rootContent, then Show walks the whole list and switches each item by its index. The
 * public overloads differ in what the handles point to and in the switch they pass, SetActive or a
 * Canvas component. The class keeps no state, so copies are reused only when the caller passes the
 * same list again.
 */
#pragma once
// Keeps a list of copies for UI lists and shows exactly as many as needed, without the pools:
// the list only grows; items past the required count are hidden.

#include <vector>

#include "host/core/Objects.h"

namespace Tallowpine::Pooling {

class PoolExtension {
public:
    // Items shown and hidden by activating their objects.
    static void PoolPrefabContent(std::vector<Host::Handle<Host::GameObject>>& holder, int require,
                                  Host::GameObject& prefab, Host::Transform& rootContent) {
        Fill(holder, require, [&] { return Host::Handle<Host::GameObject>(Host::Instantiate(prefab, rootContent)); });
        Show(holder, require, [](Host::GameObject& go, bool on) { go.SetActive(on); });
    }
    template <class T>
    static void PoolPrefabContent(std::vector<Host::Handle<T>>& holder, int require, T& prefab, Host::Transform& rootContent) {
        PoolPrefabContent(holder, require, prefab.gameObject(), rootContent);
    }
    template <class T>
    static void PoolPrefabContent(std::vector<Host::Handle<T>>& holder, int require, Host::GameObject& prefab,
                                  Host::Transform& rootContent) {
        Fill(holder, require, [&] { return Host::Handle<T>(Host::Instantiate(prefab, rootContent).template GetComponent<T>()); });
        Show(holder, require, [](Host::GameObject& go, bool on) { go.SetActive(on); });
    }

    // Items stay active; a canvas-like Behaviour on each (added when missing) is enabled or disabled,
    // which is cheaper for UI than re-activating the object.
    template <class Canvas>
    static void PoolPrefabContentOptimizedUI(std::vector<Host::Handle<Host::GameObject>>& holder, int require,
                                             Host::GameObject& prefab, Host::Transform& rootContent) {
        Fill(holder, require, [&] { return Host::Handle<Host::GameObject>(Host::Instantiate(prefab, rootContent)); });
        Show(holder, require, ToggleCanvas<Canvas>);
    }
    template <class Canvas, class T>
    static void PoolPrefabContentOptimizedUI(std::vector<Host::Handle<T>>& holder, int require, T& prefab,
                                             Host::Transform& rootContent) {
        PoolPrefabContentOptimizedUI<Canvas, T>(holder, require, prefab.gameObject(), rootContent);
    }
    template <class Canvas, class T>
    static void PoolPrefabContentOptimizedUI(std::vector<Host::Handle<T>>& holder, int require, Host::GameObject& prefab,
                                             Host::Transform& rootContent) {
        Fill(holder, require, [&] { return Host::Handle<T>(Host::Instantiate(prefab, rootContent).template GetComponent<T>()); });
        Show(holder, require, ToggleCanvas<Canvas>);
    }

private:
    // The size is compared as a signed int, so a zero or negative require adds nothing. With 3
    // items and a require of 5, make runs twice.
    template <class H, class Make>
    static void Fill(std::vector<H>& holder, int require, Make make) {
        while (static_cast<int>(holder.size()) < require) holder.push_back(make());
    }
    // Covers old items as well as new ones, since an earlier call may have left them in the other
    // state. With 5 items and a require of 2, indexes 0 and 1 go on and 2 to 4 go off.
    template <class H, class Toggle>
    static void Show(std::vector<H>& holder, int require, Toggle toggle) {
        for (std::size_t i = 0; i < holder.size(); ++i) {
            // An item whose handle gives null is skipped, yet it keeps its index and still counts
            // toward require.
            if (auto* item = holder[i].get()) toggle(GameObjectOf(*item), static_cast<int>(i) < require);
        }
    }
    // This pair lets Show treat handles to objects and handles to components alike.
    static Host::GameObject& GameObjectOf(Host::GameObject& go) { return go; }
    static Host::GameObject& GameObjectOf(Host::Component& c) { return c.gameObject(); }
    template <class Canvas>
    static void ToggleCanvas(Host::GameObject& go, bool on) {
        Canvas* canvas = go.GetComponent<Canvas>();
        // Added even when the item is about to be hidden, because the switch needs a component to
        // disable.
        if (!canvas) canvas = &go.AddComponent<Canvas>();
        canvas->SetEnabled(on);
    }
};

}  // namespace Tallowpine::Pooling
