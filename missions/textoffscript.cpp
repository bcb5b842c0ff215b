/*
 * Starts a single routine when the behaviour starts; it waits `kShownFor` seconds once and then
 * switches `txt` off.
 */
#include "missions/textoffscript.h"

#include "flow/scene_switch.h"

namespace o17 {

void textoffscript::onStart() { startRoutine(hideLater()); }

Routine textoffscript::hideLater() {
    co_await wait(kShownFor);
    switchObject(txt, false);
}

void textoffscript::bind(TypeBuilder<textoffscript>& t) { t.field("txt", &textoffscript::txt); }

}  // namespace o17
