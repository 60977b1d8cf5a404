#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "core/platform/InstanceLock.h"

using namespace solbeck;

namespace {
std::string TestLockName() { return "SolbeckLockTest-" + std::to_string(::getpid()); }
}  // namespace

TEST(InstanceLock, SecondHolderIsRefusedUntilTheFirstEnds) {
    const std::string name = TestLockName();
    auto first = std::make_unique<InstanceLock>(name);
    EXPECT_TRUE(first->Acquired());
    {
        InstanceLock second(name);
        EXPECT_FALSE(second.Acquired());
    }
    {
        InstanceLock other(name + "-other");
        EXPECT_TRUE(other.Acquired()) << "another name is another lock";
        ::unlink(InstanceLock::LockPath(name + "-other").c_str());
    }
    first.reset();
    InstanceLock third(name);
    EXPECT_TRUE(third.Acquired()) << "the lock dies with its holder";
    ::unlink(InstanceLock::LockPath(name).c_str());
}

TEST(InstanceLock, ChildProcessSeesTheLockHeld) {
    const std::string name = TestLockName() + "-fork";
    InstanceLock held(name);
    ASSERT_TRUE(held.Acquired());
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // A second program start: a fresh lock on the same name.
        InstanceLock second(name);
        ::_exit(second.Acquired() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the second process found the lock taken";
    ::unlink(InstanceLock::LockPath(name).c_str());
}
