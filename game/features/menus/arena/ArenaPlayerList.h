#pragma once
// The scrolling list of the arena's battle tab: one row per player of the top-rank list, of the
// opponents or of the battle history. The row pool only grows; a shorter list deactivates the
// surplus rows and a longer one re-activates them before making new ones. Rows ask the tab for
// their icons and report taps through one shared context.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/BaseView.h"
#include "game/features/arena/ArenaRecords.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"

namespace Host {
template <class T> class TypeBuilder;
class GameObject;
class Transform;
}  // namespace Host
namespace Host::UI {
class Button;
class Canvas;
class ContentSizeFitter;
class LayoutGroup;
class ScrollRect;
}  // namespace Host::UI

namespace Framework::Menus {

// A player's own text inside rich text: a '<' that could open a tag is followed by a zero-width
// space, so a name such as "<color=red>" reads as typed and styles nothing.
std::string EscapeRichText(std::string_view text);

// What every row asks of the battle tab. Icons are sprite keys; an empty key shows none.
struct ArenaCellSharedFunction {
    std::function<std::string(const std::string& id)> RequestIconFunc;
    std::function<std::string(int point)> RequestRankIconFunc;
    std::function<std::string(const std::string& regionName)> RequestCountryIconFunc;
    std::function<void(int index)> OnCellClicked;
    std::function<void(int index)> OnButtonClicked;
    // Localised texts ("LvlAndName" with level and name, "Won", "Lost"); keys read as themselves
    // when unset.
    std::function<std::string(std::string_view key, int level, const std::string& name)> FormatLevelAndName;
    std::function<std::string(std::string_view key)> Localize;
};

class RankBox : public Host::Behaviour {
public:
    RankBox() = default;
    RankBox(const RankBox&) = default;

    Host::Handle<Host::UI::Text> text;
    Host::Handle<Host::UI::Image> icon;

    void SetRank(int rank);
    void SetRankImage(const std::string& sprite);
    void HideBox();
    void ShowBox();

    static void DeclareFields(Host::TypeBuilder<RankBox>& builder);
};

class ArenaPlayerInfoCell : public Host::Behaviour {
public:
    ArenaPlayerInfoCell() = default;
    ArenaPlayerInfoCell(const ArenaPlayerInfoCell&) = default;

    Host::Handle<RankBox> rankBox;
    Host::Handle<Host::UI::Image> playerIcon, playerCountryFlag, rankIcon, powerImage;
    Host::Handle<Host::UI::RichText> playerName;
    Host::Handle<Host::UI::Text> powerNumber, battleDate, rankPoint, WonText, LostText, battleButtonText;
    Host::Handle<Host::UI::Button> previewButton, battleButton;

    Host::RuntimeOnly<std::shared_ptr<ArenaCellSharedFunction>> Context;
    Host::RuntimeOnly<int> index;

    void UpdateContent(const std::shared_ptr<Arena::ArenaData>& record);
    void UpdateContent(const Arena::Battle* battle);
    void ResetToDefault();
    void OnCorruptData();
    void SetRank(int rank);
    void HideRank();
    void HideBattleButton();
    void OnClickPreviewButton();
    void OnClickBattleButton();

    static void DeclareFields(Host::TypeBuilder<ArenaPlayerInfoCell>& builder);

protected:
    void Awake() override;

private:
    std::string Localized(std::string_view key) const;
    std::string LevelAndName(int level, const std::string& name) const;
};

class ArenaScrollView : public Host::Behaviour {
public:
    ArenaScrollView() = default;
    ArenaScrollView(const ArenaScrollView&) = default;

    Host::Handle<Host::UI::ScrollRect> rect;
    Host::Handle<Host::UI::Canvas> canvas;
    Host::Handle<Host::UI::LayoutGroup> layout;
    Host::Handle<Host::UI::ContentSizeFitter> fitter;
    Host::Handle<Host::Transform> contentHolder;
    Host::Handle<Host::GameObject> rowTemplate;  // carries an ArenaPlayerInfoCell

    // The row pool; rows are never destroyed by the list.
    Host::RuntimeOnly<std::vector<Host::Handle<ArenaPlayerInfoCell>>> rankCells;
    ArenaCellSharedFunction& Context();
    const std::shared_ptr<ArenaCellSharedFunction>& SharedContext();

    void SetActionOnClickPlayer(std::function<void(int)> action) { Context().OnCellClicked = std::move(action); }
    void SetActionOnClickBattleButton(std::function<void(int)> action) { Context().OnButtonClicked = std::move(action); }
    void SetFunctionRequestIcon(std::function<std::string(const std::string&)> f) { Context().RequestIconFunc = std::move(f); }
    void SetFunctionRequestRankIcon(std::function<std::string(int)> f) { Context().RequestRankIconFunc = std::move(f); }
    void SetFunctionRequestCountryIcon(std::function<std::string(const std::string&)> f) { Context().RequestCountryIconFunc = std::move(f); }

    void UpdateData(const std::vector<std::shared_ptr<Arena::ArenaData>>* list);
    void UpdateData(const Arena::BattleHistory* history);
    void SetRank(const std::vector<int>& ranks);
    void HideBattleButton(int total);
    void HideAllCellsRank(int total);
    void SetLayoutCall(bool enabled);
    void ResizePool(int total);
    void UpdateContents(const std::vector<std::shared_ptr<Arena::ArenaData>>& list);
    void UpdateContents(const std::vector<Arena::Battle>& list);

    // How many rows the list has made so far (for tests and the bench).
    std::size_t PoolSize() const { return rankCells.size(); }
    // The rows currently active, in order.
    int ActiveRows() const;

    static void DeclareFields(Host::TypeBuilder<ArenaScrollView>& builder);

private:
    Host::RuntimeOnly<std::shared_ptr<ArenaCellSharedFunction>> _context;
};

}  // namespace Framework::Menus
