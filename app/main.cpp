#include "app/lib/startup.h"

int main() {
    o17::app::registerAllTypes();
    return 0;
}
