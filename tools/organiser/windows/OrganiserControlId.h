#pragma once

namespace honokaze::win32 {

// The organiser window's controls, by role; tests drive the window by these ids.
enum OrganiserControlId : int {
    PoemsLabelId = 101,
    PoemsEditId,
    PoemsBrowseId,
    FolderLabelId,
    FolderEditId,
    FolderBrowseId,
    TempoLabelId,
    TempoListId,
    FaceLabelId,
    FaceListId,
    SizeLabelId,
    WidthEditId,
    ByLabelId,
    HeightEditId,
    PixelsLabelId,
    HeldEndCheckId,
    MakeButtonId,
    CancelButtonId,
    CheckButtonId,
    PlayButtonId,
    ProgressId,
    StatusLabelId,
    ReportListId,
};

}  // namespace honokaze::win32
