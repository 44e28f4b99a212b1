// A helper process started by a test, talked to over its standard input and output.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

class ChildProcess {
public:
    // Starts the program with the arguments; Started() tells whether it runs.
    explicit ChildProcess(const std::vector<std::string>& args) {
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0) return;
        if (pipe2(out, O_CLOEXEC) != 0) {
            close(in[0]);
            close(in[1]);
            return;
        }
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toChild_ = in[1];
        fromChild_ = fdopen(out[0], "r");
    }
    ~ChildProcess() {
        if (toChild_ >= 0) close(toChild_);
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            Wait();
        }
        if (fromChild_) fclose(fromChild_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0 && fromChild_; }

    // The next line the child writes, without its end; empty at its end of output.
    std::string ReadLine() {
        std::string line;
        if (!fromChild_) return line;
        for (int c; (c = fgetc(fromChild_)) != EOF && c != '\n';) line += static_cast<char>(c);
        return line;
    }
    void WriteLine(const std::string& line) {
        std::string text = line + "\n";
        if (write(toChild_, text.data(), text.size()) < 0) return;
    }
    // The exit code, once the child has ended.
    int Wait() {
        if (pid_ <= 0) return -1;
        if (!exited_) {
            while (waitpid(pid_, &status_, 0) < 0) {
            }
            exited_ = true;
        }
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }

private:
    pid_t pid_ = -1;
    int toChild_ = -1;
    FILE* fromChild_ = nullptr;
    bool exited_ = false;
    int status_ = 0;
};

#ifndef QV_KERNEL_HELPER
#define QV_KERNEL_HELPER ""
#endif
// The helper program for shared kernel objects.
inline std::string KernelHelper() { return QV_KERNEL_HELPER; }
