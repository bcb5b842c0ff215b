/*
 * Clears `Assigned` on start, so a value set in the scene is dropped.
 */
#include "combat/ponit.h"

namespace o17 {

void Ponit::bind(TypeBuilder<Ponit>& t) { t.field("Assigned", &Ponit::Assigned); }

void Ponit::onStart() { Assigned = false; }

}  // namespace o17
