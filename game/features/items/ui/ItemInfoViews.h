#pragma once
// The small views around the item info panel: a set-effect line, the socket row of the socketing
// panel, a row of socket marks, an item icon with its shadow, a reward card holding an icon slot,
// an animated old-to-new number and an old/new value row.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/BaseCardView.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/items/ui/ItemSlots.h"
#include "host/events/MulticastEvent.h"
#include "host/ui/Canvas.h"
#include "host/ui/Selectable.h"

namespace Framework {

namespace Items {
class RuneEffect;
}

class SetAffixView : public ItemAffixView {
public:
    Host::Handle<Host::UI::Text> _pieceNumberText;
    Host::Handle<Host::UI::CanvasGroup> _canvasGroup;
    Host::Handle<Host::UI::Image> _statusImage;
    std::string _tickSprite;
    std::string _crossSprite;

    // The line stays shown; an unapplied bonus is drawn faded with the cross.
    void SetActive(bool active) override;
    void SetPieceNumberText(int pieces);

    static void DeclareFields(Host::TypeBuilder<SetAffixView>& builder);
};

class SocketControlView : public Host::Behaviour {
public:
    Host::Handle<Host::UI::RichText> _affixText;
    Host::Handle<Host::UI::Image> _runeIcon;
    Host::Handle<Host::UI::Button> _removeButton;
    Host::Handle<Host::UI::Image> _removeImage;
    Host::RuntimeOnly<std::shared_ptr<Items::RuneEffect>> Socketable;
    Host::RuntimeOnly<Host::MulticastEvent<SocketControlView&>> OnRemoveSocket;

    void SetAffixText(std::string_view text);
    void SetRuneIconImage(const std::string& sprite);
    void SetActiveRemoveButton(bool active);
    Host::Transform& CachedTransform() { return _transform ? *_transform.get() : transform(); }

    static void DeclareFields(Host::TypeBuilder<SocketControlView>& builder);

protected:
    void Awake() override;

private:
    Host::RuntimeOnly<Host::Transform*> _transform;
};

// A row of socket marks, made on demand and kept.
class SocketSlots : public Host::Behaviour {
public:
    Host::Handle<Host::Transform> _socketRoot;
    Host::Handle<Host::GameObject> _socketTemplate;

    void ShowSockets(int amount);
    void Reset();
    int MarkCount() const { return static_cast<int>(_marks.size()); }
    int ShownCount() const;

    static void DeclareFields(Host::TypeBuilder<SocketSlots>& builder);

private:
    Host::RuntimeOnly<std::vector<Host::LifeHandle<Host::GameObject>>> _marks;
};

class ItemIconView : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Image> _icon;
    Host::Handle<Host::UI::Image> _shadow;  // optional

    void SetIcon(const std::string& sprite);
    void SetActiveIcon(bool active);
    void SetIconColor(Host::Color color);
    void SetItemColor(Host::Color itemColor);
    std::string Icon() const { return _icon ? _icon->sprite : std::string(); }

    static void DeclareFields(Host::TypeBuilder<ItemIconView>& builder);

protected:
    void Awake() override;
};

// A reward card: its data is the action that fills its icon slot.
class ItemCardView : public Tallowpine::UI::BaseCardView<std::function<void(GeneralItemIconSlot&)>> {
public:
    Host::Handle<GeneralItemIconSlot> itemIconSlot;

    void SetData(std::function<void(GeneralItemIconSlot&)> setup) override;

    static void DeclareFields(Host::TypeBuilder<ItemCardView>& builder);
};

// An old value beside a new one that counts toward its target.
class CompareAffixTextMeshTween : public Host::Behaviour {
public:
    static constexpr float kTweenDuration = 0.6f;

    Host::Handle<Host::UI::RichText> affixName;
    Host::Handle<Host::UI::RichText> oriNumber;
    Host::Handle<Host::UI::RichText> newNumber;
    Host::Color positiveNumberColor{0.21f, 0.93f, 0.34f, 1.f};
    Host::Color neutralNumberColor = Host::Color::white();
    Host::Color negativeNumberColor{1.f, 0.f, 0.f, 1.f};

    Host::RuntimeOnly<float> cacheNewValue;
    Host::RuntimeOnly<float> oldValue;
    Host::RuntimeOnly<std::string> cacheFormatText;

    void SetFormatValue(float fromValue, float newValue, std::string formatText);
    void TweenNewNumber(float newValue);

    static void DeclareFields(Host::TypeBuilder<CompareAffixTextMeshTween>& builder);

private:
    void ShowNewNumber();
};

// Filled by the enhance result dialog: name, old and new values and one of the arrows.
class AffixChangeTMP : public Host::Behaviour {
public:
    Host::Handle<Host::GameObject> positiveArrow;
    Host::Handle<Host::GameObject> negativeArrow;
    Host::Handle<Host::UI::RichText> affixName;
    Host::Handle<Host::UI::RichText> oldValue;
    Host::Handle<Host::UI::RichText> newValue;

    static void DeclareFields(Host::TypeBuilder<AffixChangeTMP>& builder);
};

}  // namespace Framework
