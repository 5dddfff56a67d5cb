#pragma once
// The game's local notifications: the reminders look up their texts and schedule nothing.

#include <chrono>
#include <string>

namespace Framework {

class NativeNotificationCenter {
public:
    using DateTime = std::chrono::system_clock::time_point;

    static void SendRechargeEnergyNotification(DateTime fireTime);
    static void SendCombackReminderNotification(DateTime fireTime);
    static void SendFreeChestReminderNotification(DateTime fireTime);
    static void SendDailyRewardReminderNotification(DateTime fireTime);
    static void SendNotification(const std::string&, const std::string&, DateTime) {}
    static void CancelAllNotifications() {}
    static void ClearAllDeliveredNotifications() {}
};

}  // namespace Framework
