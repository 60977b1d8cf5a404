#include "ui/frame/Startup.h"

#include "ui/platform/Dialogs.h"
#include "core/platform/InstanceLock.h"

namespace solbeck {

bool CheckSingleInstance(const InstanceLock& lock) {
    if (lock.Acquired()) return true;
    TheDialogs().Message(nullptr, QStringLiteral("ソルベックは二重起動できません！"), QStringLiteral("【使用上の注意】"),
                         MsgIcon::Error, MsgButtons::Ok);
    return false;
}

}  // namespace solbeck
