#pragma once

namespace solbeck {
class InstanceLock;

// The first step of start-up: a second copy of the program is refused with the
// usage note. True when this process may go on.
bool CheckSingleInstance(const InstanceLock& lock);

}  // namespace solbeck
