/*
 * Tests InstanceLock, which takes a lock file inside a data folder so only one program run may use
 * that folder. The tests check that every spelling of one folder, links included, leads to the
 * same lock and FolderId, that a forked process sees the folder as taken, and that folders which
 * cannot hold the lock give LockState::Unavailable with the errno of the failure. State(),
 * Acquired(), Error(), Folder() and FolderId() are read only after construction, and the lock
 * lasts until the object is destroyed.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/platform/InstanceLock.h"
#include "support/TempFolder.h"

using namespace solbeck;

TEST(InstanceLock, OneHolderPerFolderWhateverPathLeadsThere) {
    TempFolder data;
    TempFolder elsewhere;
    const std::string link = elsewhere.File("link-to-data");
    ASSERT_EQ(::symlink(data.Path().c_str(), link.c_str()), 0);

    // Held through unique_ptr so it can be released with reset() partway through the test, while
    // the later locks are still alive.
    auto first = std::make_unique<InstanceLock>(data.Path());
    ASSERT_EQ(first->State(), LockState::Acquired);
    ASSERT_FALSE(first->FolderId().empty());
    struct stat st {};
    // data.Path() ends with a slash, so kFileName is appended directly; lstat rather than stat
    // makes a link at that name fail S_ISREG.
    ASSERT_EQ(::lstat((data.Path() + InstanceLock::kFileName).c_str(), &st), 0) << "the lock lives in the folder";
    EXPECT_TRUE(S_ISREG(st.st_mode));

    // Another spelling, a link, a relative path through the link's folder.
    const std::string noSlash = data.Path().substr(0, data.Path().size() - 1);
    // The five spellings are the folder without its slash, with "./" added, through the link,
    // through the link with a slash, and via the parent's "..". Each must meet the held lock and
    // report the same FolderId, so the lock's identity may not depend on how the path is written.
    for (const std::string& path : {noSlash, data.Path() + "./", link, link + "/", data.Path() + "../" +
                                        noSlash.substr(noSlash.rfind('/') + 1)}) {
        InstanceLock second(path);
        EXPECT_EQ(second.State(), LockState::HeldByAnother) << path;
        EXPECT_EQ(second.FolderId(), first->FolderId()) << path;
    }
    {
        InstanceLock other(elsewhere.Path());
        EXPECT_EQ(other.State(), LockState::Acquired) << "another folder is another lock";
        EXPECT_NE(other.FolderId(), first->FolderId());
    }
    // Dropping the first holder must free the folder for a lock taken through the link.
    first.reset();
    InstanceLock third(link);
    EXPECT_EQ(third.State(), LockState::Acquired) << "the lock dies with its holder";
}

TEST(InstanceLock, AnotherProcessFindsTheFolderTaken) {
    TempFolder data;
    InstanceLock held(data.Path());
    ASSERT_TRUE(held.Acquired());
    // The child tests the lock from a real second process. It reports through its exit status and
    // leaves with _exit, so gtest's handlers and atexit work do not run a second time in the
    // child.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // A second program start: a fresh lock on the same folder. The lock
        // file is not inherited by anything the child would run.
        InstanceLock second(data.Path());
        ::_exit(second.State() == LockState::HeldByAnother ? 0 : 1);
    }
    int status = 0;
    // waitpid must return the child's pid and a normal exit before the status can be trusted.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the second process found the folder taken";
}

TEST(InstanceLock, AFolderThatCannotBeLockedIsARefusalNotAStart) {
    struct Case {
        const char* what;
        // Prepares the folder; returns the path to lock.
        std::function<std::string(const TempFolder&)> prepare;
        int error;
    };
    // Each case prepares a fresh TempFolder, so the files planted by one case cannot affect
    // another. The expected errno tells the causes apart: a missing folder, a path through a plain
    // file, and a link, FIFO or folder standing where the lock file goes.
    const Case cases[] = {
        {"missing folder", [](const TempFolder& t) { return t.File("missing/"); }, ENOENT},
        {"a link planted as the lock file",
         [](const TempFolder& t) {
             EXPECT_EQ(::symlink(t.File("victim").c_str(), InstanceLock::LockPath(t.Path()).c_str()), 0);
             return t.Path();
         },
         ELOOP},
        {"a FIFO in place of the lock file",
         [](const TempFolder& t) {
             EXPECT_EQ(::mkfifo(InstanceLock::LockPath(t.Path()).c_str(), 0600), 0);
             return t.Path();
         },
         ENOTSUP},
        {"a folder in place of the lock file",
         [](const TempFolder& t) {
             EXPECT_EQ(::mkdir(InstanceLock::LockPath(t.Path()).c_str(), 0700), 0);
             return t.Path();
         },
         EISDIR},
        {"a file in place of the folder",
         [](const TempFolder& t) {
             WriteAll(t.File("plain"), "x");
             return t.File("plain/");
         },
         ENOTDIR},
    };
    for (const Case& c : cases) {
        TempFolder t;
        const std::string path = c.prepare(t);
        InstanceLock lock(path);
        EXPECT_EQ(lock.State(), LockState::Unavailable) << c.what;
        EXPECT_FALSE(lock.Acquired()) << c.what;
        EXPECT_EQ(lock.Error(), c.error) << c.what;
        // Folder() must give back the path exactly as passed, even when locking failed.
        EXPECT_EQ(lock.Folder(), path) << c.what;
    }
    // The planted link was not followed: nothing was created at its target.
    TempFolder t;
    // Repeats the planted-link case outside the loop so the link's target can be checked
    // afterwards: the lock file must not be created through the link.
    ASSERT_EQ(::symlink(t.File("victim").c_str(), InstanceLock::LockPath(t.Path()).c_str()), 0);
    InstanceLock lock(t.Path());
    struct stat st {};
    EXPECT_NE(::stat(t.File("victim").c_str(), &st), 0);
}
