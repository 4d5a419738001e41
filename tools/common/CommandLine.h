#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace honokaze {

// One option a tool takes: "--name VALUE" (or "--name=VALUE") when it takes a value, "--name"
// alone otherwise.
struct OptionSpec {
    std::wstring_view name;
    bool takesValue = true;
};

enum class CommandLineFault {
    UnknownOption,  // not among the tool's options
    MissingValue,   // the last argument, with no value after it
    UnwantedValue,  // "--help=yes"
    Repeated,       // given twice
};

struct CommandLineError {
    CommandLineFault fault = CommandLineFault::UnknownOption;
    std::wstring option;  // as it was typed, without its "=value"
};

// The command line of the installation tools, as people type it on every platform: options
// start with '-', a value follows its option as the next argument or after '=', "--" ends the
// options, "-" alone is an operand, and an option given twice is an error. Parsing stops at the
// first fault; what came before it is kept, so that a "--lang" given earlier still chooses the
// language the fault is told in.
//
//     const CommandLine line = CommandLine::parse(args, kOptions);
//     if (line.fault()) { ... } else if (line.value(L"--out")) { ... }
class CommandLine {
public:
    static CommandLine parse(const std::vector<std::wstring>& args,
                             std::span<const OptionSpec> options);

    // The arguments after the program's name in a whole Windows command line
    // (GetCommandLineW), split as the C runtime splits it but for one case: a quoted argument
    // that ends in a backslash ("E:\", a drive's root; "C:\karuta\") keeps the backslash,
    // where the C runtime reads \" as a quote inside the argument (E:") and runs on into the
    // next ones. A file name holds no '"', so nothing else a person types reads otherwise.
    static std::vector<std::wstring> splitWindows(std::wstring_view commandLine);

    const std::optional<CommandLineError>& fault() const { return fault_; }
    bool has(std::wstring_view option) const;
    // The value of an option that takes one, if it was given.
    std::optional<std::wstring> value(std::wstring_view option) const;
    // The arguments that are not options, in their order.
    const std::vector<std::wstring>& operands() const { return operands_; }

private:
    // The fault of one option argument and its value, if there is one.
    std::optional<CommandLineFault> take(const OptionSpec& spec, std::wstring_view typed,
                                         std::optional<std::wstring> value);

    std::map<std::wstring, std::wstring, std::less<>> values_;
    std::vector<std::wstring> operands_;
    std::optional<CommandLineError> fault_;
};

}  // namespace honokaze
