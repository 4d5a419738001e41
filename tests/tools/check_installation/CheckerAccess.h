#pragma once

#include "native/IconvCp932Decoder.h"
#include "native/NativeFileSource.h"
#include "tools/check_installation/InspectingPictureLoader.h"
#include "tools/check_installation/InstallationAccess.h"
#include "tools/check_installation/native/NativePathProbe.h"

namespace honokaze::testsupport {

// The host's ways into an installation, as the host's check_installation puts them together.
class CheckerAccess {
public:
    CheckerAccess() : pictures_(files_) {}
    CheckerAccess(const CheckerAccess&) = delete;
    CheckerAccess& operator=(const CheckerAccess&) = delete;

    InstallationAccess access() const { return {files_, decoder_, pictures_, probe_}; }

private:
    NativeFileSource files_;
    IconvCp932Decoder decoder_;
    InspectingPictureLoader pictures_;
    NativePathProbe probe_;
};

}  // namespace honokaze::testsupport
