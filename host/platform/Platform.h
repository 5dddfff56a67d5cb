#pragma once
// The phone's platform services as the game sees them: analytics with crash reporting, remote
// configuration, social login, attribution, games-services sign-in, ad mediation, in-app update,
// store review, toasts, the device identifier and connectivity. Each is a small interface with an
// offline implementation that answers as a phone without a network would, kept in a ServiceSlot:
//
//     auto toasts = std::make_shared<Host::Platform::OfflineToasts>();
//     Host::Platform::Set<Host::Platform::IToasts>(toasts);   // a test's double
//     Host::Platform::Get<Host::Platform::IToasts>().Show("Saved");
//
// Engine::Reset puts a fresh offline implementation back in every slot (the "platform" service).

#include <memory>

#include "host/core/Service.h"

namespace Host::Platform {

namespace detail {
// One slot per interface; defined (and instantiated for every interface) in Platform.cpp.
template <class I>
ServiceSlot<I>& SlotOf();
}  // namespace detail

template <class I>
I& Get() {
    return detail::SlotOf<I>().Get();
}
template <class I>
std::shared_ptr<I> Shared() {
    return detail::SlotOf<I>().Shared();
}
// Null goes back to a fresh offline implementation on the next Get.
template <class I>
void Set(std::shared_ptr<I> implementation) {
    detail::SlotOf<I>().Set(std::move(implementation));
}
// The current implementation when it is of class Impl (e.g. the offline default), else nullptr.
template <class Impl>
Impl* As() {
    return dynamic_cast<Impl*>(&Get<typename Impl::Interface>());
}

// Every slot back to its offline default; Engine::Reset calls it.
void ResetAll();

}  // namespace Host::Platform
