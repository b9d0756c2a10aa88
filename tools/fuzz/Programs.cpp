/*
 * Starts a program with fork and execv, without a shell, so an argument with spaces such as
 * "Master Gain=-3" arrives as one word.
 */
#include "tools/fuzz/Programs.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace voskar::fuzz {

int runProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments, bool keepOutput)
{
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        if (!keepOutput) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execv(argv[0], argv.data());
        // Reached only when execv fails; the caller then gets 127. _exit skips the exit handlers
        // and stream buffers copied from the parent.
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace voskar::fuzz
