/*
 * Keeps one static record per T and answers requests for the singleton from it, searching the
 * loaded objects or copying a template when no live instance is registered. Components report
 * their own waking and destruction, which drives the count that decides who is registered and when
 * the record is cleared. Both the search and the waking path can send the AwakeSingleton message,
 * and a shared flag keeps it to one send until the record is cleared.
 */
#pragma once
// The static registry of one singleton component type T: the registered instance, how many
// singleton objects of T are awake, and an optional template to create one from.

#include <string>
#include <typeindex>
#include <typeinfo>

#include "framework/singletons/SingletonRegistries.h"
#include "host/core/TypeLookup.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"

namespace Tallowpine::Singletons {

template <class T>
class StagehostSingleton {
public:
    // Tries the registered instance, then a search, then the template. Despite its name,
    // throwErrorIfNotFound only logs; the caller still gets null.
    static T* GetSingleton(bool throwErrorIfNotFound, bool autoCreate) {
        Data& d = data();
        if (T* live = d._instance.get()) return live;

        if (T* found = FindSingletonObject()) {
            _AwakeSingleton(*found);
            d._instance = found;
            return found;
        }

        if (autoCreate) {
            if (Host::GameObject* prefab = d._autoCreatePrefab.get()) {
                Host::GameObject& copy = Host::Instantiate(*prefab);
                copy.SetName(prefab->name());
                // Unlike the search above, this one does not ask isSingletonObject(), so the
                // copy's component counts whatever it answers there.
                T* created = FindOfMyType();
                if (!created) {
                    Host::Log::Error("Auto created object does not have component " + ShortName());
                    return nullptr;
                }
                d._instance = created;
                return created;
            }
        }
        if (throwErrorIfNotFound) Host::Log::Error("No singleton component " + ShortName() + " found in the scene.");
        return nullptr;
    }

    static void _Awake(T& instance) {
        Data& d = data();
        ++d._GlobalInstanceCount;
        // The first to wake is registered, even over an instance that a search had stored earlier.
        // With three waking in turn the count goes 1, 2, 3 and the last two are only logged.
        if (d._GlobalInstanceCount < 2) {
            d._instance = &instance;
        } else {
            // The newcomer lives on unregistered; the first one stays the instance.
            Host::Log::Info("More than one instance of SingletonScenelet " + Host::TypeRegistry::ShortName(typeid(T)));
        }
        _AwakeSingleton(instance);
    }

    static void _Destroy() {
        Data& d = data();
        // Reset can zero the count while components are still awake, so their later destruction
        // must not take it below zero.
        if (d._GlobalInstanceCount < 1) return;
        // With two awake, the first destruction leaves the count at 1 and the record as it is; the
        // second reaches 0 and clears it, so a later instance gets AwakeSingleton again.
        if (--d._GlobalInstanceCount == 0) {
            d._awakeSingletonCalled = false;
            d._instance.reset();
        }
    }

    static void _AwakeSingleton(T& instance) {
        Data& d = data();
        if (d._awakeSingletonCalled) return;
        // Set before sending, so a handler that asks for the singleton does not trigger the
        // message a second time.
        d._awakeSingletonCalled = true;
        instance.gameObject().SendMessage("AwakeSingleton");
    }

    static void SetAutoCreate(Host::GameObject* prefab) { data()._autoCreatePrefab = prefab; }
    static void SetType(std::type_index type) { data()._myType = type; }

    static int GlobalInstanceCount() { return data()._GlobalInstanceCount; }
    static bool AwakeSingletonCalled() { return data()._awakeSingletonCalled; }
    // The registered instance as it stands, live or not, without searching.
    static Host::Handle<T> RegisteredInstance() { return data()._instance; }

    // Also drops the template and the type set through SetType.
    static void Reset() { data() = Data{}; }

private:
    struct Data {
        Host::Handle<T> _instance;
        std::type_index _myType = typeid(T);
        Host::Handle<Host::GameObject> _autoCreatePrefab;
        int _GlobalInstanceCount = 0;
        bool _awakeSingletonCalled = false;
    };

    static Data& data() {
        static Data d = [] {
            SingletonRegistries::Register([] { Reset(); });
            return Data{};
        }();
        return d;
    }

    static bool IsMyType(const T& candidate) {
        // With the default type every candidate passes; after SetType the candidate's runtime type
        // must be of the chosen type.
        const std::type_index myType = data()._myType;
        return myType == typeid(T) || Host::TypeRegistry::IsA(typeid(candidate), myType);
    }

    static T* FindSingletonObject() {
        for (T* candidate : Host::FindObjectsOfType<T>()) {
            if (IsMyType(*candidate) && candidate->isSingletonObject()) return candidate;
        }
        return nullptr;
    }

    static T* FindOfMyType() {
        for (T* candidate : Host::FindObjectsOfType<T>()) {
            if (IsMyType(*candidate)) return candidate;
        }
        return nullptr;
    }

    static std::string ShortName() { return Host::TypeRegistry::ShortName(data()._myType); }
};

}  // namespace Tallowpine::Singletons
