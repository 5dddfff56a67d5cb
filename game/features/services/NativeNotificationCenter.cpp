/*
 * Turns each reminder into a pair of localisation keys and a fire time, which LookUpReminder
 * resolves to texts and passes to SendNotification. That function has an empty body, so the fire
 * time has no effect.
 */
#include "game/features/services/NativeNotificationCenter.h"

#include "game/core/ServiceLocator.h"

namespace Framework {

namespace NativeNotificationCenterFile {

// The texts are looked up as a scheduled reminder would show them; nothing is scheduled.
void LookUpReminder(const char* titleKey, const char* textKey, NativeNotificationCenter::DateTime fireTime) {
    // C++ leaves the order of the two lookups open, so neither may rely on the other having run.
    NativeNotificationCenter::SendNotification(ServiceLocatorUtils::Localize(titleKey), ServiceLocatorUtils::Localize(textKey), fireTime);
}

}  // namespace NativeNotificationCenterFile

void NativeNotificationCenter::SendRechargeEnergyNotification(DateTime fireTime) {
    NativeNotificationCenterFile::LookUpReminder("Noti_FullEnergyTitle", "Noti_FullEnergyDesc", fireTime);
}
void NativeNotificationCenter::SendCombackReminderNotification(DateTime fireTime) {
    // This text key has no ending such as Desc or Content, unlike the other three; it must match
    // the localisation table as written.
    NativeNotificationCenterFile::LookUpReminder("Noti_CombackPlayTitle", "Noti_CombackPlay", fireTime);
}
void NativeNotificationCenter::SendFreeChestReminderNotification(DateTime fireTime) {
    NativeNotificationCenterFile::LookUpReminder("Noti_FreeChest_AvailableTitle", "Noti_FreeChest_AvailableContent", fireTime);
}
void NativeNotificationCenter::SendDailyRewardReminderNotification(DateTime fireTime) {
    NativeNotificationCenterFile::LookUpReminder("Noti_DailyReward_AvailableTitle", "Noti_DailyReward_AvailableContent", fireTime);
}

}  // namespace Framework
