/*
 * Keeps a pool of list rows and fills them from player records or from battles. UpdateData turns
 * the layout parts off, sizes the pool, fills the rows and turns the parts on again. Before its
 * content a row gets its index and the shared context, because filling calls the context's icon
 * and text functions and a tap later reports that index through the same context. Filling also
 * resets what a row shows, so HideBattleButton and HideAllCellsRank have to follow UpdateData.
 * Rows are reused between kinds of list, so what one fill hides the next must show again.
 */
#include "game/features/menus/arena/ArenaPlayerList.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <type_traits>

#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/ui/Canvas.h"
#include "host/ui/Layout.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Selectable.h"

namespace Framework::Menus {

namespace ArenaPlayerListText {

void SetShown(Host::Component* part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}

// The RFC 1123 form of a UTC instant: "Tue, 29 Dec 2026 08:05:00 GMT".
std::string Rfc1123(Arena::DateTime time) {
    using namespace std::chrono;
    // Sunday comes first because c_encoding numbers it 0. The names are fixed English, as the
    // format demands, whatever language the game runs in.
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // floor rounds down even before 1970, where a cast would round toward zero, so the time of day
    // left over is never negative.
    const auto day = floor<days>(time);
    const year_month_day date{sys_days(day)};
    const hh_mm_ss clock{floor<seconds>(time - day)};
    const unsigned weekday = year_month_weekday{sys_days(day)}.weekday().c_encoding();
    char out[40];
    // Months count from 1 and the table from 0: December gives (12 + 11) % 12 = 11 and January (1
    // + 11) % 12 = 0. The remainders keep both indexes inside their tables.
    std::snprintf(out, sizeof out, "%s, %02u %s %04d %02d:%02d:%02d GMT", kDays[weekday % 7], static_cast<unsigned>(date.day()),
                  kMonths[(static_cast<unsigned>(date.month()) + 11) % 12], static_cast<int>(date.year()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return out;
}

}  // namespace ArenaPlayerListText

using ArenaPlayerListText::SetShown;

std::string EscapeRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Going byte by byte is sound in UTF-8, where the bytes of a multi-byte character are all 0x80
    // or above and so cannot equal '<'. Each '<' adds three bytes: "<b>" grows from 3 to 6.
    for (char c : text) {
        out.push_back(c);
        if (c == '<') out += "\xE2\x80\x8B";
    }
    return out;
}

// ---- RankBox ----

void RankBox::SetRank(int rank) {
    // Text and icon share the box, so showing one hides the other. The box itself is not shown
    // here: after HideBox a new rank stays unseen until ShowBox.
    SetShown(text.get(), true);
    if (auto* t = text.get()) t->SetText(std::to_string(rank));
    SetShown(icon.get(), false);
}

void RankBox::SetRankImage(const std::string& sprite) {
    SetShown(text.get(), false);
    SetShown(icon.get(), true);
    if (auto* i = icon.get()) i->sprite = sprite;
}

void RankBox::HideBox() { gameObject().SetActive(false); }
void RankBox::ShowBox() { gameObject().SetActive(true); }

void RankBox::DeclareFields(Host::TypeBuilder<RankBox>& builder) {
    builder.Field("text", &RankBox::text).Field("icon", &RankBox::icon);
}

// ---- ArenaPlayerInfoCell ----

void ArenaPlayerInfoCell::Awake() {
    // The listeners go through the click methods, which read Context and index at the time of the
    // tap, so a reused row reports its current place without new listeners.
    if (auto* b = previewButton.get())
        KeepListener(b->onClick.AddListener([this] { OnClickPreviewButton(); }));
    if (auto* b = battleButton.get()) KeepListener(b->onClick.AddListener([this] { OnClickBattleButton(); }));
}

std::string ArenaPlayerInfoCell::Localized(std::string_view key) const {
    const auto& context = Context.get();
    return context && context->Localize ? context->Localize(key) : std::string(key);
}

std::string ArenaPlayerInfoCell::LevelAndName(int level, const std::string& name) const {
    const auto& context = Context.get();
    // Only the name is escaped, and before formatting, so markup in the localised format still
    // works. Without a format function, level 12 and "Ann" read "Lv.12 Ann".
    const std::string safe = EscapeRichText(name);
    if (context && context->FormatLevelAndName) return context->FormatLevelAndName("LvlAndName", level, safe);
    return "Lv." + std::to_string(level) + " " + safe;
}

void ArenaPlayerInfoCell::UpdateContent(const std::shared_ptr<Arena::ArenaData>& record) {
    if (!record) {
        OnCorruptData();
        return;
    }
    // The basic info made here is stored in the shared record, so other holders of the record see
    // it and a later fill takes it directly. A record with neither form of info hides its row.
    if (!record->basicPlayerInfo) {
        Host::Log::Warning("UserId:" + record->userId + " have no basic data fall back to full detail data");
        if (!record->completePlayerInfo) {
            Host::Log::Warning("UserId:" + record->userId + " full detail missing basic info. Not show");
            OnCorruptData();
            return;
        }
        record->basicPlayerInfo = std::make_shared<Arena::ArenaPlayerBasicInfo>(record->completePlayerInfo->PlayerInfo);
    }
    gameObject().SetActive(true);
    const auto& context = Context.get();
    const Arena::ArenaPlayerBasicInfo& info = *record->basicPlayerInfo;
    // A missing lookup gives an empty key rather than no change, because a reused row still
    // carries the icon of the player it showed before.
    if (auto* i = playerIcon.get()) i->sprite = context && context->RequestIconFunc ? context->RequestIconFunc(record->id) : std::string();
    if (auto* i = playerCountryFlag.get()) {
        const std::string region = record->country ? record->country->TwoLetterISORegionName : std::string();
        i->sprite = context && context->RequestCountryIconFunc ? context->RequestCountryIconFunc(region) : std::string();
    }
    if (auto* t = playerName.get()) t->SetText(LevelAndName(info.Exp, info.PlayerName));
    if (auto* i = rankIcon.get()) i->sprite = context && context->RequestRankIconFunc ? context->RequestRankIconFunc(record->point) : std::string();
    if (auto* t = powerNumber.get()) t->SetText(std::to_string(info.Power));
    if (auto* t = rankPoint.get()) t->SetText(std::to_string(record->point));
    ResetToDefault();
}

void ArenaPlayerInfoCell::UpdateContent(const Arena::Battle* battle) {
    if (!battle) {
        OnCorruptData();
        return;
    }
    gameObject().SetActive(true);
    // Has to come before the hiding below, which it would otherwise undo; it also clears the won
    // or lost label of a battle this row showed before.
    ResetToDefault();
    if (!battle->BasicUserData) {
        OnCorruptData();
        return;
    }
    const auto& context = Context.get();
    SetShown(rankIcon.get(), false);
    SetShown(rankPoint.get(), false);
    SetShown(battleDate.get(), true);
    if (auto* t = battleDate.get()) t->SetText(ArenaPlayerListText::Rfc1123(battle->Time));
    if (auto* i = playerIcon.get()) i->sprite = context && context->RequestIconFunc ? context->RequestIconFunc(battle->IdCompetitor) : std::string();
    SetShown(playerCountryFlag.get(), false);
    if (auto* t = playerName.get()) t->SetText(LevelAndName(battle->BasicUserData->Exp, battle->BasicUserData->PlayerName));
    if (auto* t = powerNumber.get()) t->SetText(std::to_string(battle->BasicUserData->Power));
    if (auto* b = battleButton.get()) {
        b->SetInteractable(false);
        b->gameObject().SetActive(false);
    }
    // Truncated toward zero; the sign stays with the number, so a loss of 12.7 reads " (-12)".
    const long long change = static_cast<long long>(std::trunc(battle->PointChange));
    // The sign is chosen from the untruncated value: 12.7 reads " (+12)", 0.4 reads " (+0)" and
    // -0.4 reads " (0)".
    const std::string suffix = battle->PointChange >= 0 ? " (+" + std::to_string(change) + ")" : " (" + std::to_string(change) + ")";
    // The label reads from the history owner's side: a defended battle the attacker won is a loss.
    if (battle->IsWon()) {
        if (auto* t = WonText.get()) {
            t->SetText(Localized("Won") + suffix);
            t->gameObject().SetActive(true);
        }
    } else if (auto* t = LostText.get()) {
        t->SetText(Localized("Lost") + suffix);
        t->gameObject().SetActive(true);
    }
}

// Undoes the hiding of parts done by the battle fill and the Hide methods. Whatever a new kind of
// row hides must be shown again here, or it stays hidden when the pooled row serves another list.
void ArenaPlayerInfoCell::ResetToDefault() {
    if (auto* box = rankBox.get()) box->ShowBox();
    SetShown(playerName.get(), true);
    SetShown(playerIcon.get(), true);
    SetShown(playerCountryFlag.get(), true);
    SetShown(rankIcon.get(), true);
    SetShown(powerNumber.get(), true);
    SetShown(rankPoint.get(), true);
    SetShown(powerImage.get(), true);
    SetShown(battleDate.get(), false);
    if (auto* b = battleButton.get()) {
        b->gameObject().SetActive(true);
        b->SetInteractable(true);
    }
    if (auto* b = previewButton.get()) b->SetInteractable(true);
    SetShown(WonText.get(), false);
    SetShown(LostText.get(), false);
}

// The row keeps its slot in the pool, so the rows after it keep indexes that match the list.
void ArenaPlayerInfoCell::OnCorruptData() { gameObject().SetActive(false); }

// Filling a row does not write its rank, so the earlier number stays until this is called.
void ArenaPlayerInfoCell::SetRank(int rank) {
    if (auto* box = rankBox.get()) box->SetRank(rank);
}

void ArenaPlayerInfoCell::HideRank() {
    if (auto* box = rankBox.get()) box->HideBox();
}

void ArenaPlayerInfoCell::HideBattleButton() {
    if (auto* b = battleButton.get()) b->gameObject().SetActive(false);
}

void ArenaPlayerInfoCell::OnClickPreviewButton() {
    if (const auto& context = Context.get(); context && context->OnCellClicked) context->OnCellClicked(index);
}

void ArenaPlayerInfoCell::OnClickBattleButton() {
    if (const auto& context = Context.get(); context && context->OnButtonClicked) context->OnButtonClicked(index);
}

void ArenaPlayerInfoCell::DeclareFields(Host::TypeBuilder<ArenaPlayerInfoCell>& builder) {
    builder.Field("rankBox", &ArenaPlayerInfoCell::rankBox)
        .Field("playerIcon", &ArenaPlayerInfoCell::playerIcon)
        .Field("playerCountryFlag", &ArenaPlayerInfoCell::playerCountryFlag)
        .Field("rankIcon", &ArenaPlayerInfoCell::rankIcon)
        .Field("powerImage", &ArenaPlayerInfoCell::powerImage)
        .Field("playerName", &ArenaPlayerInfoCell::playerName)
        .Field("powerNumber", &ArenaPlayerInfoCell::powerNumber)
        .Field("battleDate", &ArenaPlayerInfoCell::battleDate)
        .Field("rankPoint", &ArenaPlayerInfoCell::rankPoint)
        .Field("WonText", &ArenaPlayerInfoCell::WonText)
        .Field("LostText", &ArenaPlayerInfoCell::LostText)
        .Field("battleButtonText", &ArenaPlayerInfoCell::battleButtonText)
        .Field("previewButton", &ArenaPlayerInfoCell::previewButton)
        .Field("battleButton", &ArenaPlayerInfoCell::battleButton);
}

// ---- ArenaScrollView ----

const std::shared_ptr<ArenaCellSharedFunction>& ArenaScrollView::SharedContext() {
    // Made on first use, so callbacks may be set before there are rows. The rows share this one
    // object, so a callback set later reaches rows that are already filled.
    if (!_context) _context = std::make_shared<ArenaCellSharedFunction>();
    return _context;
}

ArenaCellSharedFunction& ArenaScrollView::Context() { return *SharedContext(); }

void ArenaScrollView::UpdateData(const std::vector<std::shared_ptr<Arena::ArenaData>>* list) {
    // The layout parts stay off while rows are switched, made and filled, so they take in the
    // finished list once. A null list means no rows.
    SetLayoutCall(false);
    if (list) {
        ResizePool(static_cast<int>(list->size()));
        UpdateContents(*list);
    } else {
        ResizePool(0);
    }
    SetLayoutCall(true);
}

void ArenaScrollView::UpdateData(const Arena::BattleHistory* history) {
    SetLayoutCall(false);
    if (history && !history->Battles.empty()) {
        ResizePool(static_cast<int>(history->Battles.size()));
        UpdateContents(history->Battles);
    } else {
        ResizePool(0);
    }
    SetLayoutCall(true);
}

void ArenaScrollView::SetRank(const std::vector<int>& ranks) {
    for (std::size_t i = 0; i < ranks.size() && i < rankCells.size(); ++i)
        if (auto* cell = rankCells[i].get()) cell->SetRank(ranks[i]);
}

void ArenaScrollView::HideBattleButton(int total) {
    for (int i = 0; i < total && i < static_cast<int>(rankCells.size()); ++i)
        if (auto* cell = rankCells[static_cast<std::size_t>(i)].get()) cell->HideBattleButton();
}

void ArenaScrollView::HideAllCellsRank(int total) {
    for (int i = 0; i < total && i < static_cast<int>(rankCells.size()); ++i)
        if (auto* cell = rankCells[static_cast<std::size_t>(i)].get()) cell->HideRank();
}

void ArenaScrollView::SetLayoutCall(bool enabled) {
    if (auto* r = rect.get()) r->SetEnabled(enabled);
    if (auto* c = canvas.get()) c->SetEnabled(enabled);
    if (auto* l = layout.get()) l->SetEnabled(enabled);
    if (auto* f = fitter.get()) f->SetEnabled(enabled);
}

// Sets how many rows are active and makes the missing ones. From 5 pooled rows, a total of 8
// switches the 5 on and makes 3; a total of 3 then leaves rows 0 to 2 on and 3 to 7 off.
void ArenaScrollView::ResizePool(int total) {
    if (total < 0) total = 0;
    const auto wanted = static_cast<std::size_t>(total);
    if (rankCells.size() < wanted) {
        for (auto& cell : rankCells)
            if (auto* c = cell.get()) c->gameObject().SetActive(true);
        Host::GameObject* row = rowTemplate.get();
        Host::Transform* parent = contentHolder.get();
        // Without these no row can be made; the pool stays short and FillRows stops at its end, so
        // the surplus items are not shown.
        if (!row || !parent) {
            Host::Log::Error("The arena list has no row template or content holder");
            return;
        }
        rankCells.reserve(wanted);
        while (rankCells.size() < wanted) {
            Host::GameObject& made = Host::Instantiate(*row, *parent);
            made.SetActive(true);
            auto* cell = made.GetComponent<ArenaPlayerInfoCell>();
            // A clone without the component never enters the pool, so it is destroyed here, and
            // returning is what ends a loop that could not grow the pool.
            if (!cell) {
                Host::Log::Error("The arena row template carries no ArenaPlayerInfoCell");
                Host::Destroy(made);
                return;
            }
            rankCells.emplace_back(cell);
        }
        return;
    }
    for (std::size_t i = 0; i < rankCells.size(); ++i)
        if (auto* c = rankCells[i].get()) c->gameObject().SetActive(i < wanted);
}

namespace ArenaPlayerListText {

// Row i gets its place in the shown list, the shared context, then item i.
template <class Item>
void FillRows(const std::vector<Host::Handle<ArenaPlayerInfoCell>>& cells, const std::shared_ptr<ArenaCellSharedFunction>& context,
              const std::vector<Item>& list) {
    for (std::size_t i = 0; i < list.size() && i < cells.size(); ++i) {
        // A cell that is gone is passed over but its place still counts, so the other rows keep
        // the index of their own item.
        ArenaPlayerInfoCell* cell = cells[i].get();
        if (!cell) continue;
        cell->index = static_cast<int>(i);
        cell->Context = context;
        if constexpr (std::is_same_v<Item, Arena::Battle>) cell->UpdateContent(&list[i]);
        else cell->UpdateContent(list[i]);
    }
}

}  // namespace ArenaPlayerListText

void ArenaScrollView::UpdateContents(const std::vector<std::shared_ptr<Arena::ArenaData>>& list) {
    ArenaPlayerListText::FillRows(rankCells, SharedContext(), list);
}

void ArenaScrollView::UpdateContents(const std::vector<Arena::Battle>& list) { ArenaPlayerListText::FillRows(rankCells, SharedContext(), list); }

// Can be lower than the length of the shown list, because OnCorruptData switches off rows inside
// it.
int ArenaScrollView::ActiveRows() const {
    int active = 0;
    for (const auto& cell : rankCells)
        if (const auto* c = cell.get(); c && c->gameObject().activeSelf()) ++active;
    return active;
}

// The pool and the shared context are left out: they are built while the game runs.
void ArenaScrollView::DeclareFields(Host::TypeBuilder<ArenaScrollView>& builder) {
    builder.Field("rect", &ArenaScrollView::rect)
        .Field("canvas", &ArenaScrollView::canvas)
        .Field("layout", &ArenaScrollView::layout)
        .Field("fitter", &ArenaScrollView::fitter)
        .Field("contentHolder", &ArenaScrollView::contentHolder)
        .Field("rowTemplate", &ArenaScrollView::rowTemplate);
}

}  // namespace Framework::Menus

HOST_REGISTER_TYPE(Framework::Menus::RankBox, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Menus::ArenaPlayerInfoCell, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Menus::ArenaScrollView, Host::Behaviour);
