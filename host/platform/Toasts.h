#pragma once
// The phone's short toast message. Headless, toasts are recorded for tests to read.

#include <string>
#include <string_view>
#include <vector>

namespace Host::Platform {

enum class ToastLength { Short, Long };

struct ToastRecord {
    std::string text;
    ToastLength length = ToastLength::Short;
    bool operator==(const ToastRecord&) const = default;
};

class IToasts {
public:
    virtual ~IToasts() = default;
    virtual void Show(std::string_view text, ToastLength length = ToastLength::Short) = 0;
};

class OfflineToasts : public IToasts {
public:
    using Interface = IToasts;

    void Show(std::string_view text, ToastLength length = ToastLength::Short) override;
    const std::vector<ToastRecord>& shown() const { return shown_; }
    std::vector<std::string> texts() const;

private:
    std::vector<ToastRecord> shown_;
};

// Shorthand for the current toasts.
void ShowToast(std::string_view text, ToastLength length = ToastLength::Short);

}  // namespace Host::Platform
