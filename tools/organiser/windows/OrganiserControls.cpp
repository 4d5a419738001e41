/*
 * Holds the window's layout as one constant table, handed out whole by controls() or one row at a
 * time by control(). Places are left, top, width and height in twips, 15 to a pixel at 96 DPI, so
 * a 390 high box is 26 pixels. The widest rows end at 11220, for example 1740 + 9480, which leaves
 * the full-width rows their 180 margin on the left. A drop list's height includes its opened list,
 * which is why it reaches over the rows below. Inserting a row means moving down everything
 * beneath it.
 */
#include "tools/organiser/windows/OrganiserControls.h"

#include <algorithm>

#include "tools/organiser/OrganiserTexts.h"
#include "tools/organiser/windows/OrganiserControlId.h"

namespace honokaze::win32 {

namespace {

using K = OrganiserControls::Kind;
using T = OrganiserTexts;

// Rows of 34 pixels at 96 DPI (510 twips); a label sits 4 pixels below its row's top, so that
// its text lines up with the text of the box beside it.
// clang-format off
constexpr OrganiserControls::Control kControls[] = {
    // id             kind             caption             place
    {PoemsLabelId,    K::Label,        T::kPoemsLabel,     {180, 270, 1500, 300}},
    {PoemsEditId,     K::PathEdit,     nullptr,            {1740, 210, 7860, 390}},
    {PoemsBrowseId,   K::PushButton,   T::kBrowse,         {9720, 195, 1500, 420}},
    {FolderLabelId,   K::Label,        T::kFolderLabel,    {180, 780, 1500, 300}},
    {FolderEditId,    K::PathEdit,     nullptr,            {1740, 720, 7860, 390}},
    {FolderBrowseId,  K::PushButton,   T::kBrowse,         {9720, 705, 1500, 420}},
    {TempoLabelId,    K::Label,        T::kTempoLabel,     {180, 1290, 1500, 300}},
    {TempoListId,     K::DropList,     nullptr,            {1740, 1230, 9480, 3000}},
    {FaceLabelId,     K::Label,        T::kFaceLabel,      {180, 1800, 1500, 300}},
    {FaceListId,      K::DropList,     nullptr,            {1740, 1740, 4500, 4500}},
    {SizeLabelId,     K::Label,        T::kSizeLabel,      {180, 2310, 1500, 300}},
    {WidthEditId,     K::NumberEdit,   nullptr,            {1740, 2250, 900, 390}},
    {ByLabelId,       K::Label,        T::kBy,             {2700, 2310, 270, 300}},
    {HeightEditId,    K::NumberEdit,   nullptr,            {3030, 2250, 900, 390}},
    {PixelsLabelId,   K::Label,        nullptr,            {4050, 2310, 7170, 300}},
    {HeldEndCheckId,  K::CheckBox,     T::kHeldEnd,        {1740, 2760, 7500, 360}},
    {MakeButtonId,    K::PushButton,   T::kMake,           {1740, 3270, 1650, 480}},
    {CancelButtonId,  K::PushButton,   T::kCancel,         {3510, 3270, 1650, 480}},
    {CheckButtonId,   K::PushButton,   T::kCheck,          {6000, 3270, 1650, 480}},
    {PlayButtonId,    K::PushButton,   T::kPlay,           {7770, 3270, 1650, 480}},
    {ProgressId,      K::Progress,     nullptr,            {180, 3930, 11040, 300}},
    {StatusLabelId,   K::Status,       T::kReady,          {180, 4320, 11040, 990}},
    {ReportListId,    K::Report,       nullptr,            {180, 5400, 11040, 3630}},
};
// clang-format on

}  // namespace

// A view of the static table, valid for the whole run. A null caption marks a row without fixed
// text, so readers must test for it before using it.
std::span<const OrganiserControls::Control> OrganiserControls::controls() {
    return kControls;
}

// Searches by id from the top, so ids must stay unique: a second row with the same id would never
// be found.
const OrganiserControls::Control* OrganiserControls::control(int id) {
    const auto found = std::find_if(std::begin(kControls), std::end(kControls),
                                    [id](const Control& row) { return row.id == id; });
    // Gives the address of the table's own row, not a copy; an id that isn't in the table gives
    // null, which the caller must handle.
    return found != std::end(kControls) ? &*found : nullptr;
}

}  // namespace honokaze::win32
