// SPDX-License-Identifier: MIT
// `textscript` (scene type): a timed text: hides an image and its parent panel a set time after the behaviour is
// active.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace o17 {

class textscript : public Behaviour {
public:
    ObjectRef txtimage;  ///< the image to hide
    float timew8 = 0.0f; ///< seconds before hiding
    ObjectRef parent;    ///< the panel hidden with it

    /// Every active frame asks for the hiding `timew8` s later, so it comes `timew8` s after the
    /// first active frame and again after each time the object is shown again.
    void onUpdate() override;
    Routine hideLater();

    static void bind(TypeBuilder<textscript>& t);
};

}  // namespace o17
