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
};

// Starts programs; nullptr when the start fails.
class IProcess_Launcher {
public:
    virtual ~IProcess_Launcher() = default;
    virtual std::unique_ptr<IRunning_Process> Start(const std::string& program, const std::string& arguments, bool show) = 0;
};

std::unique_ptr<IProcess_Launcher> Create_Process_Launcher();
