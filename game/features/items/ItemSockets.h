#pragma once
// Sockets of an item, what goes into them (rune effects) and the loaders that rebuild socket
// content from a save.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/features/items/Affixes.h"

namespace Framework::Items {

class EquipableItem;

class ISocketable {
public:
    virtual ~ISocketable() = default;
    virtual std::string SocketType() const = 0;
    virtual std::vector<std::string> SerializedData() const = 0;
    virtual std::string Icon() const { return {}; }
    // The affix it gives on that item.
    virtual AffixPtr GetAffix(const EquipableItem& item) const = 0;
    virtual void OnAddingToSocket(EquipableItem& item) { (void)item; }
    virtual void OnRemovingFromSocket(EquipableItem& item) { (void)item; }
};
using SocketablePtr = std::shared_ptr<ISocketable>;

class ItemSocket {
public:
    explicit ItemSocket(EquipableItem& item) : _equipableItem(&item) {}
    bool IsUsed() const { return _socketable != nullptr; }
    const SocketablePtr& Socketable() const { return _socketable; }
    // Stores without telling the socketable.
    void SetSocketable(SocketablePtr socketable);
    // False when taken; else stores it and tells it about the item.
    bool Add(SocketablePtr socketable);
    void Remove();
    // What this socket puts on the wearer: the socketable's affix for the item, with a modifier
    // of this socket's own (none while empty).
    BaseAffix* AppliedAffix() const { return _applied.get(); }

private:
    EquipableItem* _equipableItem;  // the item that owns this socket
    SocketablePtr _socketable;
    AffixPtr _applied;
};
using SocketPtr = std::shared_ptr<ItemSocket>;

class ISocketLoader {
public:
    virtual ~ISocketLoader() = default;
    virtual std::string SocketType() const = 0;
    // Null leaves the socket empty.
    virtual SocketablePtr LoadSocket(const std::vector<std::string>& serializedData) const = 0;
};

class SocketFactory {
public:
    // Throws std::invalid_argument for a socket type already taken.
    void AddSocketLoader(std::shared_ptr<ISocketLoader> loader);
    // Null for a type never registered: the caller leaves that socket empty.
    ISocketLoader* GetSocketLoader(const std::string& socketType) const;

private:
    std::map<std::string, std::shared_ptr<ISocketLoader>, std::less<>> _socketLoaders;
};

}  // namespace Framework::Items
