#pragma once
// Developer screens that no game code opens: a developer places them in a scene by hand and hands
// them the hub (`g`, `gameSceneManager`) before they start. The stats-editing dialog, the item
// preview kept across scene changes, and the list of every statistics tracker and store item with
// their values.

#include <memory>

#include "framework/ui/BaseModalDialog.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"

namespace Host {
class GameObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Host
namespace Host::UI {
class Button;
}
namespace Framework::Items {
class ItemDatabase;
class ItemFactory;
}  // namespace Framework::Items

namespace Framework {

class GameSceneManager;

// Its close button hides it; once the hide animation is over the dialog's object goes.
class CheatEditStatsDialog : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    CheatEditStatsDialog() = default;
    CheatEditStatsDialog(const CheatEditStatsDialog&) = default;

    Host::Handle<Host::UI::Button> closeBtn;

    static void DeclareFields(Host::TypeBuilder<CheatEditStatsDialog>& builder);

protected:
    void Awake() override;
    void OnHideComplete() override;
};

// Keeps the hub's item factory and database for an item preview, across scene changes.
class EditorCheatLookView : public Host::Behaviour {
public:
    EditorCheatLookView() = default;
    EditorCheatLookView(const EditorCheatLookView&) = default;

    Host::Handle<GameSceneManager> g;
    Host::RuntimeOnly<std::shared_ptr<Items::ItemFactory>> ItemFactory;
    Host::RuntimeOnly<std::shared_ptr<Items::ItemDatabase>> ItemDatabase;

protected:
    void Awake() override;
    void Start() override;
};

// One row per statistics tracker (name, value text), then one per store item in key order (key,
// save text), each a copy of the row template under the root.
class DebugStatisticView : public Host::Behaviour {
public:
    DebugStatisticView() = default;
    DebugStatisticView(const DebugStatisticView&) = default;

    Host::Handle<Host::GameObject> rowTemplate;
    Host::Handle<Host::Transform> root;
    Host::Handle<GameSceneManager> gameSceneManager;

    static void DeclareFields(Host::TypeBuilder<DebugStatisticView>& builder);

protected:
    void Start() override;

private:
    void AddRow(const std::string& name, const std::string& value);
};

}  // namespace Framework
