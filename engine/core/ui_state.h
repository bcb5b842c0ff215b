// Engine-internal: the GUI pass collects immediate-mode labels between these calls.
#pragma once

namespace o17 {
void guiBeginPass();
void guiEndPass();
}
