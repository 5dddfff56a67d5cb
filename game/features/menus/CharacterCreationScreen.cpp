/*
 * Runs the screen where the player names a new character. The view wraps the name field and its
 * two buttons, and the presenter hooks those buttons up once the view exists. The random button
 * fills the field from a list split out of the view's text. The create button either writes a
 * cleaned name back and waits for another press, or stores the name, marks the tutorial flags,
 * saves and tears the presenter down. RandomNameInputPick is a separate component with its own
 * name table and input field.
 */
#include "game/features/menus/CharacterCreationScreen.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "framework/ui/TransitionMap.h"
#include "framework/util/IListExtension.h"
#include "game/data/tables/EnumCollection.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/arena/ArenaUtils.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/profile/PlayerData.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Framework {

namespace {
// Both the check and the removal in OnCreateCharacter read this set. IllegalNameNotice spells the
// same characters out by hand, so change the two together.
constexpr std::string_view kIllegalNameCharacters = "\"'&";

// Narrows the view from both ends and copies once at the end; a piece made only of blanks comes
// back empty.
std::string TrimNamePiece(std::string_view s) {
    // The cast matters: isspace is undefined for negative values, which bytes of non-ASCII letters
    // can be where char is signed.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return std::string(s);
}
}  // namespace

// ---- view

std::string CharacterCreationView::PlayerName() const { return nameInput ? nameInput->text() : std::string(); }

void CharacterCreationView::Initialize() {
    BaseView::Initialize();
    if (auto* input = nameInput.get()) {
        // The listener captures the handle by value and resolves it on each change, so a button
        // that is gone is skipped.
        Host::Handle<Host::UI::Button> create = createButton;
        // Any character counts, so a lone space enables the button too.
        KeepListener(input->onValueChanged.AddListener([create](const std::string& text) {
            if (auto* button = create.get()) button->SetInteractable(!text.empty());
        }));
    }
    // This tween loops without end, so its id is kept for Hide to stop it.
    if (auto* pulse = placeholder.get())
        scaleTweenId = Host::Tweens::Scale(*pulse, PlaceholderPulseScale, PlaceholderPulseSeconds)
                           .SetLoops(Host::kLoopForever, Host::LoopType::Yoyo)
                           .id();
}

void CharacterCreationView::Hide() {
    BaseView::Hide();
    Host::Tweens::Kill(scaleTweenId);
    scaleTweenId = 0;
}

void CharacterCreationView::SetName(const std::string& text) {
    if (auto* input = nameInput.get()) input->SetText(text);
}

void CharacterCreationView::SetInteractableCreateButton(bool on) {
    if (auto* button = createButton.get()) button->SetInteractable(on);
}

// A missing button gives an empty token, which the presenter hands to KeepListener like any other.
Host::ListenerToken CharacterCreationView::SetRandomButtonCallback(std::function<void()> action) {
    if (auto* button = randomizeButton.get()) return button->onClick.AddListener(std::move(action));
    return {};
}

Host::ListenerToken CharacterCreationView::SetCreateButtonCallback(std::function<void()> action) {
    if (auto* button = createButton.get()) return button->onClick.AddListener(std::move(action));
    return {};
}

void CharacterCreationView::DeclareFields(Host::TypeBuilder<CharacterCreationView>& builder) {
    builder.Field("nameInput", &CharacterCreationView::nameInput)
        .Field("placeholder", &CharacterCreationView::placeholder)
        .Field("randomizeButton", &CharacterCreationView::randomizeButton)
        .Field("createButton", &CharacterCreationView::createButton)
        .Field("nameList", &CharacterCreationView::nameList)
        .Field("defaultAvatar", &CharacterCreationView::defaultAvatar);
}

// ---- presenter

CharacterCreationPresenter::CharacterCreationPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                                       PlayerData& playerData, Save::TutorialSave& tutorialSave,
                                                       std::function<void()> saveAsync)
    : BaseViewPresenter(scenePresenter, transform),
      _playerData(playerData),
      _tutorialSave(tutorialSave),
      _saveAsync(std::move(saveAsync)) {}

std::string CharacterCreationPresenter::IllegalNameNotice() {
    return std::string("Your character name contains illegal characters ', ") + "\"" + ", &" + "\n" + "We have removed it for you.";
}

// Cuts at line feeds after dropping carriage returns, so both line-ending styles work.
// "Ann\r\nBob" gives "Ann" and "Bob". Empty lines stay as empty entries, and empty text gives one
// empty entry, so the result always has an element.
std::vector<std::string> CharacterCreationPresenter::SplitNames(const std::string& text) {
    std::string cleaned = text;
    std::erase(cleaned, '\r');
    std::vector<std::string> split;
    std::size_t start = 0;
    for (std::size_t at = cleaned.find('\n'); at != std::string::npos; at = cleaned.find('\n', start)) {
        split.push_back(cleaned.substr(start, at - start));
        start = at + 1;
    }
    // The text after the last line feed has no terminator for the loop to find, so it is added
    // here.
    split.push_back(cleaned.substr(start));
    return split;
}

void CharacterCreationPresenter::AddViews() {
    _view = AddView<CharacterCreationView>(true);
    if (!_view) return;
    KeepListener(_view->SetRandomButtonCallback([this] { OnRandomName(); }));
    KeepListener(_view->SetCreateButtonCallback([this] { OnCreateCharacter(); }));
    names = SplitNames(_view->NameList());
}

// Paired with OnHide, which enables the transition map again. Under a scene presenter of another
// type the cast gives null and the player graphic is left alone.
void CharacterCreationPresenter::OnShow() {
    Tallowpine::UI::TransitionMap::Disable();
    if (auto* menu = dynamic_cast<Menus::MenuScenePresenter*>(ScenePresenter())) menu->SetActivePlayerGraphic(true);
}

void CharacterCreationPresenter::OnHide() { Tallowpine::UI::TransitionMap::Enable(); }

void CharacterCreationPresenter::OnRandomName() {
    if (_view) _view->SetName(Tallowpine::Util::IListExtension::RandomElement(names));
}

void CharacterCreationPresenter::OnCreateCharacter() {
    if (!_view) return;
    std::string name = _view->PlayerName();
    if (name.find_first_of(kIllegalNameCharacters) != std::string::npos) {
        Host::Log::Warning(IllegalNameWarning);
        // For example, "A'b&c" becomes "Abc".
        std::erase_if(name, [](char c) { return kIllegalNameCharacters.find(c) != std::string_view::npos; });
        if (ShowOkDialog) ShowOkDialog(IllegalNameNotice());
        _view->SetName(name);
        return;  // stored when the player presses create again
    }
    Save::PlayerInfo& info = _playerData.PlayerInfo;
    info.PreventNullCharacter(Data::Constant::CurrentCharacter);
    info.SetName(Data::Constant::CurrentCharacter, name);
    // Both flags are set before the save callback runs, so one save covers them and the name.
    _tutorialSave.CompleteTutorialStage = true;
    _tutorialSave.CompleteCharacterCreation = true;
    if (_saveAsync) _saveAsync();
    // Kept last, as the steps above still use this presenter's members.
    DestroyPresenter();
}

// ---- RandomNameInputPick

void RandomNameInputPick::GetRandomName() {
    // A random pick needs at least one entry; with an empty table the field keeps its text.
    if (nameTable.empty()) return;
    if (auto* input = InputField.get()) input->SetText(Tallowpine::Util::IListExtension::RandomElement(nameTable));
}

// The rule applied here is the one in ArenaUtils, not the character set at the top.
void RandomNameInputPick::RemoveIllegalCharacter() {
    if (auto* input = InputField.get()) input->SetText(Arena::ArenaUtils::RemoveIllegalCharacter(input->text()));
}

// Appends to nameTable without clearing it, so parsing the same text twice doubles the entries.
// "Ann; Bob;" adds "Ann", "Bob" and an empty name for the piece after the last semicolon.
void RandomNameInputPick::ParseInputName(const std::string& text) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(';', start);
        nameTable.push_back(TrimNamePiece(std::string_view(text).substr(start, at == std::string::npos ? std::string::npos : at - start)));
        if (at == std::string::npos) break;
        start = at + 1;
    }
}

void RandomNameInputPick::DeclareFields(Host::TypeBuilder<RandomNameInputPick>& builder) {
    builder.Field("nameTable", &RandomNameInputPick::nameTable).Field("InputField", &RandomNameInputPick::InputField);
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::CharacterCreationView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::RandomNameInputPick, Host::Behaviour);
