#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app/Command.h"
#include "core/app/MainView.h"
#include "core/app/TextBox.h"

namespace honokaze::testsupport {

// The main window as the logic sees it, for the tests, the fuzzers and the benchmarks, with
// the real controls' rules: the slider and the timer refuse values outside their range, and
// ticks can run while a message is open.
class FakeView final : public MainView {
public:
    std::map<Command, bool> enabled;
    std::wstring text1;  // the speed box
    std::wstring text2;  // the remaining-card count
    int slider = 500;
    bool timerOn = false;
    std::uint32_t interval = 0;
    std::wstring picture;  // the last picture shown
    std::size_t pictureCount = 0;
    std::vector<std::wstring> pictures;  // every picture shown, while keepPictures holds
    bool keepPictures = true;            // off for runs of many ticks: fuzzers, benchmarks
    std::function<void(const std::wstring&)> onPicture;  // runs as each picture is shown
    std::vector<std::wstring> messages;
    std::function<void()> whileMessageOpen;

    FakeView() {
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
        if (onPicture) {
            onPicture(path);
        }
        picture = path;
        ++pictureCount;
        if (keepPictures) {
            pictures.push_back(path);
        }
    }
    void showMessage(const std::wstring& text) override {
        messages.push_back(text);
        if (whileMessageOpen) {
            whileMessageOpen();
        }
    }
    const std::wstring& lastPicture() const { return picture; }
};

}  // namespace honokaze::testsupport
