/*
 * Builds a wearable item, keeps its affix lists, sockets, enhance level and cached name, and
 * pushes its modifiers onto a stat group when worn. Create constructs the item and registers it
 * for localization; base stat, affixes and sockets are added afterwards. The list helpers change a
 * list and tell the affix about the item in one step. OnEquip and OnUnequip walk the same sources
 * in the same order. A socket holds its own copy of the affix its socketable gives for the item,
 * and the walk reaches that copy.
 */
#include "game/features/items/EquipableItem.h"

#include <algorithm>

#include "game/core/ServiceLocator.h"
#include "game/data/tables/FormulaHelper.h"
#include "game/features/items/ItemDatabase.h"

namespace Framework::Items {

std::string BaseRuntimeItem::ToString() const {
    std::string s = "<b>--- Item Data ---</b>\n<b>Name:</b> " + Name() + "\n<b>Tag: </b>";
    for (const auto& tag : _tags) s += tag + " ";
    return s + "\n";
}

// The base class is initialized first, so it reads setData before the member below moves it. The
// five lists and the socket vector are made here and never replaced, which is why the accessors
// dereference them without a null check.
EquipableItem::EquipableItem(Data::ItemType itemType, SlotType slot, std::string iconId, std::string baseTypeId,
                             std::shared_ptr<const EquipmentSetData> setData, std::string baseNameKey, std::string typeName,
                             int itemLevel, int dataTier, int levelRequirement, ItemRarity rarity, std::vector<std::string> tags,
                             float price, float enhancePrice, int maxEnhanceLevel, CharacterType allowEquipCharacterType)
    : BaseRuntimeItem(setData ? setData->FullName : std::string(), std::move(tags)),
      ItemType(itemType),
      BaseTypeId(std::move(baseTypeId)),
      Slot(slot),
      Rarity(rarity),
      TypeName(std::move(typeName)),
      AllowEquipCharacterType(allowEquipCharacterType),
      _hiddenAffixes(std::make_shared<AffixList>()),
      _specialAffixes(std::make_shared<AffixList>()),
      _baseAffixes(std::make_shared<AffixList>()),
      _primaryAffixes(std::make_shared<AffixList>()),
      _secondaryAffixes(std::make_shared<AffixList>()),
      _sockets(std::make_shared<std::vector<SocketPtr>>()),
      _levelRequirement(std::make_shared<Tallowpine::Stat::Stat>(static_cast<float>(levelRequirement), 1.f, 100.f)),
      _baseNameKey(std::move(baseNameKey)),
      _iconId(std::move(iconId)),
      _setData(std::move(setData)),
      _itemLevel(itemLevel),
      _dataTier(dataTier),
      _maxEnhanceLevel(maxEnhanceLevel),
      _basePrice(price),
      _baseEnhancePrice(enhancePrice) {
    // The stat clamps only on recomputation; the base itself stays as given (5 reads 5 under a -10).
    _levelRequirement->RecalculateValue();
}

// Sharing the lists means an affix added to the copy also appears in the original. Listeners are
// not carried over: _events stays null, and the copy raises nothing until someone subscribes to
// it. The owner link of enable_shared_from_this starts empty because the copy belongs to a
// different shared_ptr.
EquipableItem::EquipableItem(const EquipableItem& other)
    : BaseRuntimeItem(other),
      ILocalizable(other),
      std::enable_shared_from_this<EquipableItem>(),
      OriginalBaseStat(other.OriginalBaseStat),
      ItemType(other.ItemType),
      BaseTypeId(other.BaseTypeId),
      Slot(other.Slot),
      Rarity(other.Rarity),
      TypeName(other.TypeName),
      IsLocked(other.IsLocked),
      IsNew(other.IsNew),
      IsEquipped(other.IsEquipped),
      CurrentEquippedCharacter(other.CurrentEquippedCharacter),
      AllowEquipCharacterType(other.AllowEquipCharacterType),
      Exp(other.Exp),
      ItemTier(other.ItemTier),
      _hiddenAffixes(other._hiddenAffixes),
      _specialAffixes(other._specialAffixes),
      _baseAffixes(other._baseAffixes),
      _primaryAffixes(other._primaryAffixes),
      _secondaryAffixes(other._secondaryAffixes),
      _sockets(other._sockets),
      _levelRequirement(other._levelRequirement),
      _baseNameKey(other._baseNameKey),
      _iconId(other._iconId),
      _setData(other._setData),
      _itemLevel(other._itemLevel),
      _dataTier(other._dataTier),
      _maxEnhanceLevel(other._maxEnhanceLevel),
      _basePrice(other._basePrice),
      _baseEnhancePrice(other._baseEnhancePrice),
      _enhanceLevel(other._enhanceLevel),
      _baseStatAffix(other._baseStatAffix ? std::static_pointer_cast<StatAffix>(other._baseStatAffix->Clone()) : nullptr),
      _itemName(other._itemName) {}

EquipableItem::~EquipableItem() = default;

ItemPtr EquipableItem::Create(Data::ItemType itemType, SlotType slot, std::string iconId, std::string baseTypeId,
                              std::shared_ptr<const EquipmentSetData> setData, std::string baseNameKey, std::string typeName,
                              int itemLevel, int dataTier, int levelRequirement, ItemRarity rarity,
                              std::vector<std::string> tags, float price, float enhancePrice, int maxEnhanceLevel,
                              CharacterType allowEquipCharacterType) {
    auto item = std::make_shared<EquipableItem>(itemType, slot, std::move(iconId), std::move(baseTypeId), std::move(setData),
                                                std::move(baseNameKey), std::move(typeName), itemLevel, dataTier,
                                                levelRequirement, rarity, std::move(tags), price, enhancePrice,
                                                maxEnhanceLevel, allowEquipCharacterType);
    // Registration takes the shared pointer, so it has to wait until make_shared has returned and
    // cannot move into the constructor.
    RegisterLocalizable(item);
    return item;
}

std::string EquipableItem::SetName() const { return _setData ? ServiceLocatorUtils::Localize(_setData->SuffixName) : std::string(); }

Host::Color EquipableItem::ItemColor() const { return ItemDatabase::GetRarityColor(Rarity); }

// Computed from the base price and the current enhance level on each call, so nothing has to be
// refreshed after Enhance.
float EquipableItem::Price() const {
    return IsCostumeItem() ? Data::FormulaHelper::GetCostumePrice(_basePrice, _enhanceLevel)
                           : Data::FormulaHelper::GetItemPrice(_basePrice, _enhanceLevel);
}

float EquipableItem::EnhancePrice() const { return Data::FormulaHelper::GetItemEnhancePrice(_baseEnhancePrice, _enhanceLevel); }

// An item without sockets counts as full, because all_of is true for an empty range. Check
// HasSockets first where that difference matters.
bool EquipableItem::FullSockets() const {
    return std::all_of(_sockets->begin(), _sockets->end(), [](const SocketPtr& s) { return s->IsUsed(); });
}

bool EquipableItem::IsArmorItem() const {
    return Slot == SlotType::Helm || Slot == SlotType::Chest || Slot == SlotType::Gloves || Slot == SlotType::Boots;
}

bool EquipableItem::HasTag(const std::string& tag) const { return std::find(_tags.begin(), _tags.end(), tag) != _tags.end(); }

bool EquipableItem::HasId(const AffixList& list, const std::string& id) {
    return std::any_of(list.begin(), list.end(), [&](const AffixPtr& a) { return a->Id == id; });
}

int EquipableItem::CountGroup(const AffixList& list, const std::string& groupId) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const AffixPtr& a) { return a->GroupId == groupId; }));
}

void EquipableItem::RaiseAdd(BaseAffix& affix) const {
    // _events is null until the first subscription, so an item nobody listens to skips the call.
    if (_events) _events->OnAddAffix.Invoke(affix);
}

// The old base stat is detached before the new one is stored, and the null check covers an item
// that has none yet. The new one is stored before its OnAddToItem, so BaseStatAffix already
// returns it inside that call. baseStat must not be null.
void EquipableItem::SetBaseStat(std::shared_ptr<StatAffix> baseStat) {
    if (_baseStatAffix) _baseStatAffix->OnRemoveFromItem(*this);
    _baseStatAffix = std::move(baseStat);
    _baseStatAffix->OnAddToItem(*this);
    RaiseAdd(*_baseStatAffix);
}

// The affix is in the list before OnAddToItem runs, and listeners come last, so they see it
// attached. The pointer is copied into the list rather than moved because it is still used
// afterwards.
void EquipableItem::Add(AffixList& list, AffixPtr affix) {
    list.push_back(affix);
    affix->OnAddToItem(*this);
    RaiseAdd(*affix);
}

// The replacement keeps the position: swapping b for d in a, b, c gives a, d, c. The old affix is
// matched by pointer, not by Id, and one that is not in the list leaves everything unchanged.
// Neither the add nor the remove event is raised.
void EquipableItem::Swap(AffixList& list, const AffixPtr& oldAffix, AffixPtr newAffix) {
    const auto it = std::find(list.begin(), list.end(), oldAffix);
    if (it == list.end()) return;
    const AffixPtr old = *it;  // the caller's reference may be the slot itself
    *it = newAffix;
    old->OnRemoveFromItem(*this);
    newAffix->OnAddToItem(*this);
}

// Listeners are called while the affix is still attached and listed, so they can read it in full.
// The list is emptied after the loop; neither a listener nor OnRemoveFromItem may change this
// list, since that would invalidate the iteration.
void EquipableItem::Clear(AffixList& list) {
    for (const AffixPtr& affix : list) {
        if (_events) _events->OnRemoveAffix.Invoke(*affix);
        affix->OnRemoveFromItem(*this);
    }
    list.clear();
}

// Sockets live on the heap behind shared pointers, so the returned reference survives later growth
// of the vector. ClearSockets drops the vector's hold on them.
ItemSocket& EquipableItem::AddSocket() {
    _sockets->push_back(std::make_shared<ItemSocket>(*this));
    return *_sockets->back();
}

ItemSocket& EquipableItem::AddSocket(SocketablePtr socketable) {
    ItemSocket& socket = AddSocket();
    socket.Add(std::move(socketable));
    return socket;
}

// The output is set to null first, so a failed call never leaves an old pointer behind. With two
// sockets, indexes 0 and 1 succeed, while -1 and 2 return false. The pointer is borrowed from the
// item.
bool EquipableItem::TryGetSocket(int index, ItemSocket*& socket) const {
    socket = nullptr;
    if (index < 0 || index >= SocketNumber()) return false;
    socket = (*_sockets)[static_cast<std::size_t>(index)].get();
    return true;
}

// Moves the counter alone; the base stat is not recalculated here. With a maximum of 5, a call at
// level 4 stores 5 and reports 5 to listeners, and the next call returns false without an event.
bool EquipableItem::Enhance() {
    if (_enhanceLevel >= _maxEnhanceLevel) return false;
    ++_enhanceLevel;
    if (_events) _events->OnEnhance.Invoke(_enhanceLevel);
    return true;
}

bool EquipableItem::EnhanceToLevel(int level) {
    if (level < 1 || _enhanceLevel >= _maxEnhanceLevel) return false;
    _enhanceLevel = level;
    if (_events) _events->OnEnhance.Invoke(level);
    return true;
}

// Nothing here checks whether the item is already worn, so the caller must pair this with
// OnUnequip or the affixes are equipped twice. EquipmentHandler tracks this with a flag on its
// slot.
void EquipableItem::OnEquip(Attributes::IStatGroup& stats) {
    if (_baseStatAffix) _baseStatAffix->OnEquip(stats);
    // The braces hold pointers because an initializer list copies its elements, and whole lists
    // would be copied otherwise.
    for (const AffixList* list : {_hiddenAffixes.get(), _specialAffixes.get(), _baseAffixes.get(), _primaryAffixes.get(),
                                  _secondaryAffixes.get()})
        for (const AffixPtr& affix : *list) affix->OnEquip(stats);
    // The applied affix is null for an empty socket and also when the socketable has no affix for
    // this item.
    for (const SocketPtr& socket : *_sockets)
        if (BaseAffix* affix = socket->AppliedAffix()) affix->OnEquip(stats);
}

// No stat group is passed, so finding what to take off is left to the affix.
// EquipmentHandler::Unequip also calls this when nothing was pushed, for instance without a stat
// group.
void EquipableItem::OnUnequip() {
    if (_baseStatAffix) _baseStatAffix->OnUnequip();
    for (const AffixList* list : {_hiddenAffixes.get(), _specialAffixes.get(), _baseAffixes.get(), _primaryAffixes.get(),
                                  _secondaryAffixes.get()})
        for (const AffixPtr& affix : *list) affix->OnUnequip();
    for (const SocketPtr& socket : *_sockets)
        if (BaseAffix* affix = socket->AppliedAffix()) affix->OnUnequip();
}

// Runs the copy constructor, so the base stat is the one affix that is cloned.
ItemPtr EquipableItem::DeepCopy() const { return std::make_shared<EquipableItem>(*this); }

// Hidden and special affixes and the sockets are left out of this text.
std::string EquipableItem::ToString() const {
    std::string s = BaseRuntimeItem::ToString();
    s += "<b>Item Type:</b> " + std::string(Tallowpine::Util::EnumName(ItemType)) + "\n";
    s += "<b>Tier:</b> " + std::to_string(_dataTier) + "\n";
    s += "<b>Slot:</b> " + std::string(Tallowpine::Util::EnumName(Slot)) + "\n";
    s += "<b>Rarity:</b> " + std::string(Tallowpine::Util::EnumName(Rarity)) + "\n";
    s += "<b>Set:</b> " + SetId() + "\n";
    const auto list = [&](const char* title, const AffixList& affixes) {
        s += title;
        for (const AffixPtr& a : affixes) s += a->ToString() + "\n";
    };
    list("<b>--- Base Stats ---</b>\n", *_baseAffixes);
    list("<b>--- Primary Stats ---</b>\n", *_primaryAffixes);
    list("<b>--- Secondary Stats ---</b>\n", *_secondaryAffixes);
    return s;
}

// Joins set prefix, base name and set suffix, skipping empty parts so no double space appears
// between them: "Old", "Helm" and an empty suffix give "Old Helm".
void EquipableItem::OnLocalizing(SystemLanguage) {
    const auto localized = [](const std::string& key) { return key.empty() ? std::string() : ServiceLocatorUtils::Localize(key); };
    std::string name;
    for (const std::string& part : {_setData ? localized(_setData->PrefixName) : std::string(), localized(_baseNameKey),
                                    _setData ? localized(_setData->SuffixName) : std::string()}) {
        if (part.empty()) continue;
        if (!name.empty()) name += ' ';
        name += part;
    }
    // Localized parts may bring their own outer spaces. For " Iron Helm " first is 1 and last is
    // 9, so nine characters are kept; a name made of spaces alone finds no first character and
    // becomes empty.
    const auto first = name.find_first_not_of(' ');
    const auto last = name.find_last_not_of(' ');
    _itemName = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
}

EquipableItem::Events& EquipableItem::EnsureEvents() {
    if (!_events) _events = std::make_unique<Events>();
    return *_events;
}

Host::EventSubscription EquipableItem::SubscribeAddAffix(AffixDelegate callback) {
    return EnsureEvents().OnAddAffix.Subscribe(std::move(callback));
}
Host::EventSubscription EquipableItem::SubscribeRemoveAffix(AffixDelegate callback) {
    return EnsureEvents().OnRemoveAffix.Subscribe(std::move(callback));
}
Host::EventSubscription EquipableItem::SubscribeEnhance(EnhanceDelegate callback) {
    return EnsureEvents().OnEnhance.Subscribe(std::move(callback));
}

// ---- sockets ----

void ItemSocket::SetSocketable(SocketablePtr socketable) {
    _socketable = std::move(socketable);
    _applied = _socketable ? _socketable->GetAffix(*_equipableItem) : nullptr;
    // The copy gives this socket an affix of its own, so equipping and unequipping it stays
    // separate from other sockets filled from the same source.
    if (_applied) _applied = _applied->CopyForSocket();
}

// A filled socket refuses; call Remove first. The applied affix is not equipped here, but is
// picked up by the item's next OnEquip.
bool ItemSocket::Add(SocketablePtr socketable) {
    if (_socketable) return false;
    SetSocketable(std::move(socketable));
    if (_socketable) _socketable->OnAddingToSocket(*_equipableItem);
    return true;
}

// The bonus must come off before the pointers are reset, since afterwards nothing here could reach
// the affix. The socketable is also told while the socket still holds it. The socket itself stays
// on the item, empty and ready for Add.
void ItemSocket::Remove() {
    if (!_socketable) return;
    if (_applied) _applied->OnUnequip();  // a worn item loses exactly this socket's bonus
    _socketable->OnRemovingFromSocket(*_equipableItem);
    _socketable.reset();
    _applied.reset();
}

void SocketFactory::AddSocketLoader(std::shared_ptr<ISocketLoader> loader) {
    // The key is copied out before the loader is moved into the map, and the error message needs
    // it again.
    const std::string type = loader->SocketType();
    if (!_socketLoaders.emplace(type, std::move(loader)).second)
        throw std::invalid_argument("A socket loader is already registered for socket type " + type);
}

ISocketLoader* SocketFactory::GetSocketLoader(const std::string& socketType) const {
    const auto it = _socketLoaders.find(socketType);
    return it == _socketLoaders.end() ? nullptr : it->second.get();
}

}  // namespace Framework::Items
