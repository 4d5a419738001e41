/*
 * Makes one do-nothing listener on first use and shares it among callers.
 */
#include "tools/make_installation/MakeProgress.h"

namespace honokaze {

MakeProgress& MakeProgress::none() {
    static MakeProgress silent;
    return silent;
}

}  // namespace honokaze
