/*
 * Checks the lock file that lets one game at a time use a folder. Acquire answers that the lock is
 * held, taken by another or unavailable, and the object then tells the holder's process id or the
 * reason. Tests set two lock objects against each other on one file in a temporary folder, which
 * works inside a single process, and one starts a child program to see that it does not inherit
 * the lock.
 */
#include "platform/folder/InstanceLock.h"
#include "support/PrefsTestFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <ostream>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
// Results print by name in failure messages.
void PrintTo(InstanceLock::Result result, std::ostream* os) {
    // gtest finds this function through the namespace of its argument, so it has to stay in
    // namespace platform; elsewhere the results would print as raw bytes.
    switch (result) {
    case InstanceLock::Result::Held:
        *os << "Held";
        break;
    case InstanceLock::Result::TakenByAnother:
        *os << "TakenByAnother";
        break;
    case InstanceLock::Result::Unavailable:
        *os << "Unavailable";
        break;
    }
}
} // namespace platform

namespace {

using platform::InstanceLock;
using prefs_test::ReadOnlyFolder;
using prefs_test::TempFolder;

TEST(InstanceLockTest, OneHolderAtATimeAndTheOtherLearnsWhoHoldsIt) {
    TempFolder folder;
    const auto file = folder.path() / "game.lock";
    InstanceLock first, second;
    ASSERT_EQ(first.Acquire(file), InstanceLock::Result::Held) << first.reason();
    EXPECT_EQ(prefs_test::ReadBytes(file), std::to_string(getpid()) + "\n");

    // A lock of its own open file conflicts even inside one process, as a second game's would.
    EXPECT_EQ(second.Acquire(file), InstanceLock::Result::TakenByAnother);
    // Both objects live in this process, so the holder reported is our own id.
    EXPECT_EQ(second.holder(), getpid());
    EXPECT_FALSE(second.held());

    first.Release();
    // An object that was refused can try again once the holder lets go.
    EXPECT_EQ(second.Acquire(file), InstanceLock::Result::Held);
}

TEST(InstanceLockTest, AProgramStartedByTheHolderDoesNotKeepTheLockAfterItLetsGo) {
    TempFolder folder;
    const auto file = folder.path() / "game.lock";
    {
        InstanceLock lock;
        ASSERT_EQ(lock.Acquire(file), InstanceLock::Result::Held);
        // The pipe closes on exec, so reading it returns once the child runs the other program.
        int started[2];
        ASSERT_EQ(pipe2(started, O_CLOEXEC), 0);
        // The lock is held at this point, so the child starts with a copy of its open file.
        pid_t child = fork();
        if (child == 0) {
            execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
            // Reached only if the program cannot be started; _exit leaves without running the test
            // program's own exit handlers in the child.
            _exit(127);
        }
        ASSERT_GT(child, 0);
        // The parent's copy of the writing end must go first, or the read below would wait for
        // ever. With both copies closed it returns 0, the end of the file.
        close(started[1]);
        char byte;
        EXPECT_EQ(read(started[0], &byte, 1), 0);
        close(started[0]);
        // The child still sleeps here, so a lock it had kept would make the next Acquire fail.
        lock.Release();
        InstanceLock next;
        EXPECT_EQ(next.Acquire(file), InstanceLock::Result::Held) << "the child inherited the lock";
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
}

// A symbolic link in the lock's place is not followed, so the process id never lands in the file it names.
TEST(InstanceLockTest, ALinkInTheLocksPlaceIsNotFollowed) {
    TempFolder folder;
    const auto target = folder.path() / "elsewhere";
    prefs_test::WriteBytes(target, "keep");
    std::filesystem::create_symlink(target, folder.path() / "game.lock");
    InstanceLock lock;
    EXPECT_EQ(lock.Acquire(folder.path() / "game.lock"), InstanceLock::Result::Unavailable);
    EXPECT_NE(lock.reason().find("symbolic link"), std::string::npos) << lock.reason();
    EXPECT_EQ(prefs_test::ReadBytes(target), "keep");
}

TEST(InstanceLockTest, AFolderThatCannotBeWrittenLocksAnOldFileOrSaysWhyNot) {
    struct Case {
        const char* name;
        bool lockFileThere;
        InstanceLock::Result expected;
    } cases[] = {
        {"the lock file of an earlier start", true, InstanceLock::Result::Held},
        {"no lock file", false, InstanceLock::Result::Unavailable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto file = folder.path() / "game.lock";
        // A leftover file with a process id in it is no lock by itself: the first Acquire must
        // still succeed. It has to be written before the folder turns read-only.
        if (c.lockFileThere) prefs_test::WriteBytes(file, "1\n");
        ReadOnlyFolder readOnly(folder.path());
        // Permissions do not bind every user, root for one, and then neither case would test
        // anything.
        ASSERT_TRUE(readOnly.Effective()) << "the test cannot make the folder read-only";
        InstanceLock lock, other;
        EXPECT_EQ(lock.Acquire(file), c.expected);
        if (c.expected == InstanceLock::Result::Held) {
            EXPECT_EQ(other.Acquire(file), InstanceLock::Result::TakenByAnother)
                << "a read-only lock still excludes";
        } else {
            EXPECT_NE(lock.reason().find("game.lock"), std::string::npos) << lock.reason();
        }
    }
}

} // namespace
