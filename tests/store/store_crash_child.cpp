// SPDX-License-Identifier: MIT
// Usage: store_crash_child STORE_PATH
// Opens the store and, once per frame, raises "counter" and records the same number as text under
// "frame", commits, then writes the committed number (a native int) to stdout. Runs until killed.
#include "engine/store/store_backend.h"
#include "platform/store.h"

#include <unistd.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: store_crash_child STORE_PATH\n");
        return 2;
    }
    std::string message;
    if (!o17::openStore(argv[1], &message) || !message.empty()) {
        std::fprintf(stderr, "store_crash_child: %s\n", message.c_str());
        return 1;
    }
    for (;;) {
        int next = o17::Store::getInt("counter") + 1;
        o17::Store::setInt("counter", next);
        o17::Store::setString("frame", std::to_string(next));
        o17::commitStoreFrame();
        if (write(STDOUT_FILENO, &next, sizeof next) != static_cast<ssize_t>(sizeof next)) return 3;
    }
}
