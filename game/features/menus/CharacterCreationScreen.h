#pragma once
// Naming the current hero: a name field with a random-name button and a create button that
// stores the name and completes the first-run steps. No screen opens it today (the hero screen
// names the hero in the tutorial), but it stays complete. Beside it, RandomNameInputPick: a
// component that fills a name field from a list and cleans it of forbidden characters.

#include <functional>
#include <string>
#include <vector>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "host/core/Handle.h"
#include "host/core/TypeLookup.h"
#include "host/tween/Tween.h"

namespace Host::UI {
class Button;
class Image;
class InputField;
}  // namespace Host::UI
namespace Framework::Save {
struct TutorialSave;
}

namespace Framework {

class PlayerData;

class CharacterCreationView : public Tallowpine::UI::BaseView {
public:
    static constexpr float PlaceholderPulseScale = 0.8f;
    static constexpr float PlaceholderPulseSeconds = 0.2f;

    CharacterCreationView() = default;
    CharacterCreationView(const CharacterCreationView&) = default;

    Host::Handle<Host::UI::InputField> nameInput;
    Host::Handle<Host::Transform> placeholder;  // the field's placeholder text, pulsing
    Host::Handle<Host::UI::Button> randomizeButton, createButton;
    std::string nameList;  // one name a line
    Host::Handle<Host::UI::Image> defaultAvatar;

    std::string PlayerName() const;
    const std::string& NameList() const { return nameList; }
    Host::UI::InputField* NameInput() const { return nameInput.get(); }
    Host::UI::Image* DefaultAvatar() const { return defaultAvatar.get(); }

    void Initialize() override;
    void Hide() override;
    void SetName(const std::string& text);
    void SetInteractableCreateButton(bool on);
    Host::ListenerToken SetRandomButtonCallback(std::function<void()> action);
    Host::ListenerToken SetCreateButtonCallback(std::function<void()> action);

    static void DeclareFields(Host::TypeBuilder<CharacterCreationView>& builder);

private:
    Host::RuntimeOnly<Host::TweenId> scaleTweenId;
};

class CharacterCreationPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    static constexpr const char* IllegalNameWarning = "Player Name contain illegal character. Will attempt to update player name";

    // `saveAsync` starts the game's save; the save manager sits a floor above the menus.
    CharacterCreationPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, PlayerData& playerData,
                               Save::TutorialSave& tutorialSave, std::function<void()> saveAsync);

    // The fixed notice of a cleaned name (not a localization key).
    static std::string IllegalNameNotice();
    // The name list split at every line feed, carriage returns removed; a final line feed gives
    // an empty name.
    static std::vector<std::string> SplitNames(const std::string& text);

    std::function<void(const std::string& text)> ShowOkDialog;

    void OnRandomName();
    void OnCreateCharacter();
    const std::vector<std::string>& Names() const { return names; }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;

private:
    PlayerData& _playerData;
    Save::TutorialSave& _tutorialSave;
    std::function<void()> _saveAsync;
    CharacterCreationView* _view = nullptr;
    std::vector<std::string> names;
};

class RandomNameInputPick : public Host::Behaviour {
public:
    RandomNameInputPick() = default;
    RandomNameInputPick(const RandomNameInputPick&) = default;

    std::vector<std::string> nameTable;
    Host::Handle<Host::UI::InputField> InputField;

    void GetRandomName();
    void RemoveIllegalCharacter();
    // Appends each ";"-separated piece, trimmed; an empty piece appends an empty name.
    void ParseInputName(const std::string& text);

    static void DeclareFields(Host::TypeBuilder<RandomNameInputPick>& builder);
};

}  // namespace Framework
