// Starting programs: the running program, the event a wait for it sleeps on, and the system's launcher.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <memory>
#include <optional>
#include <string>

class IRunning_Process {
public:
    virtual ~IRunning_Process() = default;
    virtual bool Has_Exited() = 0;
    // The program's exit code once Has_Exited found it ended; nullopt before, or when it was killed.
    virtual std::optional<int> Exit_Code() const = 0;
    // Asks the program to end as the system's own close does (SIGTERM; on Windows WM_CLOSE to its windows),
    // so that it can finish cleanly; it may take its time.
    virtual void Request_Stop() = 0;
};

// The object a wait for a started program sleeps on, at most wait_ms each time.
class IWait_Event {
public:
    virtual ~IWait_Event() = default;
    virtual void Wait(int wait_ms) = 0;
};

// Starts programs; nullptr when the start fails.
class IProcess_Launcher {
public:
    virtual ~IProcess_Launcher() = default;
    virtual std::unique_ptr<IRunning_Process> Start(const std::string& program, const std::string& arguments, bool show) = 0;
    // A named event (automatic reset, not set), closed with the object; where the system has no named
    // events, or the name is taken by another kind of object, a plain timed sleep.
    virtual std::unique_ptr<IWait_Event> Create_Event(const std::string& name) = 0;
};

// The system's launcher: the program run directly, never through a shell or command interpreter, with this
// process's standard input, output and error (on Windows without a console window of its own when this
// process has none).
std::unique_ptr<IProcess_Launcher> Create_Process_Launcher();
