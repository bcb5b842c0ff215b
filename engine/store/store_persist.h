// SPDX-License-Identifier: MIT
// What follows a committed frame of store writes. On the desktop SQLite has written the file and
// nothing is left to do; in the browser the file lives in memory over IndexedDB, and the page
// copies it there: at once for progress (a win, a purchase, an unlock), at most once a second for
// settings alone ("opt." keys), and at once when the page is hidden or left (web/index.html).
#pragma once

#include "engine/store/stored_value.h"

namespace o17 {

/// Whether a commit holds only settings, which may wait a moment before reaching the disk.
bool onlySettings(const StoreChanges& changes);

/// Asks the page to copy the store to lasting storage (nothing on the desktop).
void persistCommit(const StoreChanges& changes);

}  // namespace o17
