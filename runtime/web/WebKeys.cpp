// The page's keys carry the names of a US layout, whatever the player's
// keyboard prints on them: the page is told a key's place, not its label.
#include "runtime/common/Export.h"
#include "runtime/common/KeyNames.h"
#include "runtime/contract/gfxrt.h"

// NOLINTBEGIN(bugprone-reserved-identifier): the primitives' exported names
GFXRT_EXPORT int rt_key_label__3(int code, char* out, int size) {
    return gfxrt::copyKeyLabel(gfxrt::usKeyName(code), out, size);
}
// NOLINTEND(bugprone-reserved-identifier)
