#include "layout/DisplayLayout.h"

namespace honokaze {

std::vector<DisplayLayout::Step> DisplayLayout::steps(Size size) {
    using enum Target;
    if (size == Size::Screen800x600) {
        return {{WindowWidth, 9945},  {WindowHeight, 8610}, {Image1Height, 7680},
                {Image1Width, 7545},  {Label2Left, 7680},   {Text2Left, 8040},
                {Label1Left, 7800},   {CmdTestLeft, 7800},  {Text1Left, 8760},
                {HScroll1Left, 7800}, {CmdStartLeft, 7800}, {CmdShuffleLeft, 7800},
                {CmdNextLeft, 7800}};
    }
    // The picture area reaches 15 twips past Label2's left edge here; the values stand as
    // they were laid out.
    return {{WindowHeight, 11025}, {WindowWidth, 13250},  {Image1Height, 10095},
            {Image1Width, 10825},  {Label2Left, 10930},   {Text2Left, 11290},
            {Label1Left, 11050},   {CmdTestLeft, 11050},  {Text1Left, 12010},
            {HScroll1Left, 11050}, {CmdStartLeft, 11050}, {CmdShuffleLeft, 11050},
            {CmdNextLeft, 11050}};
}

}  // namespace honokaze
