// SPDX-License-Identifier: MIT
// The browser's side of the device services: navigator.onLine and window.open. A page spawns no
// processes.
#ifdef __EMSCRIPTEN__
#include "engine/device/system_services.h"

#include <emscripten.h>

namespace o17::Device {

bool systemNetworkUp() {
    return EM_ASM_INT({ return (typeof navigator === 'undefined' || navigator.onLine) ? 1 : 0; }) != 0;
}

void openInSystemBrowser(const std::string& url) {
    // The address was checked (http or https, printable, no user part) before it gets here.
    EM_ASM({ if (typeof window !== 'undefined') window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
}

}  // namespace o17::Device
#endif
