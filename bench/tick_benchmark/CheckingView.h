#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/app/MainView.h"
#include "core/data/BmpInspector.h"
#include "core/data/FileSource.h"

namespace honokaze::bench {

// The window as the portable code of a tick sees it: showing a picture reads its bytes and
// checks them (what the window does before GDI decodes them); everything else does nothing.
class CheckingView final : public MainView {
public:
    explicit CheckingView(const FileSource& files) : files_(files) {}

    void enable(Command, bool) override {}
    std::wstring text(TextBox) const override { return L"1"; }
    void setText(TextBox, const std::wstring&) override {}
    int sliderValue() const override { return 1; }
    void setSliderValue(int) override {}
    void setTimerEnabled(bool) override {}
    void setTimerInterval(std::uint32_t) override {}
    void showPicture(const std::wstring& path) override {
        const std::string bytes = files_.readAll(path);
        checkedBytes_ += BmpInspector::inspect(bytes, path).pixelBytes;
    }
    void showMessage(const std::wstring&) override {}

    // Keeps the check from being optimised away.
    std::size_t checkedBytes() const { return checkedBytes_; }

private:
    const FileSource& files_;
    std::size_t checkedBytes_ = 0;
};

}  // namespace honokaze::bench
