/*
 * Fills the panel that describes one item and builds the templates of the dialogs that hold it.
 * SetInfo stores the item, returns the old lines to the pool and spawns lines for its affixes,
 * sockets and set bonuses. The masking methods then overwrite the lines with a placeholder or a
 * range of possible rolls, so they need a fill first; the stored item and the order of the line
 * lists tie the two steps together. The dialogs pass items on to a popup panel and place it beside
 * a target, and the comparing dialog fills a second panel with the worn item.
 */
#include "game/features/items/ui/ItemInfoPanel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "framework/localization/LocalizationKeyHelper.h"
#include "framework/localization/StringNumber.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/pooling/PoolManager.h"
#include "framework/ui/DialogShell.h"
#include "framework/util/CanvasUtils.h"
#include "framework/util/EnumNames.h"
#include "framework/util/FormatExtensions.h"
#include "framework/util/TextFormat.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/ItemRows.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/AffixRoller.h"
#include "game/features/items/EquipmentHandler.h"
#include "game/features/items/ui/ItemInfoViews.h"
#include "game/features/items/ui/ItemSlotFactory.h"
#include "game/features/items/ui/SlotIconSource.h"
#include "host/core/GameObject.h"
#include "host/core/RectTransform.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Screen.h"

namespace Framework {

namespace {

using Tallowpine::Localization::StringNumber;
using Tallowpine::Util::EnumToString;
using Tallowpine::Util::RichTextColorHelper;

constexpr Host::Color kRequirementRed{1.f, 0.f, 0.f, 1.f};
constexpr float kTallPanel = 1080.f;

void SetPanelText(const Host::Handle<Host::UI::RichText>& label, std::string_view text) {
    if (auto* l = label.get()) l->SetText(text);
}

// A template passed for one fill goes before the panel's own; with neither the result is null and
// that group of lines is not spawned.
Host::GameObject* TemplateOr(Host::GameObject* given, const Host::Handle<Host::GameObject>& own) {
    return given ? given : own.get();
}

bool HasInfoTag(const std::vector<std::string>& tags, std::string_view tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Parameters are text and are parsed at use. A short list or a text that is no number throws, and
// the ShowHidden methods catch and log it. Index 4 needs a row of at least five parameters.
float ParamAsFloat(const AffixData& row, std::size_t index) {
    if (row.Params.size() <= index) throw std::runtime_error("Affix " + row.Id + " has no parameter " + std::to_string(index));
    float value = 0.f;
    if (!Items::TryParseInvariantFloat(row.Params[index], value))
        throw std::runtime_error("Affix " + row.Id + " parameter " + std::to_string(index) + " is no number");
    return value;
}

// The light-green "(min~max)" range of the candidate rows, as the affix's own text.
std::string RangeLine(const Items::BaseAffix& affix, const std::vector<const AffixData*>& candidates) {
    if (candidates.empty()) throw std::runtime_error("No affix row can roll " + affix.Id);
    // The start values come from the opposite ends, so the first row replaces both. Parameter 3 is
    // taken as a row's lower bound and parameter 4 as its upper: rows of 3 to 5 and 4 to 9 join to
    // 3 to 9. lowest() is needed because min() of a float is a small positive number.
    float min = std::numeric_limits<float>::max();
    float max = std::numeric_limits<float>::lowest();
    for (const AffixData* row : candidates) {
        min = std::min(min, ParamAsFloat(*row, 3));
        max = std::max(max, ParamAsFloat(*row, 4));
    }
    const std::string range = RichTextColorHelper::ToRichTextGreenLight(Tallowpine::Util::Format("({0:p}~{1:p})", min, max));
    return ServiceLocatorUtils::LocalizeFormat(affix.DescKey, range);
}

}  // namespace

// ---- ItemInfoPanel ----

void ItemInfoPanel::Awake() {
    if (auto* group = itemLvGroup.get()) group->SetActive(false);
    // Lines come and go with every fill: pooled, so a refill makes no new objects.
    if (Tallowpine::Pooling::PoolManager::DoesInstanceExist())
        for (const auto& lineTemplate : {affixViewTemplate, socketViewTemplate, setAffixViewTemplate})
            if (Host::GameObject* t = lineTemplate.get()) Tallowpine::Pooling::PoolFactory::WarmPool(*t, 0);
    SpecialAffixViews.reserve(1);
    BaseAffixViews.reserve(1);
    PrimaryAffixViews.reserve(3);
    SecondaryAffixViews.reserve(3);
    SocketAffixViews.reserve(3);
    if (auto* close = closeButton.get())
        KeepListener(close->onClick.AddListener([this] { SetActivePanel(false); }));
}

// Switches the canvas, not the object, so the contents stay in place. The close event goes out on
// every call with false, also when the panel was closed already or has no canvas.
void ItemInfoPanel::SetActivePanel(bool active) {
    if (auto* c = canvas.get()) c->SetEnabled(active);
    if (!active) OnCloseEvent.Invoke();
}

// Level 7 gives "+7"; zero and below clear the label, so a reused panel does not keep the previous
// item's level.
void ItemInfoPanel::SetEnhanceLevelText(int enhanceLevel) {
    if (enhanceLevel < 1) {
        SetPanelText(enhanceLvText, "");
        return;
    }
    std::string text = "+";
    text += StringNumber::IntToText(enhanceLevel);
    SetPanelText(enhanceLvText, text);
}

void ItemInfoPanel::SetBaseStat(std::string_view desc) { SetPanelText(baseStatText, desc); }

void ItemInfoPanel::SetInfo(const Items::ItemPtr& item, const std::string& itemIcon, const std::string& frameIcon,
                            const SetBonuses* setBonuses, int setPieceNumber, bool canEquip) {
    SetInfo(item, itemIcon, frameIcon, setBonuses, setPieceNumber, canEquip, LineTemplates{});
}

void ItemInfoPanel::SetInfo(const Items::ItemPtr& item, const SetBonuses* setBonuses, int setPieceNumber) {
    SetInfo(item, setBonuses, setPieceNumber, LineTemplates{});
}

// The full fill: the icon slot, the heading texts and the price are written here, and the lines
// are left to the shorter SetInfo.
void ItemInfoPanel::SetInfo(const Items::ItemPtr& item, const std::string& itemIcon, const std::string& frameIcon,
                            const SetBonuses* setBonuses, int setPieceNumber, bool canEquip, LineTemplates templates) {
    // Without an item the panel keeps its last contents; a caller that wants it gone has to hide
    // it.
    if (!item) return;
    Item = item;
    if (auto* slot = iconSlot.get()) {
        slot->SetItem(item);
        slot->SetImage(itemIcon);
        slot->SetFrameImage(frameIcon);
    }
    const Host::Color rarityColor = item->ItemColor();
    if (auto* name = nameText.get()) {
        name->SetText(item->Name());
        name->color = rarityColor;
    }
    if (auto* rarity = rarityText.get()) {
        rarity->SetText(ServiceLocatorUtils::Localize(Tallowpine::Localization::LocalizationKeyHelper::ItemRarityNameKey(item->Rarity)));
        rarity->color = rarityColor;
    }
    SetPanelText(itemLvText, StringNumber::IntToText(item->ItemLevel()));
    SetEnhanceLevelText(item->EnhanceLevel());
    if (auto* requirement = levelRequirementText.get()) {
        requirement->SetText(StringNumber::IntToText(item->LevelRequirement()));
        // White is set explicitly, as a reused label may still be red from an item that could not
        // be equipped.
        requirement->color = canEquip ? Host::Color::white() : kRequirementRed;
    }
    SetBaseStat(item->BaseStatDesc());
    if (auto* price = sellPriceText.get()) {
        std::string text = "+";
        // The cast cuts a fraction off instead of rounding: 12.9 would read +12.
        text += std::to_string(static_cast<long long>(item->Price()));
        text += kGoldSpriteTag;
        price->SetText(text);
    }
    SetInfo(item, setBonuses, setPieceNumber, templates);
    if (auto* heroes = equipCharacterText.get()) {
        // Shown for costumes alone, to name who may wear them. The character type is the bare enum
        // name, while the item type goes through localization.
        const bool costume = item->IsCostumeItem();
        heroes->gameObject().SetActive(costume);
        if (costume) {
            std::string text = EnumToString(item->AllowEquipCharacterType);
            text += ' ';
            text += ServiceLocatorUtils::Localize(EnumToString(item->ItemType));
            heroes->SetText(text);
        }
    }
}

// The line fill, which also works by itself. Old lines go back to the pool before new ones are
// spawned, so the pool can hand them out again at once.
void ItemInfoPanel::SetInfo(const Items::ItemPtr& item, const SetBonuses* setBonuses, int setPieceNumber, LineTemplates templates) {
    if (!item) return;
    Host::GameObject* affixTemplate = TemplateOr(templates.affix, affixViewTemplate);
    Host::GameObject* socketTemplate = TemplateOr(templates.socket, socketViewTemplate);
    Host::GameObject* setTemplate = TemplateOr(templates.set, setAffixViewTemplate);
    // Stored before the lines are spawned, because SpawnSocketAffix reads Item to ask a socketable
    // for its affix.
    Item = item;
    const bool withSet = setBonuses && !setBonuses->empty();
    ClearAffixViews();
    SetBaseStat(item->BaseStatDesc());
    if (affixTemplate) {
        // A null affix still gets a line, an empty one. That keeps line i matched to affix i,
        // which the ShowHidden methods count on.
        const auto fill = [&](Lines& lines, const Host::Handle<Host::Transform>& root, const std::vector<Items::AffixPtr>& affixes) {
            for (const auto& affix : affixes) lines.push_back(SpawnStatAffixItem(*affixTemplate, root.get(), affix));
        };
        fill(BaseAffixViews, baseAffixRoot, item->BaseAffixes());
        fill(SpecialAffixViews, specialAffixRoot, item->SpecialAffixes());
        fill(PrimaryAffixViews, primaryAffixRoot, item->PrimaryAffixes());
        fill(SecondaryAffixViews, secondaryAffixRoot, item->SecondaryAffixes());
    }
    // Null sockets are skipped while empty ones get a line saying so, hence SocketAffixViews can
    // be shorter than the item's socket list.
    if (socketTemplate)
        for (const auto& socket : item->Sockets())
            if (socket) SocketAffixViews.push_back(SpawnSocketAffix(*socketTemplate, *socket));
    if (withSet) {
        if (auto* setName = setNameText.get()) {
            setName->SetText(Tallowpine::Util::Format("{0} ({1}/{2})", item->SetName(), setPieceNumber, kSetPieceCount));
            setName->color = item->ItemColor();
        }
        // Lit only when switched on: a one-piece bonus or a repeated piece number never is.
        if (setTemplate)
            for (const auto& bonus : *setBonuses)
                SetAffixViews.push_back(SpawnSetAffix(*setTemplate, bonus, bonus.Applied()));
    }
    if (auto* scroll = affixScrollView.get()) scroll->SetVerticalNormalizedPosition(1.f);
}

// A line may be gone by now; its handle then gives null and is skipped. The list is emptied so
// that no handle stays behind to a pooled line that may soon be in use elsewhere.
void ItemInfoPanel::ReturnLines(Lines& lines) {
    for (auto& line : lines)
        if (auto* view = line.get()) Tallowpine::Pooling::PoolFactory::Despawn(&view->gameObject());
    lines.clear();
}

void ItemInfoPanel::ClearAffixViews() {
    ReturnLines(SpecialAffixViews);
    ReturnLines(BaseAffixViews);
    ReturnLines(PrimaryAffixViews);
    ReturnLines(SecondaryAffixViews);
    ReturnLines(SocketAffixViews);
    ReturnLines(SetAffixViews);
}

namespace {
// The common start of stat, socket and set lines. A line is switched off while it moves under
// root, and the caller turns it on. It may come from the pool with the content of its last use, so
// the callers write the text in every case.
template <class View>
Host::LifeHandle<View> SpawnPanelLine(Host::GameObject& lineTemplate, Host::Transform* root) {
    auto line = Tallowpine::Pooling::PoolFactory::Spawn<View>(lineTemplate, Host::Vector3::zero(), Host::Rotation::identity());
    if (View* view = line.get()) {
        view->SetActive(false);
        view->SetParent(root);
        const Host::Vector3 local = view->Rect().localPosition();
        view->Rect().SetLocalPosition({local.x, local.y, 0.f});
    }
    return line;
}
}  // namespace

Host::LifeHandle<ItemAffixView> ItemInfoPanel::SpawnStatAffixItem(Host::GameObject& lineTemplate, Host::Transform* root,
                                                                  const Items::AffixPtr& affix) {
    auto line = SpawnPanelLine<ItemAffixView>(lineTemplate, root);
    if (ItemAffixView* view = line.get()) {
        view->Affix = affix;
        view->SetAffixText(affix ? affix->AffixDescription() : std::string());
        view->SetActive(true);
    }
    return line;
}

// Turns one socket into a line. A filled socket shows the affix its socketable returns for the
// item on the panel, which is why that item is passed along.
Host::LifeHandle<ItemAffixView> ItemInfoPanel::SpawnSocketAffix(Host::GameObject& lineTemplate, const Items::ItemSocket& socket) {
    auto line = SpawnPanelLine<ItemAffixView>(lineTemplate, socketAffixRoot.get());
    if (ItemAffixView* view = line.get()) {
        auto* socketView = dynamic_cast<SocketAffixView*>(view);
        if (const auto& socketable = socket.Socketable()) {
            const Items::AffixPtr affix = Item.get() ? socketable->GetAffix(*Item.get()) : nullptr;
            view->Affix = affix;
            view->SetAffixText(affix ? affix->AffixDescription() : std::string());
            if (socketView) socketView->SetSocketableIcon(socketable->Icon());
        } else {
            view->SetAffixText(ServiceLocatorUtils::Localize("EmptySocket"));
        }
        view->SetActive(true);
        // A pooled line can still carry the icon of its last use, so for an empty socket the icon
        // is made transparent.
        if (socketView && !socket.Socketable())
            if (auto* icon = socketView->_socketableIcon.get()) icon->SetAlpha(0.f);
    }
    return line;
}

Host::LifeHandle<ItemAffixView> ItemInfoPanel::SpawnSetAffix(Host::GameObject& lineTemplate, const Items::SetBonus& bonus,
                                                             bool applied) {
    auto line = SpawnPanelLine<ItemAffixView>(lineTemplate, setEffectRoot.get());
    if (ItemAffixView* view = line.get()) {
        view->Affix = bonus.Affix;
        // The object goes on first and the view's own SetActive gets the applied flag second, so
        // the view has the last word on how an unapplied bonus looks.
        view->gameObject().SetActive(true);
        view->SetActive(applied);
        if (auto* setView = dynamic_cast<SetAffixView*>(view)) setView->SetPieceNumberText(bonus.PieceNumber);
        view->SetAffixText(bonus.Affix ? bonus.Affix->AffixDescription() : std::string());
    }
    return line;
}

// ---- masks ----

void ItemInfoPanel::HideAffix(Lines& lines) {
    // Looked up once for the whole list. The text alone changes; the affix stored in the view
    // stays, and a new fill brings the description back.
    const std::string randomize = ServiceLocatorUtils::Localize("Randomize");
    for (auto& line : lines)
        if (auto* view = line.get()) view->SetAffixText(randomize);
}

void ItemInfoPanel::HideAndShowRandomAffixes() {
    HideAffix(BaseAffixViews);
    HideAffix(PrimaryAffixViews);
    HideAffix(SecondaryAffixViews);
    HideAffix(SocketAffixViews);
}

// Replaces the real lines with count masked ones, so their number no longer follows the item: two
// affixes and a count of 4 show four lines. They all carry the first affix, or null, so afterwards
// line i does not stand for affix i. The panel's own template is used, even if the fill was given
// another.
void ItemInfoPanel::RemakePrimaryLike(Lines& lines, Host::Transform* root, const std::vector<Items::AffixPtr>& affixes, int count) {
    ReturnLines(lines);
    Host::GameObject* lineTemplate = affixViewTemplate.get();
    if (!lineTemplate) return;
    const Items::AffixPtr first = affixes.empty() ? nullptr : affixes.front();
    for (int i = 0; i < count; ++i) lines.push_back(SpawnStatAffixItem(*lineTemplate, root, first));
    HideAffix(lines);
}

// The primary and secondary sections are rebuilt to the y count of the rarity row, while base and
// socket lines keep their number and are masked in place. Without a stored item the two sections
// are left as they are.
void ItemInfoPanel::HideAndShowFullRandomAffixes(const RarityData& rarityData) {
    HideAffix(BaseAffixViews);
    const Items::EquipableItem* item = Item.get();
    if (item) {
        RemakePrimaryLike(PrimaryAffixViews, primaryAffixRoot.get(), item->PrimaryAffixes(), rarityData.PrimaryAffixNumber.y);
        RemakePrimaryLike(SecondaryAffixViews, secondaryAffixRoot.get(), item->SecondaryAffixes(), rarityData.SecondaryAffixNumber.y);
    }
    HideAffix(SocketAffixViews);
}

// Replaces the socket lines with a single one. For a maxSocket of 3 it reads the localized word
// and " 0~3" in light green, for 0 or less the word alone.
void ItemInfoPanel::ShowRandomSocket(int maxSocket) {
    ReturnLines(SocketAffixViews);
    if (Host::GameObject* lineTemplate = affixViewTemplate.get()) {
        auto line = SpawnStatAffixItem(*lineTemplate, socketAffixRoot.get(), nullptr);
        if (ItemAffixView* view = line.get()) {
            std::string text = ServiceLocatorUtils::Localize("Randomize");
            if (maxSocket > 0) text += RichTextColorHelper::ToRichTextGreenLight(Tallowpine::Util::Format(" 0~{0}", maxSocket));
            view->SetAffixText(text);
        }
        SocketAffixViews.push_back(line);
    }
    // PopupItemInfoPanel::SetInfo switches this section off for an item without sockets, so it has
    // to be turned on again.
    if (auto* section = socketCanvas.get()) section->SetActive(true);
}

// Writes over the base lines the range the roller's rows allow. A row counts when its start level
// is not above the item's and its tags hold the item's type: at item level 20 a row starting at 20
// counts, one starting at 21 does not.
void ItemInfoPanel::ShowHiddenBaseAffix(const Items::AffixRoller& baseAffixRoller) {
    const Items::EquipableItem* item = Item.get();
    if (!item) return;
    const std::string typeTag = EnumToString(item->ItemType);
    const auto& affixes = item->BaseAffixes();
    for (std::size_t i = 0; i < BaseAffixViews.size() && i < affixes.size(); ++i) {
        ItemAffixView* view = BaseAffixViews[i].get();
        if (!view || !affixes[i]) continue;
        std::vector<const AffixData*> candidates;
        for (const auto& row : baseAffixRoller.Affixes())
            if (row && row->StartItemLvl <= item->ItemLevel() && HasInfoTag(row->ItemTags, typeTag)) candidates.push_back(row.get());
        // With no row to draw a range from, the line keeps the affix's own description.
        if (candidates.empty()) continue;
        // Caught inside the loop: a failing line keeps its text and the next ones are still tried.
        try {
            view->SetAffixText(RangeLine(*affixes[i], candidates));
        } catch (const std::exception& error) {
            Host::Log::Exception(error.what());
        }
    }
}

// Writes ranges for a legendary item: the special lines first, then the base stat. The two parts
// have a try block each, so a failure among the special lines still lets the base stat be written.
void ItemInfoPanel::ShowHiddenLegendAffix(const std::vector<std::shared_ptr<BaseEquipmentData>>& baseEquipmentDataList,
                                          const Items::AffixRoller& specialAffixRoller) {
    const Items::EquipableItem* item = Item.get();
    if (!item) return;
    const std::string typeTag(Data::EnumCollection::ToItemTypeTagBaseEquipment(item->ItemType));
    const auto& affixes = item->SpecialAffixes();
    try {
        for (std::size_t i = 0; i < SpecialAffixViews.size() && i < affixes.size(); ++i) {
            ItemAffixView* view = SpecialAffixViews[i].get();
            if (!view || !affixes[i]) continue;
            const std::string& id = affixes[i]->Id;
            // The id up to the first underscore picks the related rows: "Fire_Burst_02" gives
            // "Fire_". The underscore is kept, so that "Firestorm_01" does not match. An id
            // without one gives an empty prefix, which is found in every id and leaves the tag to
            // decide.
            const std::size_t cut = id.find('_');
            const std::string prefix = cut == std::string::npos ? std::string() : id.substr(0, cut + 1);
            std::vector<const AffixData*> candidates;
            for (const auto& row : specialAffixRoller.Affixes())
                if (row && row->Id.find(prefix) != std::string::npos && HasInfoTag(row->ItemTags, typeTag)) candidates.push_back(row.get());
            // With no candidate RangeLine throws, and as the try surrounds the loop the remaining
            // special lines keep their text.
            view->SetAffixText(RangeLine(*affixes[i], candidates));
        }
    } catch (const std::exception& error) {
        Host::Log::Exception(error.what());
    }
    try {
        // Joins the base stat ranges of the rows tagged legendary: 10 to 20 and 15 to 40 give 10
        // to 40. The item type is not compared here, so the list passed in decides which types
        // take part.
        float min = std::numeric_limits<float>::max();
        float max = std::numeric_limits<float>::lowest();
        bool any = false;
        for (const auto& row : baseEquipmentDataList)
            if (row && HasInfoTag(row->Tags(), "LegendaryItem")) {
                min = std::min(min, row->BaseStat.x);
                max = std::max(max, row->BaseStat.y);
                any = true;
            }
        if (!any) throw std::runtime_error("No legendary base equipment for " + typeTag);
        const auto& baseStat = item->BaseStatAffix();
        if (!baseStat) throw std::runtime_error("The item has no base stat");
        const std::string range = RichTextColorHelper::ToRichTextGreenLight(Tallowpine::Util::Format("{0}~{1}", min, max));
        SetBaseStat(ServiceLocatorUtils::LocalizeFormat(baseStat->DescKey, range));
    } catch (const std::exception& error) {
        Host::Log::Exception(error.what());
    }
}

void ItemInfoPanel::DeclareFields(Host::TypeBuilder<ItemInfoPanel>& builder) {
    builder.Field("affixViewTemplate", &ItemInfoPanel::affixViewTemplate)
        .Field("socketViewTemplate", &ItemInfoPanel::socketViewTemplate)
        .Field("setAffixViewTemplate", &ItemInfoPanel::setAffixViewTemplate)
        .Field("itemLvGroup", &ItemInfoPanel::itemLvGroup)
        .Field("canvas", &ItemInfoPanel::canvas)
        .Field("iconSlot", &ItemInfoPanel::iconSlot)
        .Field("closeButton", &ItemInfoPanel::closeButton)
        .Field("nameText", &ItemInfoPanel::nameText)
        .Field("rarityText", &ItemInfoPanel::rarityText)
        .Field("itemLvText", &ItemInfoPanel::itemLvText)
        .Field("enhanceLvText", &ItemInfoPanel::enhanceLvText)
        .Field("equipCharacterText", &ItemInfoPanel::equipCharacterText)
        .Field("baseStatText", &ItemInfoPanel::baseStatText)
        .Field("levelRequirementText", &ItemInfoPanel::levelRequirementText)
        .Field("affixScrollView", &ItemInfoPanel::affixScrollView)
        .Field("specialAffixRoot", &ItemInfoPanel::specialAffixRoot)
        .Field("baseAffixRoot", &ItemInfoPanel::baseAffixRoot)
        .Field("primaryAffixRoot", &ItemInfoPanel::primaryAffixRoot)
        .Field("secondaryAffixRoot", &ItemInfoPanel::secondaryAffixRoot)
        .Field("socketAffixRoot", &ItemInfoPanel::socketAffixRoot)
        .Field("setEffectRoot", &ItemInfoPanel::setEffectRoot)
        .Field("specialCanvas", &ItemInfoPanel::specialCanvas)
        .Field("primaryCanvas", &ItemInfoPanel::primaryCanvas)
        .Field("secondaryCanvas", &ItemInfoPanel::secondaryCanvas)
        .Field("socketCanvas", &ItemInfoPanel::socketCanvas)
        .Field("setEffectCanvas", &ItemInfoPanel::setEffectCanvas)
        .Field("setNameText", &ItemInfoPanel::setNameText)
        .Field("sellPriceText", &ItemInfoPanel::sellPriceText);
}

// ---- PopupItemInfoPanel ----

void PopupItemInfoPanel::SetInfo(const Items::ItemPtr& item, const std::string& itemIcon, const std::string& frameIcon,
                                 const SetBonuses* setBonuses, int setPieceNumber, bool canEquip) {
    // The base fill does nothing for a null item, yet the lines after it still run: the price is
    // hidden and the socket section goes off.
    ItemInfoPanel::SetInfo(item, itemIcon, frameIcon, setBonuses, setPieceNumber, canEquip);
    if (auto* price = sellPriceText.get()) price->gameObject().SetActive(false);
    if (auto* section = socketCanvas.get()) section->SetActive(item && item->HasSockets());
}

// Showing and hiding a popup is announced through OnToggleCanvas; OnCloseEvent, which
// SetActivePanel raises, is not raised by ShowCanvas or HideCanvas.
void PopupItemInfoPanel::ShowCanvas() {
    if (auto* c = canvas.get()) c->SetEnabled(true);
    OnToggleCanvas.Invoke(true);
}

void PopupItemInfoPanel::HideCanvas() {
    if (auto* c = canvas.get()) c->SetEnabled(false);
    OnToggleCanvas.Invoke(false);
}

void PopupItemInfoPanel::SetOrderBasedOn(const Host::UI::Canvas& other) {
    if (auto* c = canvas.get()) c->sortingOrder = other.sortingOrder + 1;
}

void PopupItemInfoPanel::ForceStayInsideScreen() {
    if (Host::RectTransform* rect = gameObject().rectTransform())
        Tallowpine::Util::CanvasUtils::StayInsideScreen(*rect, kReferenceWidth, kReferenceHeight, defaultBufferZone);
}

// Puts the panel on the side of the target with more room. On a screen 1920 wide a target at 1200,
// 100 wide, with a gap of 10 gives x 1140 and the panel to its left; a target at 400 gives 460 and
// the panel to its right. A target exactly in the middle gets the panel on its right. The target's
// position is treated as its centre.
void PopupItemInfoPanel::SetPositionNextTo(const Host::Transform& target, float bufferWidth) {
    const Host::Vector3 at = target.position();
    const auto* targetRect = target.gameObject().rectTransform();
    const float halfWidth = targetRect ? targetRect->rect().width * 0.5f : 0.f;
    Host::RectTransform* rect = gameObject().rectTransform();
    const Host::Vector3 here = transform().position();
    const bool left = at.x > static_cast<float>(Host::Screen::width()) * 0.5f;
    // The pivot goes to the edge that faces the target, so x fixes that edge and the panel's own
    // width needs no part in the sum. The vertical pivot is kept.
    if (rect) rect->SetPivot({left ? 1.f : 0.f, rect->pivot().y});
    const float x = left ? at.x - halfWidth - bufferWidth : at.x + halfWidth + bufferWidth;
    transform().SetPosition({x, here.y, here.z});
}

void PopupItemInfoPanel::SetXWorldPosition(float x) {
    const Host::Vector3 here = transform().position();
    transform().SetPosition({x, here.y, here.z});
}

// Hides the section of socket lines and the sockets on the item cell, which are separate displays.
// A later SetInfo may show the section again.
void PopupItemInfoPanel::HideSocket() {
    if (auto* section = socketCanvas.get()) section->SetActive(false);
    if (auto* slot = iconSlot.get()) slot->HideSocket();
}

void PopupItemInfoPanel::HideSetEffects() {
    if (auto* section = setEffectCanvas.get()) section->SetActive(false);
}

void PopupItemInfoPanel::DeclareFields(Host::TypeBuilder<PopupItemInfoPanel>& builder) {
    builder.Field("defaultBufferZone", &PopupItemInfoPanel::defaultBufferZone);
}

// ---- ItemInfoDialog, ItemCompareDialog ----

void ItemInfoDialog::SetItem(const Items::ItemPtr& item, const std::string& itemIcon, const std::string& frame, bool canEquip) {
    // A null bonus pointer and a piece number of 0 mean no set: the panel then spawns no set
    // lines.
    if (auto* panel = itemInfoPanel.get()) panel->SetInfo(item, itemIcon, frame, nullptr, 0, canEquip);
}

void ItemInfoDialog::SetItemWithSetBonus(const Items::ItemPtr& item, const std::string& itemIcon, const std::string& frame,
                                         const ItemInfoPanel::SetBonuses* bonuses, int pieceNumber, bool canEquip) {
    if (auto* panel = itemInfoPanel.get()) panel->SetInfo(item, itemIcon, frame, bonuses, pieceNumber, canEquip);
}

void ItemInfoDialog::SetPositionNextTo(const Host::Transform& target) {
    auto* panel = itemInfoPanel.get();
    if (!panel) return;
    // The order matters: the clamp corrects the position just set, and would be undone if it came
    // before.
    panel->SetPositionNextTo(target);
    panel->ForceStayInsideScreen();
    if (const auto* own = gameObject().GetComponent<Host::UI::Canvas>()) panel->SetOrderBasedOn(*own);
}

void ItemInfoDialog::SetPositionNextTo(const Host::Transform& target, float bufferZone) {
    auto* panel = itemInfoPanel.get();
    if (!panel) return;
    // Unlike the overload without a gap, this one does not pull the panel back inside the screen.
    panel->SetPositionNextTo(target, bufferZone);
    if (const auto* own = gameObject().GetComponent<Host::UI::Canvas>()) panel->SetOrderBasedOn(*own);
}

void ItemInfoDialog::DeclareFields(Host::TypeBuilder<ItemInfoDialog>& builder) {
    builder.Field("itemInfoPanel", &ItemInfoDialog::itemInfoPanel);
}

void ItemCompareDialog::Start() {
    ItemInfoDialog::Start();
    // A tall panel scales the whole dialog down so that it still fits the screen.
    auto* scaler = gameObject().GetComponent<Host::UI::CanvasScaler>();
    if (!scaler) return;
    Host::Vector2 resolution = scaler->referenceResolution;
    // The reference height can only grow: a panel of 1200 raises 1080 to 1210, and the taller of
    // two panels decides. A panel of exactly 1080 changes nothing.
    for (const auto* panel : {itemInfoPanel.get(), origItemCompare.get()})
        if (const auto* rect = panel ? panel->gameObject().rectTransform() : nullptr; rect && rect->rect().height > kTallPanel)
            resolution.y = std::max(rect->rect().height + 10.f, resolution.y);
    scaler->referenceResolution = resolution;
}

// Fills the second panel with what the wearer of the item has on in the same slot. Without an
// item, a wearer or a match the panel is hidden, so it does not show a former comparison.
void ItemCompareDialog::SetOrigItem(const Items::ItemPtr& item) {
    PopupItemInfoPanel* second = origItemCompare.get();
    if (!second) return;
    const IItemWearers* wearers = gameSceneManager;
    const Items::EquipmentHandler* wearer = item && wearers ? wearers->WearerOf(*item) : nullptr;
    Items::ItemPtr worn;
    if (wearer)
        for (const auto& w : wearer->EquipedItems())
            if (w && w->Slot == item->Slot) {
                worn = w;
                break;
            }
    if (!worn) {
        second->gameObject().SetActive(false);
        return;
    }
    // wearers cannot be null from here on: worn is found only by way of a wearer.
    Items::ISlotIconSource& icons = wearers->Icons();
    const std::string icon = Items::SpriteKey(icons.GetItemIcon(*worn));
    const std::string frame = Items::SpriteKey(worn->IsCostumeItem() ? icons.GetCostumeSlotFrame(worn->Rarity)
                                                                      : icons.GetItemSlotFrame(worn->Rarity));
    const std::string setId = worn->SetId();
    const auto& bonuses = wearers->SetBonusesOf(setId);
    // The worn item counts as equippable, so its level requirement is drawn in white. The panel is
    // switched on after it is filled.
    second->SetInfo(worn, icon, frame, &bonuses, wearer->GetSetPieceNumber(setId), true);
    second->gameObject().SetActive(true);
}

void ItemCompareDialog::SetItem(const Items::ItemPtr& item, const std::string& itemIcon, const std::string& frame, bool canEquip) {
    SetOrigItem(item);
    ItemInfoDialog::SetItem(item, itemIcon, frame, canEquip);
}

void ItemCompareDialog::SetItemWithSetBonus(const Items::ItemPtr& item, const std::string& itemIcon, const std::string& frame,
                                            const ItemInfoPanel::SetBonuses* bonuses, int pieceNumber, bool canEquip) {
    SetOrigItem(item);
    ItemInfoDialog::SetItemWithSetBonus(item, itemIcon, frame, bonuses, pieceNumber, canEquip);
}

void ItemCompareDialog::DeclareFields(Host::TypeBuilder<ItemCompareDialog>& builder) {
    builder.Field("origItemCompare", &ItemCompareDialog::origItemCompare);
}

namespace {

template <class W>
Host::Handle<W> PanelPart(Host::GameObject& parent, const char* name) {
    return Host::Handle<W>(Host::GameObject::CreateWithRect(name, &parent.transform()).AddComponent<W>());
}

// Makes a section object with a "Root" child and returns the child, where the lines go. The
// section itself is handed out through the pointer, for switching the whole group; null is passed
// where no handle is kept, as for the base affixes.
Host::Handle<Host::Transform> PanelSection(Host::GameObject& parent, const char* name, Host::Handle<Host::GameObject>* section) {
    Host::GameObject& go = Host::GameObject::CreateWithRect(name, &parent.transform());
    if (section) *section = go.handle();
    return Host::Handle<Host::Transform>(Host::GameObject::CreateWithRect("Root", &go.transform()).transform());
}

// Builds a whole panel in code. The line templates are fetched by path here, so they have to be
// registered by the time a panel is built. Some parts hang under others, which fixes the order:
// the level group before its text, the scroll view before its sections.
void BuildPopupPanel(PopupItemInfoPanel& panel) {
    Host::GameObject& root = panel.gameObject();
    panel.affixViewTemplate = Host::TemplateRegistry::Get(ItemInfoTemplates::AffixLinePath);
    panel.socketViewTemplate = Host::TemplateRegistry::Get(ItemInfoTemplates::SocketLinePath);
    panel.setAffixViewTemplate = Host::TemplateRegistry::Get(ItemInfoTemplates::SetLinePath);
    panel.itemLvGroup = Host::GameObject::CreateWithRect("ItemLevelGroup", &root.transform()).handle();
    panel.canvas = Host::Handle<Host::UI::Canvas>(root.AddComponent<Host::UI::Canvas>());
    Host::GameObject& cell = Host::GameObject::CreateWithRect("ItemSlot", &root.transform());
    Items::ItemSlotTemplates::BuildInventorySlot(cell);
    panel.iconSlot = Host::Handle<InventorySlot>(*cell.GetComponent<InventorySlot>());
    Host::GameObject& close = Host::GameObject::CreateWithRect("CloseButton", &root.transform());
    close.AddComponent<Host::UI::Image>();
    panel.closeButton = Host::Handle<Host::UI::Button>(close.AddComponent<Host::UI::Button>());
    panel.nameText = PanelPart<Host::UI::RichText>(root, "Name");
    panel.rarityText = PanelPart<Host::UI::RichText>(root, "Rarity");
    panel.itemLvText = PanelPart<Host::UI::RichText>(*panel.itemLvGroup.get(), "ItemLevel");
    panel.enhanceLvText = PanelPart<Host::UI::RichText>(root, "EnhanceLevel");
    panel.equipCharacterText = PanelPart<Host::UI::RichText>(root, "EquipCharacter");
    panel.baseStatText = PanelPart<Host::UI::RichText>(root, "BaseStat");
    panel.levelRequirementText = PanelPart<Host::UI::RichText>(root, "LevelRequirement");
    panel.affixScrollView = PanelPart<Host::UI::ScrollRect>(root, "AffixScroll");
    Host::GameObject& content = panel.affixScrollView->gameObject();
    panel.specialAffixRoot = PanelSection(content, "Special", &panel.specialCanvas);
    panel.baseAffixRoot = PanelSection(content, "Base", nullptr);
    panel.primaryAffixRoot = PanelSection(content, "Primary", &panel.primaryCanvas);
    panel.secondaryAffixRoot = PanelSection(content, "Secondary", &panel.secondaryCanvas);
    panel.socketAffixRoot = PanelSection(content, "Socket", &panel.socketCanvas);
    panel.setEffectRoot = PanelSection(content, "SetEffect", &panel.setEffectCanvas);
    // The set name sits beside Root and not in it, so it is hidden with the section but not mixed
    // with the pooled lines. The handle was filled by the call just above.
    panel.setNameText = PanelPart<Host::UI::RichText>(*panel.setEffectCanvas.get(), "SetName");
}

// Shared by both dialogs. The caller makes the dialog component, as its type differs; the popup
// panel goes into the shell and its handle into the dialog.
void BuildInfoDialog(Host::GameObject& root, ItemInfoDialog& dialog) {
    const auto [shell, group] = Tallowpine::UI::BuildDialogShell(root);
    dialog.canvasGroup = Host::Handle<Host::UI::CanvasGroup>(group);
    auto& panel = Host::GameObject::CreateWithRect("ItemInfoPanel", &shell.transform()).AddComponent<PopupItemInfoPanel>();
    BuildPopupPanel(panel);
    dialog.itemInfoPanel = Host::Handle<PopupItemInfoPanel>(panel);
}

}  // namespace

// Ties each path to a function that builds the object in code. The view type of a line is chosen
// here, and the dynamic casts in the spawn methods find out which one they got.
void ItemInfoTemplates::Register() {
    Host::TemplateRegistry::Register(AffixLinePath, [](Host::GameObject& root) {
        auto& view = root.AddComponent<ItemAffixView>();
        view._affixText = PanelPart<Host::UI::RichText>(root, "Text");
    });
    Host::TemplateRegistry::Register(SocketLinePath, [](Host::GameObject& root) {
        auto& view = root.AddComponent<SocketAffixView>();
        view._affixText = PanelPart<Host::UI::RichText>(root, "Text");
        view._socketableIcon = PanelPart<Host::UI::Image>(root, "Icon");
    });
    Host::TemplateRegistry::Register(SetLinePath, [](Host::GameObject& root) {
        auto& view = root.AddComponent<SetAffixView>();
        view._affixText = PanelPart<Host::UI::RichText>(root, "Text");
        view._pieceNumberText = PanelPart<Host::UI::Text>(root, "Pieces");
        view._canvasGroup = Host::Handle<Host::UI::CanvasGroup>(root.AddComponent<Host::UI::CanvasGroup>());
        view._statusImage = PanelPart<Host::UI::Image>(root, "Status");
        view._tickSprite = "SpriteAt_General/Icon_Tick";
        view._crossSprite = "SpriteAt_General/Icon_Cross";
    });
    Host::TemplateRegistry::Register(InfoDialogPath, [](Host::GameObject& root) {
        BuildInfoDialog(root, root.AddComponent<ItemInfoDialog>());
    });
    Host::TemplateRegistry::Register(CompareDialogPath, [](Host::GameObject& root) {
        auto& dialog = root.AddComponent<ItemCompareDialog>();
        // The base part is filled first: the second panel is placed under the parent of
        // itemInfoPanel, so that one must exist by then.
        BuildInfoDialog(root, dialog);
        auto& second = Host::GameObject::CreateWithRect("OrigItemPanel", &dialog.itemInfoPanel->transform().parent()->gameObject().transform())
                           .AddComponent<PopupItemInfoPanel>();
        BuildPopupPanel(second);
        dialog.origItemCompare = Host::Handle<PopupItemInfoPanel>(second);
    });
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::ItemInfoPanel, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::PopupItemInfoPanel, Framework::ItemInfoPanel);
HOST_REGISTER_TYPE(Framework::ItemInfoDialog, Framework::UI::InfoDialog);
HOST_REGISTER_TYPE(Framework::ItemCompareDialog, Framework::ItemInfoDialog);
