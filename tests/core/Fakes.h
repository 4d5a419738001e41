#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app/Clock.h"
#include "core/app/MainView.h"
#include "core/data/AppError.h"
#include "core/data/FileSource.h"
#include "core/data/TextDecoder.h"

namespace honokaze::fakes {

// Installation files held in memory, by exact path.
class FakeFileSource final : public FileSource {
public:
    std::map<std::wstring, std::string> files;
    mutable std::vector<std::wstring> reads;

    std::string readAll(const std::wstring& path) const override {
        reads.push_back(path);
        const auto found = files.find(path);
        if (found == files.end()) {
            throw AppError(L"ファイルが見つかりません。", path);
        }
        return found->second;
    }
};

class FixedClock final : public Clock {
public:
    mutable std::uint64_t value = 12345;
    std::uint64_t now() const override { return value++; }
};

// The main window as the logic sees it, with the real controls' rules: the slider refuses
// values outside its range, and a message can let ticks run while it is open.
class FakeView final : public MainView {
public:
    std::map<Command, bool> enabled;
    std::wstring text1;
    std::wstring text2;
    int slider = 500;
    bool timerOn = false;
    std::uint32_t interval = 0;
    std::vector<std::wstring> pictures;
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
    void showPicture(const std::wstring& path) override { pictures.push_back(path); }
    void showMessage(const std::wstring& text) override {
        messages.push_back(text);
        if (whileMessageOpen) {
            whileMessageOpen();
        }
    }
    const std::wstring& lastPicture() const { return pictures.back(); }
};

}  // namespace honokaze::fakes
