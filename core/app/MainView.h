#pragma once

#include <cstdint>
#include <string>

#include "core/app/Command.h"
#include "core/app/TextBox.h"

namespace honokaze {

// What the game logic needs of the main window. The Win32 window implements it; tests fake it.
// Every call may throw AppError (a picture that cannot be loaded, for one).
class MainView {
public:
    static constexpr int kSliderMin = 1;
    static constexpr int kSliderMax = 3000;
    static constexpr std::uint32_t kMaxInterval = 65535;

    virtual ~MainView() = default;

    virtual void enable(Command command, bool enabled) = 0;

    virtual std::wstring text(TextBox box) const = 0;
    virtual void setText(TextBox box, const std::wstring& text) = 0;

    virtual int sliderValue() const = 0;
    // Moves the thumb only. The Change event is the controller's business (it runs nested).
    virtual void setSliderValue(int value) = 0;

    virtual void setTimerEnabled(bool enabled) = 0;
    // 0 leaves an enabled timer on without ticks; at most kMaxInterval.
    virtual void setTimerInterval(std::uint32_t milliseconds) = 0;

    // Loads the picture from its file now and shows it stretched to the picture area.
    virtual void showPicture(const std::wstring& path) = 0;

    // A modal message with an OK button; timer ticks go on while it is open.
    virtual void showMessage(const std::wstring& text) = 0;
};

}  // namespace honokaze
