#include "engine/Debug.h"

int main() {
    engine::Debug::Log("runner");
    return 0;
}
