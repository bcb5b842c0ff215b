// SPDX-License-Identifier: MIT
// Implements the settings' language button: the next language of the string tables, kept in the store.
#include "engine/ui_draw/language_choice.h"

#include "engine/config/string_tables.h"
#include "platform/store.h"

namespace o17 {

void LanguageChoice::applyStored() { Strings::setLanguage(Store::getString(kStoreKey, "en")); }

void LanguageChoice::Next() {
    const std::vector<Strings::Table>& tables = Strings::tables();
    if (tables.empty()) return;
    std::size_t next = 0;
    for (std::size_t i = 0; i < tables.size(); ++i)
        if (tables[i].code == Strings::language()) next = (i + 1) % tables.size();
    Store::setString(kStoreKey, tables[next].code);
    Strings::setLanguage(tables[next].code);
}

void LanguageChoice::bind(TypeBuilder<LanguageChoice>& t) { t.op("Next", &LanguageChoice::Next); }

}  // namespace o17
