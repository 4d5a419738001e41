/*
 * Starts a console tool with both output streams redirected into pipes and collects what it
 * printed and its exit status. ToolRun::of builds the command line, makes one pipe per stream,
 * starts the process and drains both pipes before it waits for the end. The raw bytes are kept
 * beside the text decoded from them, so a test can check line endings as well as words. A pipe or
 * process that cannot be made throws std::runtime_error.
 */
#include "tests/tools/windows/ToolRun.h"

#include <cstddef>
#include <stdexcept>
#include <thread>

#include "win32/common/UniqueHandles.h"

namespace honokaze::testsupport {

namespace {

using win32::unique_handle;

std::string readAll(HANDLE pipe) {
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    // The loop ends when ReadFile fails, as it does once the last write end is closed and the pipe
    // is empty.
    while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        bytes.append(buffer, got);
    }
    return bytes;
}

std::wstring fromCp932(const std::string& bytes) {
    if (bytes.empty()) {
        return {};
    }
    const int size = static_cast<int>(bytes.size());
    // The first call only measures: it returns the length in wide characters, which differs from
    // the byte count where a character takes two bytes.
    const int length = MultiByteToWideChar(932, 0, bytes.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(932, 0, bytes.data(), size, text.data(), length);
    return text;
}

// A pipe whose write end the child inherits.
void makePipe(unique_handle& read, unique_handle& write) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
        throw std::runtime_error("CreatePipe failed");
    }
    read.reset(readEnd);
    write.reset(writeEnd);
    // The child must inherit the write ends alone.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
}

}  // namespace

ToolRun ToolRun::of(const std::wstring& tool, const std::vector<std::wstring>& args) {
    std::wstring commandLine = L"\"" + tool + L"\"";
    for (const std::wstring& arg : args) {
        commandLine += L" \"" + arg + L"\"";
    }
    unique_handle outRead, outWrite, errRead, errWrite;
    makePipe(outRead, outWrite);
    makePipe(errRead, errWrite);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = outWrite.get();
    startup.hStdError = errWrite.get();
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(tool.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &startup, &info)) {
        throw std::runtime_error("the tool does not start");
    }
    const unique_handle process(info.hProcess);
    const unique_handle thread(info.hThread);
    // While this process held a write end, the readers would never see the pipe end.
    outWrite.reset();
    errWrite.reset();

    ToolRun run;
    // Both pipes are drained at once: a tool blocked on a full error pipe would never finish its
    // output.
    std::thread outReader([&] { run.outBytes = readAll(outRead.get()); });
    run.errBytes = readAll(errRead.get());
    outReader.join();
    WaitForSingleObject(process.get(), INFINITE);
    GetExitCodeProcess(process.get(), &run.status);
    run.out = fromCp932(run.outBytes);
    run.err = fromCp932(run.errBytes);
    return run;
}

}  // namespace honokaze::testsupport
