/*
 * Shows and hides instruction boxes together with a highlight on their target, and tells the type
 * system how the view's array of boxes is read, written and remapped. The highlight works through
 * a canvas on the target itself, whose sorting is overridden while the box is shown.
 */
#include "game/features/stages/WeaponMasteryTutorialView.h"

#include "host/core/GameObject.h"
#include "host/core/TypeFields.h"

namespace Framework::Stages {

void WeaponMasteryTutorialBox::BindHighlight(Host::GameObject* target) { _highlight = Host::Handle<Host::GameObject>(target); }

// With false the box keeps its local placement, now measured from the target.
void WeaponMasteryTutorialBox::PositionAt(Host::Transform& target) { transform().SetParent(&target, false); }

void WeaponMasteryTutorialBox::SetHighlight(bool on) {
    Host::GameObject* target = _highlight.get();
    if (!target) return;
    auto* canvas = target->GetComponent<Host::UI::Canvas>();
    // The canvas is added on first use and stays on the target; switching off drops the override
    // and sets the order to 0, not to an earlier value. While on, 120 beats the panel's order of
    // 100.
    if (!canvas) canvas = &target->AddComponent<Host::UI::Canvas>();
    canvas->overrideSorting = on;
    canvas->sortingOrder = on ? kHighlightOrder : 0;
}

void WeaponMasteryTutorialBox::Show() {
    gameObject().SetActive(true);
    SetHighlight(true);
}

void WeaponMasteryTutorialBox::Hide() {
    gameObject().SetActive(false);
    SetHighlight(false);
}

void WeaponMasteryTutorialView::DeclareFields(Host::TypeBuilder<WeaponMasteryTutorialView>& builder) {
    using View = WeaponMasteryTutorialView;
    builder.Field("panelCanvas", &View::panelCanvas)
        .Field(
            "boxes",
            std::function<void(View&, const nlohmann::json&, const Host::FieldContext&)>(
                [](View& view, const nlohmann::json& paths, const Host::FieldContext& context) {
                    // Emptied first, so a short or malformed list leaves no old handles behind.
                    for (auto& box : view.boxes) box.reset();
                    if (!paths.is_array()) return;
                    // Position decides the box: a non-string second entry leaves `MasteryExp`
                    // empty while the third still lands in `SkillInfo`. Entries past the sixth are
                    // ignored.
                    for (std::size_t i = 0; i < paths.size() && i < view.boxes.size(); ++i)
                        if (paths[i].is_string())
                            view.boxes[i] = Host::detail::ResolveTemplatePath(context, paths[i].get<std::string>())
                                                .gameObject()
                                                .GetComponent<WeaponMasteryTutorialBox>();
                }),
            std::function<nlohmann::json(const View&)>([](const View& view) {
                nlohmann::json paths = nlohmann::json::array();
                for (const auto& box : view.boxes) paths.push_back(Host::detail::PathFromRoot(view, box.id()));
                return paths;
            }),
            std::function<void(View&, const Host::HandleRemap&)>([](View& view, const Host::HandleRemap& remap) {
                // The array is described by custom functions, so its handles have to be remapped
                // one by one here.
                for (auto& box : view.boxes) remap.Remap(box);
            }));
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::WeaponMasteryTutorialBox, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Stages::WeaponMasteryTutorialView, Tallowpine::UI::BaseView);
