// SPDX-License-Identifier: MIT
// Engine-internal: where the settings store of platform/store.h keeps its data. Until a store is
// opened, and after it is closed, the store lives in memory only.
#pragma once

#include "engine/store/stored_value.h"

#include <string>

namespace o17 {

/// Opens (or creates) the store file at `path` and loads it; from then on every frame that wrote
/// anything commits at its end. A file that is not a usable database is moved aside as
/// `<path>.corrupt-<time>` and a fresh store is started; a file that cannot be written (read-only,
/// held by another process) is read and played with, its changes saved once it can be written;
/// anything but a regular file (a folder, a device, a fifo) is left alone. If no file can be used
/// at all the store stays in memory. Each is logged, and `message` (when given) receives the same
/// text, else "".
/// Returns false only when the store is in memory.
bool openStore(const std::string& path, std::string* message = nullptr);
/// A store in memory only, empty (unit tests).
void openMemoryStore();
/// Commits what is pending, then closes the file; the store is empty and in memory afterwards.
/// Returns how many changes could not be written and are lost (each reported in the log).
int closeStore();
/// Commits the writes of this frame in one transaction, if there were any (called at frame end).
void commitStoreFrame();
/// Every value the store holds now (a recording of a run keeps them).
StoredValues storeSnapshot();
/// Puts these values in the store (beside what it holds), each with its type.
void restoreSnapshot(const StoredValues& values);
/// Transactions committed to store files since the process started (diagnostics and tests).
int storeCommitCount();

}  // namespace o17
