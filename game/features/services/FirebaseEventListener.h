#pragma once
// The analytics bridge: permanent event-bus listeners that turn the game's events into analytics
// events. Built once the analytics library has answered its start-up check.

#include "framework/events/Callback.h"
#include "game/features/services/SnapshotData.h"

namespace Framework {

class FirebaseEventListener {
public:
    // The analytics events it logs, by the game's event name.
    static constexpr const char* kSnapshotEvent = "player_snapshot";     // "snapshpl"
    static constexpr const char* kLevelUpEvent = "character_level_up";   // "charLUp"
    static constexpr const char* kOpenThreeTimesEvent = "open_3_times";  // "open3times"

    FirebaseEventListener() = default;
    FirebaseEventListener(const FirebaseEventListener&) = delete;
    FirebaseEventListener& operator=(const FirebaseEventListener&) = delete;
    ~FirebaseEventListener();

    // Adds the permanent listeners ("snapshpl" with a SnapshotData, "charLUp" with two ints,
    // "open3times" with none); a second call adds nothing.
    void StartListeners();
    // Removes them; the bridge logs nothing more.
    void StopListeners();
    bool Listening() const { return listening_; }

private:
    void OnSnapshot(SnapshotData snapshot);
    void OnCharacterLevelUp(int characterId, int level);
    void OnOpenThreeTimes();

    bool listening_ = false;
};

}  // namespace Framework
