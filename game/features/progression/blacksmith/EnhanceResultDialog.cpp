/*
 * Plays the outcome of an enhance in two stages on a pooled dialog. Open stores both items, clears
 * what an earlier use left behind, shows the old item with its effect and starts a delayed
 * coroutine. That coroutine calls ChangeToNewItem, which fills in the result and the new item and
 * lets taps through again. The spawned value row is tracked in _valueRow, so that it can be
 * returned to its pool on the next Open or on hiding.
 */
#include "game/features/progression/blacksmith/EnhanceResultDialog.h"

#include <cctype>
#include <cmath>

#include "framework/pooling/PoolFactory.h"
#include "framework/util/TextFormat.h"
#include "game/core/ServiceLocator.h"
#include "host/core/TypeRegistry.h"
#include "host/deferred/Task.h"
#include "host/ui/Canvas.h"
#include "host/ui/Text.h"

namespace Framework::Progression {

namespace {

Host::Task<void> EnhanceResultSecondStage(Host::Handle<EnhanceResultDialog> dialog, double delay) {
    // The wait ignores time scaling, so a slowed or paused game does not stretch it. The dialog
    // may be gone by the time it ends, which is why a handle is kept and asked again instead of a
    // raw pointer.
    co_await Host::DelayUnscaled(delay);
    if (auto* open = dialog.get()) open->ChangeToNewItem(open->Before, open->After);
}

}  // namespace

std::string EnhanceResultDialog::StripNumbers(std::string_view description) {
    std::string out;
    // A plus sign and a decimal point are kept: "Attack +120 (5%)" first becomes "Attack + " and
    // is then trimmed to "Attack +". The cast is needed because isdigit is undefined for negative
    // char values, which bytes of non-ASCII text can have.
    for (char c : description)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '-' && c != '%' && c != '(' && c != ')') out += c;
    const auto first = out.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = out.find_last_not_of(" \t\r\n");
    return out.substr(first, last - first + 1);
}

void EnhanceResultDialog::Open(bool success, Items::ItemPtr before, Items::ItemPtr after) {
    Success = success;
    Before = std::move(before);
    After = std::move(after);
    _revealed = false;
    if (auto* text = resultText.get()) text->SetText("");
    if (auto* row = enhanceLevelRow.get()) row->gameObject().SetActive(false);
    if (auto* extra = successObjects.get()) extra->SetActive(false);
    if (Host::GameObject* row = _valueRow.value().get()) Tallowpine::Pooling::PoolFactory::Despawn(row);
    _valueRow = {};
    SetTaps(false);
    if (FillSlot.value() && Before) FillSlot.value()(Before);
    // The effect is placed under the item slot, or under the dialog itself when no slot is set.
    if (auto* effect = (Success ? successEffect : failEffect).get()) {
        auto* slot = itemSlot.get();
        Tallowpine::Pooling::PoolFactory::Spawn(*effect, slot ? &slot->transform() : &transform());
    }
    // In an inactive hierarchy no second stage is started, and the dialog stays in its first stage
    // until ChangeToNewItem is called.
    if (gameObject().activeInHierarchy()) StartCoroutine(EnhanceResultSecondStage(Host::Handle<EnhanceResultDialog>(this), effectDelay));
}

// The items come in by value, so the coroutine can pass the dialog's own Before and After: the
// copies keep them alive while the members are overwritten.
void EnhanceResultDialog::ChangeToNewItem(Items::ItemPtr before, Items::ItemPtr after) {
    Before = std::move(before);
    After = std::move(after);
    _revealed = true;
    if (auto* text = resultText.get()) text->SetText(ServiceLocatorUtils::Localize(Success ? "EnhanceSuccess" : "EnhanceFail"));
    if (FillSlot.value() && After) FillSlot.value()(After);
    if (Before && After) {
        if (auto* row = enhanceLevelRow.get()) {
            row->gameObject().SetActive(true);
            // After a loss from 25 to 24 this row reads "+25" and "+24", the latter in the
            // negative colour with the down arrow.
            FillRow(*row, After->Name(), static_cast<float>(Before->EnhanceLevel()), static_cast<float>(After->EnhanceLevel()), "+");
        }
        if (auto* rowTemplate = valueRowTemplate.get()) {
            _valueRow = Tallowpine::Pooling::PoolFactory::Spawn(*rowTemplate, valueRowRoot.get() ? valueRowRoot.get() : &transform());
            if (Host::GameObject* row = _valueRow.value().get()) {
                if (auto* change = row->GetComponent<AffixChangeTMP>())
                    FillRow(*change, StripNumbers(After->BaseStatDesc()), Before->BaseStatValue(), After->BaseStatValue(), "");
            }
        }
    }
    SetTaps(true);
    if (Success)
        if (auto* extra = successObjects.get()) extra->SetActive(true);
}

void EnhanceResultDialog::FillRow(AffixChangeTMP& row, const std::string& name, float oldValue, float newValue,
                                  const std::string& prefix) {
    // Equal values count as up, so an item that stays at 20 after a lost roll shows the positive
    // colour and arrow. The raw floats are compared, not the formatted texts.
    const bool up = newValue >= oldValue;
    if (auto* text = row.affixName.get()) text->SetText(name);
    if (auto* text = row.oldValue.get()) {
        text->SetText(prefix + Tallowpine::Util::Format("{0:0}", oldValue));
        text->color = neutralColor;
    }
    if (auto* text = row.newValue.get()) {
        text->SetText(prefix + Tallowpine::Util::Format("{0:0}", newValue));
        text->color = up ? positiveColor : negativeColor;
    }
    if (auto* arrow = row.positiveArrow.get()) arrow->SetActive(up);
    if (auto* arrow = row.negativeArrow.get()) arrow->SetActive(!up);
}

void EnhanceResultDialog::SetTaps(bool on) {
    if (auto* group = canvasGroup.get()) {
        group->interactable = on;
        group->blocksRaycasts = on;
    }
}

void EnhanceResultDialog::OnHideComplete() {
    // The row is given back before the dialog, since it was spawned beneath it and would otherwise
    // go into the pool along with it. Clearing the handle keeps the next Open from returning the
    // same row twice.
    if (Host::GameObject* row = _valueRow.value().get()) Tallowpine::Pooling::PoolFactory::Despawn(row);
    _valueRow = {};
    Tallowpine::Pooling::PoolFactory::Despawn(&gameObject());
}

void EnhanceResultDialog::DeclareFields(Host::TypeBuilder<EnhanceResultDialog>& builder) {
    builder.Field("itemSlot", &EnhanceResultDialog::itemSlot)  // a copy points at its own slot
        .Field("successEffect", &EnhanceResultDialog::successEffect)
        .Field("failEffect", &EnhanceResultDialog::failEffect)
        .Field("effectDelay", &EnhanceResultDialog::effectDelay)
        .Field("resultText", &EnhanceResultDialog::resultText)
        .Field("enhanceLevelRow", &EnhanceResultDialog::enhanceLevelRow)
        .Field("valueRowTemplate", &EnhanceResultDialog::valueRowTemplate)
        .Field("valueRowRoot", &EnhanceResultDialog::valueRowRoot)
        .Field("successObjects", &EnhanceResultDialog::successObjects);
}

}  // namespace Framework::Progression

HOST_REGISTER_TYPE(Framework::Progression::EnhanceResultDialog, Tallowpine::UI::SimpleAnimModalDialog);
