// Engine-internal: the frame latches the virtual input once, before the every-frame hooks.
#pragma once

namespace o17 {
void inputBeginFrame();
}
