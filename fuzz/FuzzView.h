/*
 * Keeps the main window's state in plain public fields, so that a fuzz run can drive the logic
 * through the MainView overrides and read the outcome directly. The setters store what the getters
 * return. Nothing is drawn and nothing blocks: showMessage() only records the text and then runs
 * whileMessageOpen, through which a run can call back into the logic.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app/MainView.h"

namespace honokaze::fuzz {

// The main window as the logic sees it, with the real controls' rules: the slider and the timer
// refuse values outside their range, and ticks can run while a message is open.
class FuzzView final : public MainView {
public:
    std::map<Command, bool> enabled;
    std::wstring text1;
    std::wstring text2;
    int slider = 500;
    bool timerOn = false;
    std::uint32_t interval = 0;
    std::wstring picture;
    std::size_t pictureCount = 0;
    std::vector<std::wstring> messages;
    std::function<void()> whileMessageOpen;

    // Each command gets an entry at the start, so a false one means that it was switched off
    // later.
    FuzzView() {
        for (Command c : kAllCommands) {
            enabled[c] = true;
        }
    }

    void enable(Command command, bool on) override { enabled[command] = on; }
    std::wstring text(TextBox box) const override {
        return box == TextBox::SpeedBox ? text1 : text2;
    }
    void setText(TextBox box, const std::wstring& value) override {
        (box == TextBox::SpeedBox ? text1 : text2) = value;
    }
    int sliderValue() const override { return slider; }
    void setSliderValue(int value) override {
        // Both ends of the range are accepted; a refused value leaves the slider where it was.
        if (value < kSliderMin || value > kSliderMax) {
            throw std::out_of_range("slider value");
        }
        slider = value;
    }
    void setTimerEnabled(bool on) override { timerOn = on; }
    void setTimerInterval(std::uint32_t ms) override {
        if (ms > kMaxInterval) {
            throw std::out_of_range("timer interval");
        }
        interval = ms;
    }
    void showPicture(const std::wstring& path) override {
        picture = path;
        // Counts calls, so showing the same path twice can still be seen.
        ++pictureCount;
    }
    void showMessage(const std::wstring& text) override {
        // Recorded before the callback runs, so code called from it already finds this message
        // last in the list.
        messages.push_back(text);
        if (whileMessageOpen) {
            whileMessageOpen();
        }
    }
};

}  // namespace honokaze::fuzz
