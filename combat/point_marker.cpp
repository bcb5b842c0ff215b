// SPDX-License-Identifier: MIT
// `Ponit`: the marker on a point of a level.
#include "combat/point_marker.h"

namespace o17 {

void Ponit::bind(TypeBuilder<Ponit>& t) { t.state("Assigned", &Ponit::Assigned); }

void Ponit::onStart() { Assigned = false; }

}  // namespace o17
