#pragma once
// Hand-over store between scenes: at most one record per record type, kept across scene changes
// until forgotten or replaced. Records are keyed by the type they are stored as, not their class.

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace Tallowpine::SceneManagement {

// Marker base of every scene-memory record.
class ISceneMemory {
public:
    virtual ~ISceneMemory() = default;
};

// A ready-made record for one value.
template <class T>
class SceneMemory : public ISceneMemory {
public:
    SceneMemory(T value, std::string tag_) : tag(std::move(tag_)), Value(std::move(value)) {}
    std::string tag;
    T Value;
};

class ShortTermMemory {
public:
    template <class T>
    void Remember(std::shared_ptr<T> memory) {
        static_assert(std::is_base_of_v<ISceneMemory, T>, "scene memory records derive from ISceneMemory");
        _memoryLookup[typeid(T)] = std::move(memory);
    }
    template <class T>
    void Remember(T memory) {
        Remember<T>(std::make_shared<T>(std::move(memory)));
    }

    // The record stays stored; nothing when none is.
    template <class T>
    std::shared_ptr<T> RetrieveMemory() const {
        const auto it = _memoryLookup.find(typeid(T));
        return it == _memoryLookup.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }
    template <class T>
    bool RetrieveMemory(std::shared_ptr<T>& memory) const {
        memory = RetrieveMemory<T>();
        return memory != nullptr;
    }

    template <class T>
    bool HasMemory() const {
        return _memoryLookup.contains(typeid(T));
    }

    template <class T>
    bool Forget() {
        return _memoryLookup.erase(typeid(T)) > 0;
    }

    // One-shot flags: true once, then the record is gone.
    template <class T>
    bool CheckAndForget() {
        return Forget<T>();
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<ISceneMemory>> _memoryLookup;
};

}  // namespace Tallowpine::SceneManagement
