/*
 * Runs three developer screens: a dialog for editing stats, an item preview and a list of
 * statistics. The preview and the list expect a hub reference to be set before their Start, and
 * log an error if it isn't. The registrations at the end make the three known to the type
 * registry.
 */
#include "game/hub/dev/DeveloperScreens.h"

#include <string>

#include "game/features/quests/Statistic.h"
#include "game/features/shop/store/IStoreItem.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/hub/GameSceneManager.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework {

// ---- CheatEditStatsDialog

void CheatEditStatsDialog::Awake() {
    // Without a close button no listener is added. The lambda holds a handle, so a click that
    // arrives after the dialog is destroyed does nothing.
    if (Host::UI::Button* close = closeBtn.get())
        KeepListener(close->onClick.AddListener([self = Host::Handle<CheatEditStatsDialog>(this)] {
            if (CheatEditStatsDialog* dialog = self.get()) dialog->Hide();
        }));
}

// The object is destroyed once hiding has finished, so a dialog serves for one showing and a new
// one is needed after that.
void CheatEditStatsDialog::OnHideComplete() { Host::Destroy(gameObject()); }

void CheatEditStatsDialog::DeclareFields(Host::TypeBuilder<CheatEditStatsDialog>& builder) {
    builder.Field("closeBtn", &CheatEditStatsDialog::closeBtn);
}

// ---- EditorCheatLookView

void EditorCheatLookView::Awake() {
    // Only a root object is marked to survive scene loads; a view placed under a parent shares
    // that parent's lifetime.
    if (!transform().parent()) Host::DontDestroyOnLoad(gameObject());
}

void EditorCheatLookView::Start() {
    GameSceneManager* hub = g.get();
    if (!hub) {
        Host::Log::Error("EditorCheatLookView was placed without the hub (g): no item preview");
        return;
    }
    ItemFactory = hub->ItemFactory;
    ItemDatabase = hub->ItemDatabase;
}

// ---- DebugStatisticView

void DebugStatisticView::Start() {
    GameSceneManager* hub = gameSceneManager.get();
    // Comes before the hub check because the trackers don't need the hub: their rows appear even
    // when the store items can't be listed.
    for (const auto& tracker : Quests::Statistic::AllTrackers())
        if (tracker) AddRow(tracker->Name(), tracker->ToString());
    if (!hub) {
        Host::Log::Error("DebugStatisticView was placed without the hub (gameSceneManager): no store items");
        return;
    }
    if (!hub->StoreManager) return;
    // An item that has nothing to save, or a null item, still gets a row with its key and an empty
    // value.
    for (const auto& [key, item] : hub->StoreManager->StoreItems)
        AddRow(key, item ? item->WriteSave().value_or("") : "");
}

void DebugStatisticView::AddRow(const std::string& name, const std::string& value) {
    Host::GameObject* row = rowTemplate.get();
    Host::Transform* parent = root.get();
    if (!row || !parent) return;
    Host::GameObject& made = Host::Instantiate(*row, *parent);
    // Switches the copy on in case the template is kept inactive.
    made.SetActive(true);
    // Labels are found by position, inactive ones included: the first takes the name, the second
    // the value. A row with one label shows just the name, and a third label is left alone.
    const auto labels = made.GetComponentsInChildren<Host::UI::TextLabel>(true);
    if (labels.size() > 0) labels[0]->SetText(name);
    if (labels.size() > 1) labels[1]->SetText(value);
}

void DebugStatisticView::DeclareFields(Host::TypeBuilder<DebugStatisticView>& builder) {
    builder.Field("rowTemplate", &DebugStatisticView::rowTemplate)
        .Field("root", &DebugStatisticView::root)
        .Field("gameSceneManager", &DebugStatisticView::gameSceneManager);
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::CheatEditStatsDialog, Tallowpine::UI::SimpleAnimModalDialog);
HOST_REGISTER_TYPE(Framework::EditorCheatLookView, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::DebugStatisticView, Host::Behaviour);
