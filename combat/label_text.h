// Writing to a text label that the scene may have left unset.
#pragma once

#include "platform/ui.h"

#include <string>

namespace o17 {

/// Shows `text` on `label`; an unset or removed label is skipped.
inline void setLabel(const Handle<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
}

}  // namespace o17
